#include "sheetcore/text_region.h"

#include <cctype>

void TextRegion::key(int code, const char*) {
  if (code == KEY_QUOTE && !opened_) {
    opened_ = true;
    return;
  }
  opened_ = true;
  if (code == KEY_BACKSPACE) {
    if (!text_.empty()) text_.pop_back();
    return;
  }
  if (code >= 32 && code < 256) text_ += static_cast<char>(code);
}

bool TextRegion::handle_arrow(int code, shpPoint& leave_at) {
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
  if (start > end || end > text_.size()) return;
  text_.replace(start, end - start, with);
  sel_start_ = start;
  sel_end_ = start + with.size();
}

std::unique_ptr<Selection> TextRegion::GetCurrentSelection() {
  return std::make_unique<txtSelection>(this, sel_start_, sel_end_);
}

void TextRegion::SetCurrentSelection(const Selection& selection) {
  if (const txtSelection* t = own(selection, this); t != nullptr && t->end() <= text_.size()) {
    sel_start_ = t->start();
    sel_end_ = t->end();
  }
}

std::unique_ptr<Selection> TextRegion::start_search(int mode) {
  if (mode == 0) return std::make_unique<txtSelection>(this, 0, 0);
  if (mode == 2) return std::make_unique<txtSelection>(this, text_.size(), text_.size());
  return GetCurrentSelection();
}

std::unique_ptr<Selection> TextRegion::search(const Selection& from, const char* text, int forward,
                                              int match_case, int whole_word, int, int) {
  const txtSelection* t = own(from, this);
  if (t == nullptr || text == nullptr || *text == '\0') return nullptr;
  const std::string word = text;
  if (forward != 0) {
    for (size_t at = t->end(); at + word.size() <= text_.size(); ++at)
      if (matches_at(text_, at, word, match_case, whole_word))
        return std::make_unique<txtSelection>(this, at, at + word.size());
    return nullptr;
  }
  for (size_t at = t->start(); at-- > 0;)
    if (at + word.size() <= t->start() && matches_at(text_, at, word, match_case, whole_word))
      return std::make_unique<txtSelection>(this, at, at + word.size());
  return nullptr;
}

std::unique_ptr<Selection> TextRegion::replace(const Selection& at, const char* text, int) {
  const txtSelection* t = own(at, this);
  if (t == nullptr || t->end() > text_.size()) return nullptr;
  const std::string with = text != nullptr ? text : "";
  replace_range(t->start(), t->end(), with);
  return std::make_unique<txtSelection>(this, t->start(), t->start() + with.size());
}

int TextRegion::can_replace(const Selection& at, const char*, int, int) {
  const txtSelection* t = own(at, this);
  return t != nullptr && t->end() <= text_.size() && t->end() > t->start() ? 1 : 0;
}
