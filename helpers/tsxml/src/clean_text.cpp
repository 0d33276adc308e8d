#include "clean_text.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace tsxml {
namespace {

char escaped(char letter) {
  switch (letter) {
    case 'r': return '\r';
    case 'n': return '\n';
    case 't': return '\t';
    case 'b': return ' ';
    case '0': return '\0';
    default: return 1;  // not an escape
  }
}

}  // namespace

char* clean_xml_text(const char* text, size_t length) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
  size_t end = length;
  while (end > 0 && blank(text[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && blank(text[begin])) ++begin;

  char* out = static_cast<char*>(std::malloc(end - begin + 1));
  if (!out) throw std::bad_alloc();
  size_t n = 0;
  bool escapes = true;
  for (size_t i = begin; i < end; ++i) {
    const char c = text[i];
    if (escapes && c == '\\' && i + 1 < end) {
      const char e = escaped(text[i + 1]);
      if (e != 1) {
        out[n++] = e;
        if (e == '\0') return out;
        ++i;
        continue;
      }
      escapes = false;
    } else if (escapes && c == '\\') {
      escapes = false;
    }
    out[n++] = blank(c) ? ' ' : c;
  }
  out[n] = '\0';
  return out;
}

}  // namespace tsxml
