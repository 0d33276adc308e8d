#include "sheetcore/text_region.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/page_model.h"
#include "sheetcore/text_command_hooks.h"
#include "sheetcore/text_hooks.h"
#include "sheetcore/text_state.h"
#include "textdata/property_forms.h"

TextRegion::TextRegion() : chrprops_(std::make_unique<ChrPropMap>(this, nullptr)) { SetFlag(0x2, 0x2); }

TextRegion::~TextRegion() = default;

TextRegion& TextRegion::operator=(const TextRegion& other) {
  if (&other == this) return *this;
  setBox(const_cast<TextRegion&>(other).getBox());
  style_ = other.style_;
  gui_ = other.gui_;
  selection_ = other.selection_;
  chars_ = other.chars_;
  chrprops_ = std::make_unique<ChrPropMap>(*other.chrprops_);
  chrprops_->set_region(this);
  parprops_ = other.parprops_;
  lines_ = other.lines_;
  embedded_ = other.embedded_;
  links_ = other.links_;
  wrap_width = other.wrap_width;
  laid_width = other.laid_width;
  laid_height = other.laid_height;
  drawn_width = other.drawn_width;
  drawn_height = other.drawn_height;
  needs_rewrap_ = other.needs_rewrap_;
  page_width_mode = other.page_width_mode;
  push_down = other.push_down;
  caret_shown = other.caret_shown;
  box_shown = other.box_shown;
  selection_shown = other.selection_shown;
  mouse_selecting = other.mouse_selecting;
  overtype = line_drawing = inserting = spell_display = 0;
  archived_style_.reset();
  return *this;
}

void TextRegion::Init(tsPageModel* page, GUIService* service, TextState* state, const shpBox* box) {
  if (box != nullptr) setBox(*box);
  TextStyle* normal = state != nullptr ? state->GetNormalStyle() : nullptr;
  parprops_.reset(normal);
  gui_ = service;
  attach_after = 0;
  chrprops_ = std::make_unique<ChrPropMap>(this, normal);
  chrprops_->grow_run(get_size(), -1, 0, 0);
  set_style(normal);
  wrap_width = laid_width = laid_height = drawn_width = drawn_height = 0;
  if (page != nullptr) {
    // The printable width less the region's left; all of it when that leaves 32 or less.
    const int32_t w = page->printable_width(), x = getBox().left();
    wrap_width = w - x > 32 ? w - x : w;
  }
  archived_style_.reset();
  page_width_mode = push_down = 0;
  needs_rewrap_ = 1;
  SetFlag(0x2, 0x2);
}

void TextRegion::set_style(TextStyle* style) {
  style_ = style;
  chrprops_->set_style(style);
}

void TextRegion::Attach(docDocument* doc) {
  docRegion::Attach(doc);
  if (doc == nullptr) return;
  gui_ = doc->guiservice();
  if (!document_resolves(doc)) return;
  for (RangeElem* e = parprops_.head(); e != nullptr; e = e->next)
    static_cast<ParPropData*>(e->data)->reattach_style(doc);
  TextState& state = doc->text_state();
  if (state.document() == nullptr) state.set_document(doc);
  if (archived_style_) {
    StyleDescription& d = *archived_style_;
    TextStyle* style = state.GetStyle(d.name, nullptr);
    if (style == nullptr) {
      const int colour = d.colr != 0 ? doc->guiservice()->get_colrid(d.rgb) : 0;
      style = new TextStyle(doc, d.name, state.GetNormalStyle(), d.family.empty() ? nullptr : d.family.c_str(),
                            d.size, colour, d.bold, d.ital, d.undr, d.strk, d.scrp, d.uprt, d.left, d.right, -1, -1,
                            d.just, nullptr, -1);
      state.AddStyle(style);
    }
    set_style(style);
    if (d.apply_to_paragraphs)
      for (RangeElem* e = parprops_.head(); e != nullptr; e = e->next) static_cast<ParPropData*>(e->data)->set_style(style);
    archived_style_.reset();
  } else {
    set_style(state.GetNormalStyle());
  }
  renumber_links();
}

void TextRegion::renumber_links() {
  // The link runs take, in order, the indexes of the attributes that are links.
  std::vector<int32_t> indexes;
  for (size_t i = 1; i < attribute_count(); ++i) {
    const docRegionAttribute* a = RegionAttribute(static_cast<int>(i));
    if (a != nullptr && a->kind() != 15 && a->kind() != 33 && a->kind() != 34) indexes.push_back(static_cast<int32_t>(i));
  }
  size_t next = 0;
  for (RangeElem* e = links_.head(); e != nullptr && next < indexes.size(); e = e->next) {
    auto* d = static_cast<LinkData*>(e->data);
    if (d->number == -1) continue;
    d->number = indexes[next++];
  }
}

int TextRegion::add_link(int32_t start, int32_t end, docRegionAttribute* attribute) {
  if (attribute == nullptr || start < 0 || end <= start || end > get_size()) return 0;
  const int index = static_cast<int>(attribute_count() == 0 ? 1 : attribute_count());
  if (attribute_count() == 0) RegionAttribute(nullptr, 0);  // entry 0 is the region's own
  RegionAttribute(attribute, index);
  return set_link(start, end, index);
}

// ---- the text and its maps

namespace {

// The line holding an insertion grows and changes (the line before may take words back);
// a line map that does not match the text starts again.
void grow_lines(TextRegion& region, int32_t count, int32_t position) {
  WrapMap& lines = region.lines();
  if (lines.total_length() != region.get_size() - count || lines.grow_run(count, position, 0, 1) == 0)
    lines.reset(region.get_size());
  region.set_needs_rewrap(1);
}

// The lines over [start, end) change (their properties did).
void touch_lines(TextRegion& region, int32_t start, int32_t end) {
  if (region.lines().total_length() == region.get_size()) region.lines().touch_range(end - start, start, 1);
  region.set_needs_rewrap(1);
}

}  // namespace

int TextRegion::insert_string(int32_t position, const char* text, int32_t length) {
  if (text == nullptr) return 0;
  if (length < 0) length = static_cast<int32_t>(std::strlen(text));
  if (position < 0 || position > get_size()) return 0;
  if (length == 0) return 1;
  if (chars_.insert_text(length, position, text) == 0) return 0;
  chrprops_->grow_run(length, position, 0, 0);
  parprops_.grow_run(length, position, 0, 0);
  links_.grow_run(length, position, 0, 0);
  embedded_.grow_run(length, position, 0, 0);
  grow_lines(*this, length, position);
  return 1;
}

int32_t TextRegion::ConvertCRLFtoCR_thenLFtoCR(const char* text, int32_t length, char* buffer) {
  if (text == nullptr || buffer == nullptr) return 0;
  int32_t n = 0;
  for (int32_t k = 0; k < length; ++k) {
    if (text[k] == '\r' && k + 1 < length && text[k + 1] == '\n') continue;
    buffer[n++] = text[k] == '\n' ? '\r' : text[k];
  }
  return n;
}

int TextRegion::delete_string(int32_t start, int32_t end) {
  if (start < 0 || end < start || end > get_size()) return 0;
  const int32_t count = end - start;
  if (count == 0) return 1;
  embedded_.remove_range(count, start, 0);
  chars_.delete_text(count, start);
  chrprops_->remove_range(count, start, 0);
  parprops_.remove_range(count, start, 0);
  links_.remove_range(count, start, 0);
  // The line holding the deletion changes; lines removed whole pass their shift on.
  if (lines_.total_length() != get_size() + count || lines_.remove_range(count, start, 1) == 0) lines_.reset(get_size());
  needs_rewrap_ = 1;
  return 1;
}

int TextRegion::insert_equation(int32_t position, docRegion* region) {
  if (region == nullptr || position < 0 || position > get_size()) return 0;
  // A region never ends up inside itself.
  for (docRegion* up = this; up != nullptr; up = up->get_embedding_region())
    if (up == region) return 0;
  if (embedded_.insert_object(region, position, 0) == 0) return 0;
  const char placeholder = 1;
  chars_.insert_text(1, position, &placeholder);
  chrprops_->grow_run(1, position, 0, 0);
  parprops_.grow_run(1, position, 0, 0);
  links_.grow_run(1, position, 0, 0);
  grow_lines(*this, 1, position);
  const int object[9] = {0, 0, 0, -1, -1, -1, -1, -1, 1};
  chrprops_->apply_chrprops(this, 1, object, position);
  chrprops_->mark_object_run(position, 1);
  region->set_embedding_region(this);
  return 1;
}

int TextRegion::set_chrprop(int32_t start, int32_t end, const int values[9]) {
  if (start < 0 || end < start || end > get_size()) return 0;
  touch_lines(*this, start, end);
  return chrprops_->apply_chrprops(this, end - start, values, start);
}

int TextRegion::set_parprop(int32_t start, int32_t end, const ParPropData& props) {
  if (start < 0 || end < start || end > get_size()) return 0;
  chars_.paragraph_bounds(start, end);
  touch_lines(*this, start, end);
  return parprops_.apply(end - start, &props, start);
}

bool TextRegion::knows_key(int code) const {
  if (TextEditHooks* hooks = text_edit_hooks()) return hooks->knows_key(*this, code);
  return code >= 32 || code == KEY_BACKSPACE;
}

void TextRegion::key(int code, const char* modifiers) {
  if (TextEditHooks* hooks = text_edit_hooks()) return hooks->key(*this, code, modifiers);
  if (code == KEY_QUOTE && !opened_) {
    opened_ = true;
    return;
  }
  opened_ = true;
  if (code == KEY_BACKSPACE) {
    if (get_size() > 0) delete_string(get_size() - 1, get_size());
    return;
  }
  if (code >= 32 && code < 256) {
    const char c = static_cast<char>(code);
    insert_string(get_size(), &c, 1);
  }
}

bool TextRegion::handle_arrow(int code, shpPoint& leave_at) {
  if (TextEditHooks* hooks = text_edit_hooks()) return hooks->handle_arrow(*this, code, leave_at);
  // The cursor leaves at the side the arrow points to.
  const shpBox b = getBox();
  const int32_t w = b.right() - b.left(), h = b.bottom() - b.top();
  switch (code) {
    case KEY_LEFT: leave_at = {-1, 0}; return true;
    case KEY_RIGHT: leave_at = {w + 1, 0}; return true;
    case KEY_UP: leave_at = {0, -1}; return true;
    case KEY_DOWN: leave_at = {0, h + 1}; return true;
    default: return false;
  }
}

namespace {

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

bool same(char a, char b, int match_case) {
  return match_case != 0 ? a == b
                         : std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool matches_at(const std::string& text, size_t at, const std::string& word, int match_case, int whole_word) {
  if (at + word.size() > text.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (!same(text[at + i], word[i], match_case)) return false;
  if (whole_word == 0) return true;
  const bool starts = at == 0 || !word_char(text[at - 1]);
  const bool ends = at + word.size() == text.size() || !word_char(text[at + word.size()]);
  return starts && ends;
}

const txtSelection* own(const Selection& s, const TextRegion* region) {
  const auto* t = dynamic_cast<const txtSelection*>(&s);
  return t != nullptr && t->region() == region ? t : nullptr;
}

}  // namespace

int txtSelection::get_selected_text(std::string& out) const {
  out = region_->text().substr(start_, end_ - start_);
  return end_ > start_ ? 1 : 0;
}

void txtSelection::delete_selected() { region_->replace_range(start_, end_, ""); }

void TextRegion::replace_range(size_t start, size_t end, const std::string& with) {
  if (start > end || end > static_cast<size_t>(get_size())) return;
  delete_string(static_cast<int32_t>(start), static_cast<int32_t>(end));
  insert_string(static_cast<int32_t>(start), with.data(), static_cast<int32_t>(with.size()));
  sel_start_ = start;
  sel_end_ = start + with.size();
}

std::unique_ptr<Selection> TextRegion::GetCurrentSelection() {
  if (TextCommandHooks* h = text_command_hooks()) return h->start_search(*this, 1);
  return std::make_unique<txtSelection>(this, sel_start_, sel_end_);
}

void TextRegion::SetCurrentSelection(const Selection& selection) {
  if (TextCommandHooks* h = text_command_hooks()) return h->set_current_selection(*this, selection);
  if (const txtSelection* t = own(selection, this); t != nullptr && t->end() <= static_cast<size_t>(get_size())) {
    sel_start_ = t->start();
    sel_end_ = t->end();
  }
}

std::unique_ptr<Selection> TextRegion::start_search(int mode) {
  if (TextCommandHooks* h = text_command_hooks()) return h->start_search(*this, mode);
  if (mode == 0) return std::make_unique<txtSelection>(this, 0, 0);
  if (mode == 2) return std::make_unique<txtSelection>(this, static_cast<size_t>(get_size()), static_cast<size_t>(get_size()));
  return GetCurrentSelection();
}

std::unique_ptr<Selection> TextRegion::search(const Selection& from, const char* text, int forward,
                                              int match_case, int whole_word, int in_text, int) {
  if (TextCommandHooks* h = text_command_hooks()) return h->search(*this, from, text, forward, match_case, whole_word, in_text);
  const txtSelection* t = own(from, this);
  if (t == nullptr || text == nullptr || *text == '\0') return nullptr;
  const std::string word = text;
  const std::string content = this->text();
  if (forward != 0) {
    for (size_t at = t->end(); at + word.size() <= content.size(); ++at)
      if (matches_at(content, at, word, match_case, whole_word))
        return std::make_unique<txtSelection>(this, at, at + word.size());
    return nullptr;
  }
  for (size_t at = t->start(); at-- > 0;)
    if (at + word.size() <= t->start() && matches_at(content, at, word, match_case, whole_word))
      return std::make_unique<txtSelection>(this, at, at + word.size());
  return nullptr;
}

std::unique_ptr<Selection> TextRegion::replace(const Selection& at, const char* text, int make_current) {
  if (TextCommandHooks* h = text_command_hooks()) return h->replace(*this, at, text, make_current);
  const txtSelection* t = own(at, this);
  if (t == nullptr || t->end() > static_cast<size_t>(get_size())) return nullptr;
  const std::string with = text != nullptr ? text : "";
  replace_range(t->start(), t->end(), with);
  return std::make_unique<txtSelection>(this, t->start(), t->start() + with.size());
}

int TextRegion::can_replace(const Selection& at, const char* text, int match_case, int whole_word) {
  if (TextCommandHooks* h = text_command_hooks()) return h->can_replace(*this, at, text, match_case, whole_word);
  const txtSelection* t = own(at, this);
  return t != nullptr && t->end() <= static_cast<size_t>(get_size()) && t->end() > t->start() ? 1 : 0;
}

// ---- selections, links and the cut

namespace {
TextCommandHooks* g_command_hooks = nullptr;
}  // namespace

void set_text_command_hooks(TextCommandHooks* hooks) { g_command_hooks = hooks; }
TextCommandHooks* text_command_hooks() { return g_command_hooks; }

bool TextRegion::handle_arrow(int code, const char* modifiers, shpPoint& leave_at) {
  if (TextCommandHooks* h = text_command_hooks()) return h->arrow_key(*this, code, modifiers, leave_at);
  return handle_arrow(code, leave_at);
}

void TextRegion::internal_select(int mode, shpPoint local) {
  switch (mode) {
    case InsideSelection::START: mouse_down(local, false); break;
    case InsideSelection::EXTEND: mouse_drag(local); break;
    case InsideSelection::END: mouse_up(local); break;
    default: break;
  }
}

void TextRegion::tsSELECT_ALL_CMD() {
  if (TextCommandHooks* h = text_command_hooks()) h->select_all(*this);
}

void TextRegion::tsSELECT_PARAGRAPH() {
  if (TextCommandHooks* h = text_command_hooks()) h->select_paragraph(*this);
}

void TextRegion::tsWORDSELECT_CMD(const char*) {
  if (TextCommandHooks* h = text_command_hooks()) h->select_word(*this);
}

bool TextRegion::DeleteForCut() {
  TextCommandHooks* h = text_command_hooks();
  return h != nullptr && h->delete_for_cut(*this);
}

docRegionAttribute* TextRegion::attribute_at(const shpPoint& local) {
  TextCommandHooks* h = text_command_hooks();
  return h != nullptr ? h->attribute_at(*this, local) : first_attribute();
}

docRegionAttribute* TextRegion::attribute_at_selection() {
  TextCommandHooks* h = text_command_hooks();
  return h != nullptr ? h->attribute_at_selection(*this) : nullptr;
}
