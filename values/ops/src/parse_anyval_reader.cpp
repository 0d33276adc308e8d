// The reader's state (the error tag, the text being collected) lives in each call, so the
// reader is re-entrant and strings and names of any length are read whole.
#include "parse_anyval_reader.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/c_locale.h"
#include "valuehelpers/value_casts.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "valuetemplates/template_chars.h"

namespace parse_anyval_detail {
namespace {

// The C locale's character classes, whatever the process locale is.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_name_char(char c) { return is_letter(c) || is_digit(c) || c == '_' || c == '-'; }
bool is_imaginary_unit(char c) { return c == 'i' || c == 'j' || c == 'I' || c == 'J'; }
bool is_octal(char c) { return c >= '0' && c <= '7'; }

int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void skip_space(const char*& p) {
  while (is_space(*p)) ++p;
}

// Reads a real number: [sign] digits [. digits] [(e|E) [sign] digits], white space allowed
// before the sign and the digits; the exponent letter follows the digits directly (after a
// blank it begins a name: "2 e" is 2 and e). The value is that of the digits as written,
// rounded once (no accumulator that could wrap). False, p unmoved, when none of integer
// digits, fraction digits and exponent is present.
bool read_real(const char*& p, double& value) {
  const char* q = p;
  skip_space(q);
  bool negative = false;
  if (*q == '+' || *q == '-') negative = *q++ == '-';
  skip_space(q);
  std::string text = "0";  // a leading 0 keeps ".5" and an empty mantissa well formed
  bool present = false;
  while (is_digit(*q)) {
    text += *q++;
    present = true;
  }
  if (*q == '.') {
    text += *q++;
    while (is_digit(*q)) {
      text += *q++;
      present = true;
    }
  }
  if (*q == 'e' || *q == 'E') {
    ++q;
    present = true;
    skip_space(q);
    bool negative_exponent = false;
    if (*q == '+' || *q == '-') negative_exponent = *q++ == '-';
    skip_space(q);
    if (is_digit(*q)) {
      text += negative_exponent ? "e-" : "e";
      while (is_digit(*q)) text += *q++;
    }
  }
  if (!present) return false;
  const double magnitude = ts::crt_strtod(text.c_str(), nullptr);
  value = negative ? -magnitude : magnitude;
  p = q;
  return true;
}

class Reader {
 public:
  Reader(ItsAllocator* gc, int error_tag) : gc_(gc), error_tag_(error_tag) {}

  Anyval* item(const char*& p, int depth) {
    skip_space(p);
    const char c = *p;
    if (c == '(') return list_or_pair(p, depth + 1);
    if (c == '"') return string(p);
    if (is_digit(c) || c == '+' || (c == '-' && is_digit(p[1])) || (c == '.' && p[1] != '.'))
      return number(p);
    if (is_letter(c) || c == '%' || c == '-' || c == '.' || c == '_') return identifier(p);
    return nullptr;
  }

 private:
  Anyval* list_or_pair(const char*& p, int depth) {
    if (depth > VALUE_TEXT_MAX_NESTING) throw ParseFailure{};
    const char* q = p + 1;
    skip_space(q);
    Anyval* result = nullptr;
    if (std::strncmp(q, "%pair", 5) == 0 && is_space(q[5])) {
      q += 5;
      Anyval* first = required_item(q, depth);
      Anyval* second = required_item(q, depth);
      skip_space(q);
      if (*q != ')') throw ParseFailure{};
      ++q;
      result = value_of(aPair::mk(gc_, first, second));
    } else {
      Cons* head = nullptr;
      Cons* tail = nullptr;
      for (;;) {
        skip_space(q);
        if (*q == ')') break;
        Cons* cell = Cons::mk(gc_, required_item(q, depth), nullptr);
        if (tail == nullptr) {
          head = cell;
        } else {
          tail->_tl = cell;
        }
        tail = cell;
      }
      ++q;
      result = value_of(aList::mk(gc_, head, 0));
    }
    p = q;
    return result;
  }

  // An item inside a list or pair: the end of the text or a character that begins no item
  // makes the text malformed.
  Anyval* required_item(const char*& p, int depth) {
    Anyval* v = item(p, depth);
    if (v == nullptr) throw ParseFailure{};
    return v;
  }

  // A string up to the next double quote; a text that ends before it is malformed.
  Anyval* string(const char*& p) {
    const char* q = p + 1;
    std::string text;
    while (*q != '\0' && *q != '"') {
      if (*q != '\\') {
        text += *q++;
        continue;
      }
      ++q;
      text += escaped(q);
    }
    if (*q != '"') throw ParseFailure{};
    p = q + 1;
    // The value's text ends at its first NUL, as every text of the value model does.
    return value_of(aString::mk(gc_, text.c_str()));
  }

  // The character of an escape; q is behind the backslash and moves behind the escape. A
  // backslash at the end of the text stands for nothing.
  static std::string escaped(const char*& q) {
    const char c = *q;
    if (c == '\0') return {};
    ++q;
    switch (c) {
      case 'a': return "\a";
      case 'b': return "\b";
      case 'f': return "\f";
      case 'n': return "\n";
      case 'r': return "\r";
      case 't': return "\t";
      case 'v': return "\v";
      case 'x': {
        int code = 0;
        for (int k = 0; k < 2 && hex_value(*q) >= 0; ++k) code = code * 16 + hex_value(*q++);
        return std::string(1, static_cast<char>(code));
      }
      default:
        break;
    }
    if (!is_octal(c)) return std::string(1, c);
    int code = c - '0';
    for (int k = 1; k < 3 && is_octal(*q); ++k) code = code * 8 + (*q++ - '0');
    return std::string(1, static_cast<char>(code));
  }

  // The imaginary unit written right after a number's digits, where it ends no longer name:
  // "2i" is imaginary; "2 i" is 2 and the name i, "2in" 2 and the name in.
  static bool imaginary_suffix(const char* q) { return is_imaginary_unit(*q) && !is_name_char(q[1]); }

  // A real, imaginary or complex number; null, p unmoved, when no number is there. A part
  // beyond the double range ("1e999999") reads as the error value "overflow", as the
  // arithmetic answers, never as an infinity.
  Anyval* number(const char*& p) {
    const char* q = p;
    double first = 0;
    if (!read_real(q, first)) return nullptr;
    const char* end_of_first = q;
    if (imaginary_suffix(q)) {
      p = q + 1;
      return complex(0, first);
    }
    skip_space(q);
    if (*q == '+' || *q == '-') {
      const bool minus = *q == '-';
      const char* r = q + 1;
      double second = 0;
      if (read_real(r, second) && imaginary_suffix(r)) {
        p = r + 1;
        return complex(first, minus ? -second : second);
      }
    }
    p = end_of_first;
    return complex(first, 0);
  }

  Anyval* complex(double re, double im) {
    if (std::isinf(re) || std::isinf(im)) return value_of(mkError(gc_, keys::OVERFLOW, 0, 0));
    return value_of(make_number(gc_, re, im));
  }

  Anyval* identifier(const char*& p) {
    if (p[0] == '.' && p[1] == '.') {
      p += 2;
      return value_of(dotdot_sUnIdent);
    }
    std::string name(1, *p == '%' ? '-' : *p);
    const char* q = p + 1;
    while (is_name_char(*q)) name += *q++;
    p = q;
    return value_of(aIdentifier::mk(gc_, name.c_str(), error_tag_));
  }

  ItsAllocator* gc_;
  int error_tag_;
};

}  // namespace

Anyval* read_item(ItsAllocator* gc, const char*& cursor, int error_tag) {
  if (cursor == nullptr) return nullptr;
  const char* p = cursor;
  Anyval* v = Reader(gc, error_tag).item(p, 0);
  if (v != nullptr) cursor = p;
  return v;
}

}  // namespace parse_anyval_detail
