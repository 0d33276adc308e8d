#include "display/message_layout.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "platform/message_texts.h"

namespace {

// One conversion of a layout: its kind and, for a text, its width.
struct Conversion {
  LayoutField::Kind kind;
  size_t width;
  const char* next;  // the layout after it
};

// Parses the conversion at `p` (just after '%'); false for anything else.
bool read_conversion(const char* p, Conversion& out) {
  size_t width = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    width = width * 10 + static_cast<size_t>(*p - '0');
    if (width > 255) return false;
    ++p;
  }
  switch (*p) {
    case 'c': out = {LayoutField::CHAR, 0, p + 1}; return width == 0;
    case 'd': out = {LayoutField::INT, 0, p + 1}; return width == 0;
    case 's': out = {LayoutField::TEXT, width, p + 1}; return width > 0;
    default: return false;
  }
}

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

const char* skip_space(const char* s) {
  while (*s && is_space(*s)) ++s;
  return s;
}

// A decimal int with an optional sign; values beyond int are clamped.
bool read_int(const char*& s, int& value) {
  const char* p = s;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  long long v = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    if (v <= INT_MAX) v = v * 10 + (*p - '0');
    ++p;
  }
  if (negative) v = -v;
  value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
  s = p;
  return true;
}

}  // namespace

int scan_layout(const char* layout, const char* text, std::span<const LayoutField> fields) {
  if (!layout || !text) return 0;
  const char* l = layout;
  const char* s = text;
  int stored = 0;
  while (*l) {
    if (is_space(*l)) {
      l = skip_space(l);
      s = skip_space(s);
      continue;
    }
    if (*l != '%' || l[1] == '%') {
      const char want = *l == '%' ? '%' : *l;
      if (*s != want) break;
      l += *l == '%' ? 2 : 1;
      ++s;
      continue;
    }
    Conversion c{};
    if (!read_conversion(l + 1, c) || static_cast<size_t>(stored) >= fields.size()) break;
    const LayoutField& f = fields[static_cast<size_t>(stored)];
    if (f.kind != c.kind || !f.target) break;
    if (c.kind == LayoutField::CHAR) {
      if (!*s) break;
      *static_cast<char*>(f.target) = *s++;
    } else if (c.kind == LayoutField::INT) {
      s = skip_space(s);
      int v = 0;
      if (!read_int(s, v)) break;
      *static_cast<int*>(f.target) = v;
    } else {
      if (c.width >= f.capacity) break;
      s = skip_space(s);
      if (!*s) break;
      size_t n = 0;
      while (s[n] && !is_space(s[n]) && n < c.width) ++n;
      std::memcpy(f.target, s, n);
      static_cast<char*>(f.target)[n] = '\0';
      s += n;
    }
    ++stored;
    l = c.next;
  }
  return stored;
}

std::string format_layout(const char* layout, std::span<const LayoutField> fields) {
  std::string out;
  if (!layout) return out;
  size_t used = 0;
  for (const char* l = layout; *l;) {
    if (*l != '%') {
      out += *l++;
      continue;
    }
    if (l[1] == '%') {
      out += '%';
      l += 2;
      continue;
    }
    Conversion c{};
    if (!read_conversion(l + 1, c) || used >= fields.size()) break;
    const LayoutField& f = fields[used++];
    if (f.kind != c.kind || !f.target) break;
    if (c.kind == LayoutField::CHAR) {
      out += *static_cast<const char*>(f.target);
    } else if (c.kind == LayoutField::INT) {
      out += std::to_string(*static_cast<const int*>(f.target));
    } else {
      const char* t = static_cast<const char*>(f.target);
      out.append(t, strnlen(t, c.width < f.capacity ? c.width : f.capacity));
    }
    l = c.next;
  }
  return out;
}

int scan_message_layout(const char* key, const char* text, std::span<const LayoutField> fields) {
  return scan_layout(Msg(key), text, fields);
}

std::string format_message_layout(const char* key, std::span<const LayoutField> fields) {
  return format_layout(Msg(key), fields);
}
