#include "statement_text.h"

#include <algorithm>

namespace tskernel {
namespace {

bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string giac_statement_text(const std::string& s) {
  std::string out;
  out.reserve(s.size() + 16);
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '`' || c == '"') {
      // Copied to the closing quote (a string's "" and \" stay inside it).
      size_t end = i + 1;
      while (end < s.size() && s[end] != c) end += (c == '"' && s[end] == '\\') ? 2 : 1;
      end = std::min(end + 1, s.size());
      out.append(s, i, end - i);
      i = end;
    } else if (c == '#') {
      i = std::min(s.find('\n', i), s.size());
    } else if (c == '_' && (i == 0 || !is_word_char(s[i - 1])) && i + 1 < s.size() &&
               is_word_char(s[i + 1])) {
      size_t end = i + 1;
      while (end < s.size() && is_word_char(s[end])) ++end;
      out += '`';
      out.append(s, i, end - i);
      out += '`';
      i = end;
    } else {
      // Words are copied whole, so that a '_' inside one (x_1) is never a word start.
      size_t end = i + 1;
      if (is_word_char(c))
        while (end < s.size() && is_word_char(s[end])) ++end;
      // Maple's infinity is the positive one; giac's plain infinity has no sign.
      if (s.compare(i, end - i, "infinity") == 0) out += "(+infinity)";
      else out.append(s, i, end - i);
      i = end;
    }
  }
  return out;
}

}  // namespace tskernel
