#include "sheetcore/text_state.h"

#include <algorithm>
#include <cstring>

#include "platform/message_texts.h"
#include "display/font_styles.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "textdata/property_forms.h"
#include "textdata/text_style.h"

TS_IMPLEMENT_CATALOGUED(TextState, tsObject, 0);

void TextStyleFormat::complete_from(const TextStyleFormat& base) {
  if (face.empty()) face = base.face;
  for (auto [mine, theirs] : {std::pair{&points, base.points}, {&bold, base.bold}, {&italic, base.italic},
                              {&underline, base.underline}, {&position, base.position},
                              {&alignment, base.alignment}, {&bullets, base.bullets}})
    if (*mine < 0) *mine = theirs;
}

TextState::TextState() = default;
TextState::TextState(docDocument* doc) : doc_(doc) {}
TextState::~TextState() = default;

TextState& TextState::operator=(TextState&& other) noexcept {
  if (&other == this) return *this;
  doc_ = other.doc_ != nullptr ? other.doc_ : doc_;
  normal_ = std::move(other.normal_);
  styles_ = std::move(other.styles_);
  kept_ = std::move(other.kept_);
  pending_name = std::move(other.pending_name);
  pending = std::move(other.pending);
  return *this;
}

void TextState::clear() {
  normal_.reset();
  styles_.clear();
  kept_.clear();
}

void TextState::set_document(docDocument* doc) {
  doc_ = doc;
  for (TextStyle* s : {normal_.get()})
    if (s != nullptr) s->export_chrprop().set_context(doc);
  for (const auto* list : {&styles_, &kept_})
    for (const auto& s : *list) s->export_chrprop().set_context(doc);
}

TextStyle* TextState::GetNormalStyle() {
  if (!normal_) {
    // The document's text font (font style 2); without a document, Arial at 10 points.
    char face[FACE_SIZE] = "Arial";
    int size = 10, bold = 0, ital = 0, undr = 0, colour = -1;
    if (doc_ != nullptr) {
      doc_->font_styles().get_font_info(2, face, &size, &bold, &ital, &undr, &colour);
      if (std::strcmp(face, "no_change") == 0 || face[0] == '\0') std::strcpy(face, "Arial");
      if (size <= 0) size = 10;
    }
    normal_ = std::make_unique<TextStyle>(doc_, Msg("NormalStyle"), nullptr, face, size, colour == -1 ? 0 : colour,
                                          bold == 0 ? -1 : bold, ital == 0 ? -1 : ital, undr == 0 ? -1 : undr, -1, -1,
                                          0, -1, -1, -1, -1, -1, nullptr, -1);
    normal_->set_system(1);
    normal_->kept = true;
  }
  return normal_.get();
}

void TextState::SetNormalStyle(TextStyle* style) {
  if (style != nullptr) style->kept = true;
  normal_.reset(style);
}

TextStyle* TextState::GetStyle(int index) {
  if (index == 0) return GetNormalStyle();
  if (index < 1 || index > static_cast<int>(styles_.size())) return nullptr;
  return styles_[static_cast<size_t>(index - 1)].get();
}

TextStyle* TextState::GetStyle(const std::string& name, int* index) {
  if (index != nullptr) *index = -1;
  if (name == Msg("NormalStyle")) {
    if (index != nullptr) *index = 0;
    return GetNormalStyle();
  }
  for (size_t i = 0; i < styles_.size(); ++i) {
    if (styles_[i]->get_name() != name) continue;
    if (index != nullptr) *index = static_cast<int>(i) + 1;
    return styles_[i].get();
  }
  return nullptr;
}

void TextState::AddStyle(TextStyle* style) {
  style->kept = true;
  styles_.emplace_back(style);
}

void TextState::DeleteStyle(TextStyle* style) {
  const auto at = std::find_if(styles_.begin(), styles_.end(), [&](const auto& s) { return s.get() == style; });
  if (at == styles_.end()) return;
  kept_.push_back(std::move(*at));
  styles_.erase(at);
}

const std::string& TextState::name(int index) { return GetStyle(index)->get_name(); }

TextStyleFormat TextState::format(int index) {
  TextStyleFormat f;
  TextStyle* s = GetStyle(index);
  if (s == nullptr) return f;
  int size = 0, scrp = -1, just = -1, bullet = -1;
  s->get_chrprops(nullptr, &size, nullptr, &f.bold, &f.italic, &f.underline, nullptr, &scrp, nullptr);
  s->get_parprops(nullptr, nullptr, nullptr, nullptr, &just, nullptr, &bullet);
  for (TextStyle* b = s; b != nullptr && f.face.empty(); b = b->get_base())
    f.face = family_text(b->export_chrprop(), b->get_guiservice());
  f.points = size == 0 ? -1 : size;
  f.position = scrp;
  f.alignment = just;
  f.bullets = bullet;
  return f;
}

int TextState::find(const std::string& name) {
  int index = -1;
  GetStyle(name, &index);
  return index;
}

int TextState::add_style(std::string name, TextStyleFormat f) {
  auto* s = new TextStyle(doc_, name, GetNormalStyle(), f.face.empty() ? nullptr : f.face.c_str(),
                          f.points < 0 ? 0 : f.points, 0, f.bold, f.italic, f.underline, -1, f.position, 0, -1, -1,
                          -1, -1, f.alignment, nullptr, f.bullets);
  AddStyle(s);
  return count() - 1;
}

// ---- archive: the Normal style, the count, the other styles in list order

void TextState::write(tsArchive& ar, uint16_t) const {
  ar << static_cast<const tsObject*>(const_cast<TextState*>(this)->GetNormalStyle());
  ar << static_cast<uint32_t>(styles_.size());
  for (const auto& s : styles_) ar << static_cast<const tsObject*>(s.get());
}

void TextState::read(tsArchive& ar, uint16_t) {
  normal_.reset();
  if (doc_ == nullptr) doc_ = ar.getDocument();
  // Each style read is owned once: a style named twice, or owned by another state, is refused.
  const auto take = [](TextStyle* s) {
    if (s == nullptr) return false;
    if (s->kept) throw tsSerialException(tsSerialException::WRONG_REFERENCE);
    s->kept = true;
    return true;
  };
  std::vector<TextStyle*> read_styles;
  try {
    StylesReadScope scope(read_styles);
    TextStyle* normal = nullptr;
    ar >> normal;
    if (take(normal)) normal_.reset(normal);
    uint32_t n = 0;
    ar >> n;
    for (uint32_t k = 0; k < n; ++k) {
      TextStyle* s = nullptr;
      ar >> s;
      if (take(s)) styles_.emplace_back(s);
    }
  } catch (...) {
    keep_unowned(read_styles);
    throw;
  }
  keep_unowned(read_styles);
}

void TextState::keep_unowned(const std::vector<TextStyle*>& read_styles) {
  // Styles that came with the ones read (their bases) and that no state holds live on here.
  for (TextStyle* s : read_styles) {
    if (s->kept) continue;
    s->kept = true;
    kept_.emplace_back(s);
  }
}

// ---- the pending style

namespace {

constexpr size_t kPendingName = 99;

std::string bounded(const char* text) { return std::string(text).substr(0, kPendingName); }

void copy_out(char* out, const std::string& text) {
  if (out == nullptr) return;
  const size_t n = std::min(text.size(), kPendingName);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

void TextState::SetPendingStyle(const char* style_name, const char* font_name, const int* size, const int*,
                                const int* bold, const int* ital, const int* undr, const int* strk, const int* scrp,
                                const int further[3], const int* just, const int* bullet) {
  if (style_name != nullptr && *style_name != '\0') pending_name = bounded(style_name);
  if (font_name != nullptr && *font_name != '\0' && std::strcmp(font_name, "no_change") != 0)
    pending.face = bounded(font_name);
  if (size != nullptr && *size != 0) pending.points = *size;
  for (auto [in, out] : {std::pair{bold, &pending.bold}, {ital, &pending.italic}, {undr, &pending.underline}})
    if (in != nullptr && *in != 2) *out = *in;
  if (strk != nullptr) pending.strike = *strk;
  if (scrp != nullptr) pending.position = *scrp;
  if (further != nullptr) std::copy(further, further + 3, pending.further);
  if (just != nullptr && *just != -1) pending.alignment = *just;
  if (bullet != nullptr && *bullet != -1) pending.bullets = *bullet;
}

void TextState::GetPendingStyle(char* style_name, char* font_name, int* size, int*, int* bold, int* ital, int* undr,
                                int* strk, int* scrp, int further[3], int* just, int* bullet) const {
  copy_out(style_name, pending_name);
  copy_out(font_name, pending.face);
  if (size != nullptr) *size = pending.points < 0 ? 0 : pending.points;
  for (auto [out, v] : {std::pair{bold, pending.bold}, {ital, pending.italic}, {undr, pending.underline},
                        {strk, pending.strike}, {scrp, pending.position}, {just, pending.alignment},
                        {bullet, pending.bullets}})
    if (out != nullptr) *out = v;
  if (further != nullptr) std::copy(pending.further, pending.further + 3, further);
}

void TextState::ClearPendingStyle() {
  pending_name.clear();
  pending = TextStyleFormat();
}
