#include "sheettext/text_search.h"

#include <algorithm>
#include <string>

#include "edit_support.h"
#include "sheettext/text_editing.h"
#include "sheettext/text_selection.h"
#include "sheettext/text_undo.h"
#include "sheettext/text_words.h"
#include "text_geometry.h"

namespace txt {
namespace {

const txtSelection* own(TextRegion& region, const Selection& s) {
  const auto* t = dynamic_cast<const txtSelection*>(&s);
  return t != nullptr && t->region() == &region ? t : nullptr;
}

std::unique_ptr<txtSelection> position(TextRegion& region, int32_t start, int32_t end, int kind) {
  return std::make_unique<txtSelection>(&region, static_cast<size_t>(start), static_cast<size_t>(end), kind);
}

char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_text(const std::string& a, const std::string& b, size_t length, int match_case) {
  if (a.size() < length || b.size() < length) return false;
  for (size_t k = 0; k < length; ++k)
    if (match_case != 0 ? a[k] != b[k] : fold(a[k]) != fold(b[k])) return false;
  return true;
}

}  // namespace

std::unique_ptr<Selection> start_search(TextRegion& region, int kind) {
  if (kind == 0) return position(region, 0, 0, 0);
  if (kind == 2) {
    int32_t start = 0, end = 0;
    get_last_word(region, start, end);
    return position(region, end, end, 2);
  }
  const SelectRange& s = region.selection();
  const int32_t a = std::clamp(s.start.pos, 0, region.get_size());
  const int32_t b = (s.flags & SelectRange::COLLAPSED) != 0 ? a : std::clamp(s.end.pos, a, region.get_size());
  return position(region, a, b, 1);
}

std::unique_ptr<Selection> GetCurrentSelection(TextRegion& region) { return start_search(region, 1); }

void SetCurrentSelection(TextRegion& region, const Selection& at) {
  const txtSelection* t = own(region, at);
  if (t == nullptr) return;
  auto a = static_cast<int32_t>(std::min<size_t>(t->start(), static_cast<size_t>(region.get_size())));
  auto b = static_cast<int32_t>(std::min<size_t>(t->end(), static_cast<size_t>(region.get_size())));
  if (b == a + 1) {
    const int c = region.characters().char_at(a);
    if (c == '\r' || c == '\n') {
      if (t->direction == 1)
        a = b;
      else
        b = a;
    }
  }
  set_selection(region, a, b, a == b ? SelectRange::COLLAPSED : SelectRange::END_MOVES);
  region.invalidate_window_rect(1);
}

std::unique_ptr<Selection> search(TextRegion& region, const Selection& from, const char* text, int forward,
                                  int match_case, int whole_word, int search_text) {
  const txtSelection* t = own(region, from);
  if (t == nullptr || search_text == 0 || text == nullptr) return nullptr;
  const std::string word = expand_search_text(text);
  const auto len = static_cast<int32_t>(word.size());
  if (len == 0) return nullptr;
  auto start = static_cast<int32_t>(std::min<size_t>(t->start(), static_cast<size_t>(region.get_size())));
  auto end = static_cast<int32_t>(std::min<size_t>(t->end(), static_cast<size_t>(region.get_size())));
  if (t->kind == 0) {
    start = end = 0;
  } else if (t->kind == 1) {
    if (end > start && end - start == len) {
      if (forward != 0)
        start = end;
      else
        end = start;
    }
  } else if (t->kind == 2) {
    start = end = region.get_size();
  }
  if (forward != 0) {
    int32_t found = 0, pos = start;
    if (find_string(region, found, pos, word.data(), len, match_case, whole_word) == 0) return nullptr;
    // A match is a position of its own (kind 1): searching on from it goes past it.
    auto result = position(region, found, pos, 1);
    result->direction = 1;
    return result;
  }
  int32_t pos = end, match_end = 0;
  if (find_string_reverse(region, pos, match_end, word.data(), len, match_case, whole_word) == 0) return nullptr;
  if (pos == start && start < end) {
    // The match found is the one the position holds: the next must end before it starts.
    pos = start - 1;
    if (pos < len || find_string_reverse(region, pos, match_end, word.data(), len, match_case, whole_word) == 0)
      return nullptr;
  }
  auto result = position(region, pos, match_end, 1);
  result->direction = -1;
  return result;
}

int can_replace(TextRegion& region, const Selection& at, const char* text, int match_case, int whole_word) {
  const txtSelection* t = own(region, at);
  if (t == nullptr || text == nullptr) return 0;
  const std::string word = expand_search_text(text);
  std::string held;
  const auto a = static_cast<int32_t>(t->start()), b = static_cast<int32_t>(t->end());
  if (extract_string(region, a, b, held) == 0) return 0;
  if (whole_word != 0) return held.size() == word.size() && same_text(held, word, word.size(), match_case) ? 1 : 0;
  return same_text(held, word, word.size(), match_case) ? 1 : 0;
}

std::unique_ptr<Selection> replace(TextRegion& region, const Selection& at, const char* text, int make_current) {
  const txtSelection* t = own(region, at);
  if (t == nullptr || t->end() > static_cast<size_t>(region.get_size()) || t->start() > t->end()) return nullptr;
  save_text_state(region, EK_REPLACE);
  const std::string with = expand_search_text(text);
  const auto a = static_cast<int32_t>(t->start()), b = static_cast<int32_t>(t->end());
  region.invalidate_window_rect(1);
  if (replace_string(region, a, b, with.data(), static_cast<int32_t>(with.size())) == 0) return nullptr;
  rewrap(region, 1);
  region.invalidate_window_rect(1);
  const auto after = a + static_cast<int32_t>(with.size());
  set_selection(region, after, after, SelectRange::COLLAPSED);
  return position(region, after, after, make_current != 0 ? 1 : t->kind);
}

}  // namespace txt
