#include "valuehelpers/text_parsing.h"

#include <climits>
#include <cstring>

#include "platform/c_locale.h"

namespace {

// isspace in the C locale.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_unit(char c) { return c == 'i' || c == 'j'; }
bool is_break(char c) { return c == '\n' || c == '\r'; }

const char* skip_spaces(const char* p) {
  while (is_space(*p)) ++p;
  return p;
}

// After a line-break character at p: past the break (CR LF and LF CR are one break).
const char* past_break(const char* p) {
  const char other = *p == '\r' ? '\n' : '\r';
  ++p;
  return *p == other ? p + 1 : p;
}

// A number as strtod reads it at p: its end, or null when there is none.
const char* number_at(const char* p, double& value) {
  char* end = nullptr;
  value = ts::crt_strtod(p, &end);
  return end != nullptr && end != p ? end : nullptr;
}

// A run of digits as a non-negative int: its end, or null when there is none or it does not
// fit.
const char* digits_at(const char* p, int& value) {
  if (!is_digit(*p)) return nullptr;
  long long v = 0;
  for (; is_digit(*p); ++p) {
    v = v * 10 + (*p - '0');
    if (v > INT_MAX) return nullptr;
  }
  value = static_cast<int>(v);
  return p;
}

bool only_spaces_from(const char* p) { return *skip_spaces(p) == '\0'; }

}  // namespace

bool plain_numeric_text(const char* text) {
  if (text == nullptr) return false;
  for (; *text != '\0'; ++text)
    if (!((*text >= '0' && *text <= '9') || *text == ' ' || *text == '-' || *text == '.'))
      return false;
  return true;
}

void unquote_string(const std::string& source, std::string& target) {
  size_t first = 0;
  while (first < source.size() && is_space(source[first])) ++first;
  size_t last = source.size();
  while (last > first && is_space(source[last - 1])) --last;
  if (last - first >= 2 && source[first] == '"' && source[last - 1] == '"') {
    target = source.substr(first + 1, last - first - 2);
    return;
  }
  if (&target != &source) target = source;
}

const char* default_cell_text() { return "0"; }

int parse_tab_table(const char* text, TabTable* table, int& rows, int& cols, const char* (*default_cell)()) {
  if (text == nullptr) text = "";
  if (default_cell == nullptr) default_cell = default_cell_text;
  rows = 1;
  cols = 1;
  int tabs = 0;
  for (const char* p = text; *p != '\0';) {
    if (*p == '\t') {
      if (++tabs + 1 > cols) cols = tabs + 1;
      ++p;
    } else if (is_break(*p)) {
      p = past_break(p);
      tabs = 0;
      if (*p != '\0') ++rows;
    } else {
      ++p;
    }
  }
  const int length = static_cast<int>(std::strlen(text));
  if (table == nullptr) return length;

  table->resize(rows, cols);
  const std::string fallback = default_cell();
  const char* p = text;
  for (int row = 0; row < rows; ++row) {
    int col = 0;
    while (col < cols && *p != '\0') {
      const char* end = p;
      while (*end != '\0' && *end != '\t' && !is_break(*end)) ++end;
      const std::string cell(p, end);
      if (!table->set_cell(col * rows + row, cell.empty() ? fallback : cell)) break;  // p stays
      ++col;
      p = end;
      if (*p == '\t') {
        ++p;
        if (col == cols) break;
        continue;
      }
      if (is_break(*p)) p = past_break(p);
      break;
    }
    for (int rest = col; rest < cols; ++rest) table->set_cell(rest * rows + row, fallback);
  }
  return length;
}

int parse_real_prefix(const char* text, double& value) {
  if (text == nullptr) return 0;
  double v = 0;
  const char* end = number_at(text, v);
  if (end == nullptr) return 0;
  value = v;
  return static_cast<int>(end - text);
}

int parse_complex_prefix(const char* text, double& re, double& im) {
  if (text == nullptr) return 0;
  double first = 0;
  const char* q = number_at(text, first);
  if (q == nullptr) return 0;
  auto done = [&](double r, double i, const char* end) {
    re = r;
    im = i;
    return static_cast<int>(end - text);
  };
  // An imaginary number: 3i, 3*i.
  if (is_unit(*q)) return done(0, first, q + 1);
  if (*q == '*') return is_unit(q[1]) ? done(0, first, q + 2) : 0;
  const char* r = skip_spaces(q);
  if (*r != '+' && *r != '-') return done(first, 0, q);
  double sign = *r == '-' ? -1 : 1;
  r = skip_spaces(r + 1);
  if (*r == '+' || *r == '-') {  // a further sign, directly before its number
    if (*r == '-') sign = -sign;
    ++r;
  }
  if (is_unit(*r)) return done(first, sign, r + 1);
  if (!is_digit(*r) && *r != '.') return done(first, 0, q);
  double second = 0;
  const char* e = number_at(r, second);
  if (e == nullptr) return done(first, 0, q);
  if (is_unit(*e)) return done(first, sign * second, e + 1);
  if (*e == '*') return is_unit(e[1]) ? done(first, sign * second, e + 2) : 0;
  if (*e == '\0') return 0;
  if (is_space(*e)) {
    const char* after = skip_spaces(e);
    if (*after == '\0' || is_unit(*after)) return 0;
  }
  return done(first, 0, r);
}

int parse_fraction_prefix(const char* text, int& whole, int& numerator, int& denominator) {
  if (text == nullptr) return 0;
  const char* p = skip_spaces(text);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int first = 0;
  const char* e = digits_at(p, first);
  if (e == nullptr) return 0;
  int w = 0, n = 0, d = 0;
  const char* end = e;
  const char* s = skip_spaces(e);
  if (*s == '/') {
    int den = 0;
    if (const char* de = digits_at(skip_spaces(s + 1), den)) {
      n = first;
      d = den;
      end = de;
    } else {
      w = first;
    }
  } else {
    w = first;
    int num = 0;
    // A numerator counts only with its denominator.
    if (const char* ne = digits_at(s, num)) {
      const char* slash = skip_spaces(ne);
      int den = 0;
      if (*slash == '/') {
        if (const char* de = digits_at(skip_spaces(slash + 1), den)) {
          n = num;
          d = den;
          end = de;
        }
      }
    }
  }
  whole = negative ? -w : w;
  numerator = negative ? -n : n;
  denominator = d;
  return static_cast<int>(end - text);
}

int classify_number_text(const std::string& text, int mask, double value[2]) {
  const char* s = text.c_str();
  if (text.empty() || std::strlen(s) != text.size()) return NUMBER_TEXT_NONE;
  if (mask & NUMBER_TEXT_REAL) {
    double v = 0;
    const int n = parse_real_prefix(s, v);
    if (n > 0 && only_spaces_from(s + n)) {
      value[0] = v;
      return NUMBER_TEXT_REAL;
    }
  }
  if (mask & NUMBER_TEXT_COMPLEX) {
    double re = 0, im = 0;
    const int n = parse_complex_prefix(s, re, im);
    if (n > 0 && only_spaces_from(s + n)) {
      value[0] = re;
      value[1] = im;
      return NUMBER_TEXT_COMPLEX;
    }
  }
  if (mask & NUMBER_TEXT_FRACTION) {
    int whole = 0, numerator = 0, denominator = 0;
    const int n = parse_fraction_prefix(s, whole, numerator, denominator);
    if (n > 0 && only_spaces_from(s + n)) {
      const double fraction = denominator != 0 ? static_cast<double>(numerator) / denominator : 0.0;
      value[0] = whole + fraction;
      return whole != 0 ? NUMBER_TEXT_MIXED : NUMBER_TEXT_FRACTION;
    }
  }
  return NUMBER_TEXT_NONE;
}
