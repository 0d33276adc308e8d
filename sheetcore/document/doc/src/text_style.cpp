#include "textdata/text_style.h"

#include <utility>

#include "display/font_faces.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "textdata/property_forms.h"

TS_IMPLEMENT_CATALOGUED(TextStyle, tsObject, 1);

namespace {

thread_local std::vector<std::vector<TextStyle*>*> styles_being_read;

}  // namespace

StylesReadScope::StylesReadScope(std::vector<TextStyle*>& styles) { styles_being_read.push_back(&styles); }
StylesReadScope::~StylesReadScope() { styles_being_read.pop_back(); }

int installed_charset(const char* face) {
  if (face == nullptr) return 0;
  font_face_list& faces = font_face_list::instance();
  if (!faces.built()) faces.fill();
  const int at = faces.find_face(face);
  return at >= 0 ? faces.charset_at(at) : 0;
}

TextStyle::TextStyle(docDocument* doc, const std::string& name, TextStyle* base, ChrPropDefault* chr,
                     const ParPropDefault* par)
    : name_(name), base_(base) {
  chrprops_.set_context(doc);
  define(chr, par);
}

TextStyle::TextStyle(docDocument* doc, const std::string& name, TextStyle* base, const char* font_name, int size,
                     int colr, int bold, int ital, int undr, int strk, int scrp, int uprt, int left, int right,
                     int spec, int specBy, int just, const tArray<int>* tabs, int bullet)
    : name_(name), base_(base) {
  chrprops_.set_context(doc);
  int fmly = 0;
  if (font_name != nullptr && doc != nullptr)
    fmly = doc->guiservice()->get_fmlyid(font_name, 0, installed_charset(font_name));
  else if (font_name != nullptr && *font_name != '\0')
    chrprops_.set_pending_family(font_name);  // resolved once the style has a document
  define(fmly, size, colr, bold, ital, undr, strk, scrp, uprt, left, right, spec, specBy, just, tabs, bullet);
}

void TextStyle::define(int fmly, int size, int colr, int bold, int ital, int undr, int strk, int scrp, int uprt,
                       int left, int right, int spec, int specBy, int just, const tArray<int>* tabs, int bullet) {
  DocChrPropDefault& c = chrprops_;
  ParPropDefault& p = parprops_;
  // The values that are -1 while unset.
  const std::pair<int, void (ChrPropDefault::*)(int)> attributes[] = {
      {bold, &ChrPropDefault::set_bold}, {ital, &ChrPropDefault::set_ital}, {undr, &ChrPropDefault::set_undr},
      {strk, &ChrPropDefault::set_strk}, {scrp, &ChrPropDefault::set_scrp}};
  const std::pair<int, void (ParPropDefault::*)(int)> paragraph[] = {
      {left, &ParPropDefault::set_left}, {right, &ParPropDefault::set_right}, {spec, &ParPropDefault::set_spec},
      {specBy, &ParPropDefault::set_specBy}, {just, &ParPropDefault::set_just}, {bullet, &ParPropDefault::set_bullet}};
  if (base_ != nullptr) {
    // A derived style holds what is set; the rest comes from its base.
    if (fmly != 0) c.set_fmly(fmly);
    if (size != 0) c.set_size(size);
    if (colr != 0) c.set_colr(colr);
    for (const auto& [v, set] : attributes)
      if (v != -1) (c.*set)(v);
    c.set_uprt(0);
    for (const auto& [v, set] : paragraph)
      if (v != -1) (p.*set)(v);
  } else {
    // A root style holds every value, an unset one as 0 (the size as 10 points).
    const auto zero = [](int v) { return v == -1 ? 0 : v; };
    c.set_fmly(fmly);
    c.set_size(size == 0 ? 10 : size);
    c.set_colr(colr);
    for (const auto& [v, set] : attributes) (c.*set)(zero(v));
    c.set_uprt(uprt);
    for (const auto& [v, set] : paragraph) (p.*set)(zero(v));
  }
  if (tabs != nullptr) p.set_tabs(tabs);
}

void TextStyle::UpdateStyle(TextStyle* base, ChrPropDefault* chr, const ParPropDefault* par) {
  base_ = base;
  define(chr, par);
}

void TextStyle::define(ChrPropDefault* chr, const ParPropDefault* par) {
  int c[9] = {0, 0, 0, -1, -1, -1, -1, -1, 0};
  if (chr != nullptr) chr->get_data(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8]);
  const ParPropDefault unset;
  const ParPropDefault& p = par != nullptr ? *par : unset;
  define(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], p.get_left(), p.get_right(), p.get_spec(),
         p.get_specBy(), p.get_just(), &p.get_tabs(), p.get_bullet());
}

GUIService* TextStyle::get_guiservice() const {
  docDocument* doc = chrprops_.get_context();
  return doc != nullptr ? doc->guiservice() : nullptr;
}

int TextStyle::get_chrprops(int* fmly, int* size, int* colr, int* bold, int* ital, int* undr, int* strk, int* scrp,
                            int* uprt) {
  // A base chain that loops (a hostile file) is followed no further than this.
  constexpr int kMaxDepth = 64;
  TextStyle* chain[kMaxDepth];
  int n = 0;
  for (TextStyle* s = this; s != nullptr && n < kMaxDepth; s = s->base_) chain[n++] = s;
  DocChrPropDefault& root = chain[n - 1]->chrprops_;
  resolve_pending(root, root.get_context(), true, true, false);
  int v[9];
  root.get_data(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]);
  for (int k = n - 2; k >= 0; --k) {
    DocChrPropDefault& c = chain[k]->chrprops_;
    resolve_pending(c, c.get_context(), true, true, false);
    if (c.get_fmly() != 0) v[0] = c.get_fmly();
    if (c.get_size() != 0) v[1] = c.get_size();
    if (c.get_colr() != 0) v[2] = c.get_colr();
    const int own[5] = {c.get_bold(), c.get_ital(), c.get_undr(), c.get_strk(), c.get_scrp()};
    for (int i = 0; i < 5; ++i)
      if (own[i] != -1) v[3 + i] = own[i];
  }
  int* out[9] = {fmly, size, colr, bold, ital, undr, strk, scrp, uprt};
  for (int i = 0; i < 9; ++i)
    if (out[i] != nullptr) *out[i] = v[i];
  return 1;
}

int TextStyle::get_parprops(int* left, int* right, int* spec, int* specBy, int* just, tArray<int>* tabs,
                            int* bullet) {
  constexpr int kMaxDepth = 64;
  TextStyle* chain[kMaxDepth];
  int n = 0;
  for (TextStyle* s = this; s != nullptr && n < kMaxDepth; s = s->base_) chain[n++] = s;
  const ParPropDefault& root = chain[n - 1]->parprops_;
  int v[6] = {root.get_left(), root.get_right(), root.get_spec(), root.get_specBy(), root.get_just(),
              root.get_bullet()};
  tArray<int> t = root.get_tabs();
  for (int k = n - 2; k >= 0; --k) {
    const ParPropDefault& p = chain[k]->parprops_;
    const int own[6] = {p.get_left(), p.get_right(), p.get_spec(), p.get_specBy(), p.get_just(), p.get_bullet()};
    for (int i = 0; i < 6; ++i)
      if (own[i] != -1) v[i] = own[i];
    if (p.get_tabs().count() > 0) t = p.get_tabs();
  }
  int* out[6] = {left, right, spec, specBy, just, bullet};
  for (int i = 0; i < 6; ++i)
    if (out[i] != nullptr) *out[i] = v[i];
  if (tabs != nullptr) *tabs = t;
  return 1;
}

int TextStyle::get_size() {
  int v = 0;
  get_chrprops(nullptr, &v, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  return v;
}

int TextStyle::get_bold() {
  int v = 0;
  get_chrprops(nullptr, nullptr, nullptr, &v, nullptr, nullptr, nullptr, nullptr, nullptr);
  return v;
}

// ---- archive

void TextStyle::write(tsArchive& ar, uint16_t version) const {
  if (layout_for_writing(version) == LayoutGeneration::v70) write70(ar);
  else write80(ar);
}

void TextStyle::read(tsArchive& ar, uint16_t version) {
  if (layout_for_reading(version) == LayoutGeneration::v70) read70(ar);
  else read80(ar);
  if (!styles_being_read.empty()) styles_being_read.back()->push_back(this);
}

namespace {

// The owner is read as any class until the document's own record exists; then only the
// document's class is to be expected here.
docDocument* document_of(tsObject* owner, tsArchive& ar) {
  if (owner == nullptr) return ar.getDocument();
  if (auto* doc = dynamic_cast<docDocument*>(owner); doc != nullptr) return doc;
  throw tsSerialException(tsSerialException::WRONG_REFERENCE);
}

}  // namespace

void TextStyle::write70(tsArchive& ar) const {
  auto& self = const_cast<TextStyle&>(*this);  // pending texts are read back in place
  write_chrprop_form(ar, self.chrprops_, chrprops_.get_context(), get_guiservice());
  write_old_parprop_form(ar, parprops_);
  ar.Write_String(name_);
  ar << static_cast<const tsObject*>(base_);
  ar.Write_Bits(system_);
}

void TextStyle::read70(tsArchive& ar) {
  chrprops_.set_context(document_of(read_chrprop_form(ar, chrprops_, &tsObject::tsclasstsObject), ar));
  read_old_parprop_form(ar, parprops_);
  name_ = ar.Read_String();
  ar >> base_;
  int system = 0;
  ar.Read_Bits(system);
  system_ = system;
}

void TextStyle::write80(tsArchive& ar) const {
  auto& self = const_cast<TextStyle&>(*this);
  write_chrprop_form(ar, self.chrprops_, chrprops_.get_context(), get_guiservice());
  if (ar.GetSchema() != 0) {
    Serial_ParPropDefault par(&self.parprops_, nullptr);
    ar << static_cast<const tsObject&>(par);
  } else {
    throw tsSerialException(tsSerialException::WRONG_MODE);  // schema 0 is only ever read
  }
  ar.Write_String(name_);
  ar << static_cast<const tsObject*>(base_);
  ar.Write_Bits(system_);
}

void TextStyle::read80(tsArchive& ar) {
  chrprops_.set_context(document_of(read_chrprop_form(ar, chrprops_, &tsObject::tsclasstsObject), ar));
  if (ar.GetSchema() != 0) {
    Serial_ParPropDefault par(&parprops_, nullptr);
    ar >> par;
  } else {
    read_direct_parprop_form(ar, parprops_);
  }
  name_ = ar.Read_String();
  ar >> base_;
  int system = 0;
  ar.Read_Bits(system);
  system_ = system;
}
