#include "sheettext/text_words.h"

#include <cctype>
#include <cstring>

#include "edit_support.h"
#include "sheettext/text_selection.h"
#include "text_geometry.h"

namespace txt {
namespace {

int32_t curr_word_in(const std::string& t, int32_t p, int32_t& start, int32_t& end) {
  const auto n = static_cast<int32_t>(t.size());
  if (n == 0) return 0;
  p = std::min(std::max(p, 0), n - 1);
  const auto sep = [&](int32_t i) { return is_separator(static_cast<unsigned char>(t[static_cast<size_t>(i)])); };
  while (p > 0 && sep(p)) --p;
  if (!sep(p)) {
    while (p > 0 && !sep(p - 1)) --p;
  } else {
    while (p < n - 1 && sep(p)) ++p;
  }
  int32_t q = p;
  if (!sep(q))
    while (q < n && !sep(q)) ++q;
  if (p == q) return 0;
  start = p;
  end = q;
  return 1;
}

char fold(char c, int match_case) {
  return match_case == 0 && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool punctuation(unsigned char c) { return c >= 33 && c <= 126 && std::isalnum(c) == 0; }

bool match_at(const std::string& t, int32_t i, const char* str, int32_t len, int match_case, int whole_word) {
  const auto n = static_cast<int32_t>(t.size());
  if (i < 0 || i + len > n) return false;
  for (int32_t k = 0; k < len; ++k)
    if (fold(t[static_cast<size_t>(i + k)], match_case) != fold(str[k], match_case)) return false;
  if (whole_word == 0) return true;
  if (i > 0 && !is_separator(static_cast<unsigned char>(t[static_cast<size_t>(i - 1)]))) return false;
  if (i + len < n) {
    const auto after = static_cast<unsigned char>(t[static_cast<size_t>(i + len)]);
    if (!is_separator(after) && !punctuation(after)) return false;
  }
  return true;
}

// Selects a word the spell checker found; the next show draws it.
void select_word(TextRegion& region, int32_t start, int32_t end) {
  region.selection().set(point_at(region, start), point_at(region, end),
                         start == end ? SelectRange::COLLAPSED : SelectRange::END_MOVES);
  region.selection_shown = 0;
}

}  // namespace

int get_curr_word(TextRegion& region, int32_t& start, int32_t& end) {
  return curr_word_in(region.text(), start, start, end);
}

int get_frst_word(TextRegion& region, int32_t& start, int32_t& end) {
  return curr_word_in(region.text(), 0, start, end);
}

int get_last_word(TextRegion& region, int32_t& start, int32_t& end) {
  return curr_word_in(region.text(), region.get_size() - 1, start, end);
}

int get_prev_word(TextRegion& region, int32_t& start, int32_t& end) {
  const std::string t = region.text();
  const auto n = static_cast<int32_t>(t.size());
  int32_t from = start;
  if (start > 0 && start < n && !is_separator(static_cast<unsigned char>(t[static_cast<size_t>(start)])) &&
      is_separator(static_cast<unsigned char>(t[static_cast<size_t>(start - 1)])))
    from = start - 1;
  int32_t s = 0, e = 0;
  if (curr_word_in(t, from, s, e) == 0 || (s == start && e == end)) return 0;
  start = s;
  end = e;
  return 1;
}

int get_next_word(TextRegion& region, int32_t& start, int32_t& end) {
  const std::string t = region.text();
  const auto n = static_cast<int32_t>(t.size());
  int32_t p = end;
  while (p < n - 1 && p >= 0 && is_separator(static_cast<unsigned char>(t[static_cast<size_t>(p)]))) ++p;
  int32_t s = 0, e = 0;
  if (curr_word_in(t, p, s, e) == 0 || (s == start && e == end)) return 0;
  start = s;
  end = e;
  return 1;
}

int get_frst_word(TextRegion& region, int& flags) {
  flags |= 0x80;
  if ((flags & 4) != 0) flags &= ~(4 | 0x80);
  int32_t start = 0, end = 0;
  if (get_curr_word(region, start, end) == 0) {
    flags |= 4;
    return 0;
  }
  select_word(region, start, end);
  if ((flags & 0x40) != 0) flags |= 1;
  return 1;
}

int get_next_word(TextRegion& region, int& flags) {
  const SelectRange& s = region.selection();
  const int32_t b = s.start.pos;
  const int32_t c = (s.flags & SelectRange::COLLAPSED) != 0 ? s.start.pos : s.end.pos;
  flags &= ~0x100;
  if ((flags & 4) != 0) flags &= ~(4 | 0x80);
  const std::string t = region.text();
  const auto n = static_cast<int32_t>(t.size());
  int32_t p = c;
  while (p < n - 1 && p >= 0 && is_separator(static_cast<unsigned char>(t[static_cast<size_t>(p)]))) ++p;
  int32_t start = 0, end = 0;
  const bool found = curr_word_in(t, p, start, end) != 0 && !(start == b && end == c);
  hide_selection(region, 1);
  if (found) {
    select_word(region, start, end);
    if ((flags & 1) != 0) flags |= 2;
    return 1;
  }
  region.selection() = empty_selection();
  region.selection_shown = 0;
  flags |= 4;
  return 0;
}

int find_string(TextRegion& region, int32_t& found, int32_t& pos, const char* str, int32_t len, int match_case,
                int whole_word) {
  if (str == nullptr) return 0;
  if (len < 0) len = static_cast<int32_t>(std::strlen(str));
  if (len == 0) return 0;
  const std::string t = region.text();
  for (int32_t i = std::max(pos, 0); i < static_cast<int32_t>(t.size()); ++i)
    if (match_at(t, i, str, len, match_case, whole_word)) {
      found = i;
      pos = i + len;
      return 1;
    }
  return 0;
}

int find_string_reverse(TextRegion& region, int32_t& pos, int32_t& end, const char* str, int32_t len,
                        int match_case, int whole_word) {
  if (str == nullptr) return 0;
  if (len < 0) len = static_cast<int32_t>(std::strlen(str));
  if (len == 0) return 0;
  const std::string t = region.text();
  for (int32_t i = std::min(pos, static_cast<int32_t>(t.size())) - len; i >= 0; --i)
    if (match_at(t, i, str, len, match_case, whole_word)) {
      pos = i;
      end = i + len;
      return 1;
    }
  return 0;
}

int extract_string(TextRegion& region, int32_t from, int32_t to, char* buffer) {
  if (buffer == nullptr || from < 0 || to > region.get_size() || from >= to) return 0;
  char* out = buffer;
  return region.characters().extract_text(out, to - from, from);
}

int extract_string(TextRegion& region, int32_t from, int32_t to, std::string& text) {
  if (from < 0 || to > region.get_size() || from >= to) return 0;
  text = region.text().substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
  return 1;
}

int extract_string(TextRegion& region, char* buffer) {
  const SelectRange& s = region.selection();
  if ((s.flags & SelectRange::COLLAPSED) != 0) return 0;
  return extract_string(region, s.start.pos, s.end.pos, buffer);
}

std::string get_string(TextRegion& region) { return region.text(); }

std::vector<int32_t> GetLineHeights(TextRegion& region) {
  std::vector<int32_t> heights;
  const int32_t n = region.get_size();
  int32_t pos = 0;
  do {
    heights.push_back(point_at(region, pos).height);
    const int32_t next = line_end(region, pos);
    if (next <= pos) break;
    pos = next;
  } while (pos < n);
  return heights;
}

std::string expand_search_text(const char* text) {
  std::string s = text != nullptr ? text : "";
  static const struct {
    const char* from;
    char to;
  } kEscapes[] = {{"^t", '\t'}, {"^p", '\r'}, {"^l", '\n'}, {"^^", '^'}, {"^\\", '\\'}, {"\\\\", '\\'}};
  for (const auto& e : kEscapes)
    for (size_t at = s.find(e.from); at != std::string::npos; at = s.find(e.from, at + 1)) s.replace(at, 2, 1, e.to);
  return s;
}

}  // namespace txt
