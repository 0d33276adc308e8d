#include "arg_reader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "value_make.h"
#include "values/embedded.h"
#include "valueops/parse_anyval.h"

namespace xfncall {
namespace {

constexpr std::string_view kMatrixWord = "-mkMatrix";
// The printer shows deeper values as "...", which would not read back.
constexpr int kMaxDepth = 64;
constexpr double kMaxDimension = 1e6;

[[noreturn]] void fail(const std::string& why) { throw ArgTextError(why); }

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view name_of(const Anyval* v) {
  const sString* name = as<sIdentifier>(v)->_name;
  return name != nullptr && name->data.val != nullptr ? name->data.val : "";
}

bool is_word(const Anyval* v, std::string_view word) {
  return v != nullptr && !is_pseudo_pointer(v) && v->type == Id && name_of(v) == word;
}

// Numbers with a part that is not finite ("Inf", "-NaN", "NaN+1i", "1-Infi" as the printer
// writes them, or in lower case), which the value reader does not know: it would even read
// "1 inf" as 1i and a name. Each is replaced by a placeholder name before reading and read back from the table.
constexpr std::string_view kPlaceholder = "_xfncall_number_";

struct NonFinite {
  std::string text;                          // the text with the placeholders
  std::vector<std::pair<double, double>> numbers;  // placeholder k's value
};

bool ends_token(std::string_view s, size_t i) {
  return i >= s.size() || is_space(s[i]) || s[i] == '(' || s[i] == ')';
}

// One real part at s[i]: [sign] (inf | Inf | nan | NaN | digits [. digits] [e [sign] digits]);
// its end, or npos. `word` is set for the words.
size_t real_part(std::string_view s, size_t i, double& x, bool& word) {
  const bool negative = i < s.size() && s[i] == '-';
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  const std::string_view rest = s.substr(std::min(i, s.size()));
  const bool infinite = rest.starts_with("inf") || rest.starts_with("Inf");
  word = infinite || rest.starts_with("nan") || rest.starts_with("NaN");
  if (word) {
    x = infinite ? std::numeric_limits<double>::infinity()
                 : std::numeric_limits<double>::quiet_NaN();
    x = negative ? -x : x;
    return i + 3;
  }
  if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest[0])) || rest[0] == '.'))
    return std::string_view::npos;
  double magnitude = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude,
                                         std::chars_format::general);
  if (ec != std::errc{}) return std::string_view::npos;
  x = negative ? -magnitude : magnitude;
  return i + static_cast<size_t>(end - rest.data());
}

// The number written from s[i] to the end of its token when one of its parts is inf or nan.
bool non_finite_number(std::string_view s, size_t i, size_t& end, double& re, double& im) {
  double first = 0, second = 0;
  bool first_word = false, second_word = false;
  size_t k = real_part(s, i, first, first_word);
  if (k == std::string_view::npos) return false;
  if (ends_token(s, k)) {
    re = first, im = 0, end = k;
    return first_word;
  }
  if (s[k] == 'i' && ends_token(s, k + 1)) {
    re = 0, im = first, end = k + 1;
    return first_word;
  }
  if (s[k] != '+' && s[k] != '-') return false;
  k = real_part(s, k, second, second_word);
  if (k == std::string_view::npos || k >= s.size() || s[k] != 'i' || !ends_token(s, k + 1))
    return false;
  re = first, im = second, end = k + 1;
  return first_word || second_word;
}

NonFinite replace_non_finite(std::string_view s) {
  if (s.find(kPlaceholder) != std::string_view::npos)
    fail("not a value: " + std::string(kPlaceholder));
  NonFinite out;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '"') {  // a string, escapes and all
      size_t k = i + 1;
      while (k < s.size() && s[k] != '"') k += s[k] == '\\' ? 2 : 1;
      k = std::min(k + 1, s.size());
      out.text.append(s.substr(i, k - i));
      i = k;
      continue;
    }
    const bool token_start = i == 0 || is_space(s[i - 1]) || s[i - 1] == '(' || s[i - 1] == ')';
    size_t end = 0;
    double re = 0, im = 0;
    if (token_start && non_finite_number(s, i, end, re, im)) {
      out.text += kPlaceholder;
      out.text += std::to_string(out.numbers.size());
      out.numbers.emplace_back(re, im);
      i = end;
      continue;
    }
    out.text += c;
    ++i;
  }
  return out;
}

// Turns the reader's tree into the tool's values.
class Converter {
 public:
  Converter(ItsAllocator* gc, const std::vector<std::pair<double, double>>& numbers)
      : gc_(gc), numbers_(numbers) {}

  Anyval* value(Anyval* v, int depth) {
    if (is_pseudo_pointer(v)) fail("not a value of the argument syntax");
    switch (v->type) {
      case Num: {
        const sComplex* z = as<sComplex>(v);
        if (!std::isfinite(z->data.rp) || !std::isfinite(z->data.ip))
          fail("number out of range");
        return v;
      }
      case Str:
        return v;
      case List:
        if (depth >= kMaxDepth) fail("lists nested too deeply");
        return list(as<sList>(v), depth + 1);
      case Id: {
        const std::string_view name = name_of(v);
        size_t k = 0;
        if (name.starts_with(kPlaceholder)) {
          const std::string_view digits = name.substr(kPlaceholder.size());
          const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
          if (ec == std::errc{} && end == digits.data() + digits.size() && k < numbers_.size())
            return make_number(gc_, canonical_outside_double(numbers_[k].first),
                               canonical_outside_double(numbers_[k].second));
        }
        fail("not a value: " + std::string(name));
      }
      default:
        fail("not a value of the argument syntax");
    }
  }

 private:
  Anyval* list(sList* l, int depth) {
    sCons* cells = l->_list;
    if (cells != nullptr && is_word(static_cast<Anyval*>(cells->_hd), kMatrixWord))
      return matrix(cells->_tl, depth);
    // The reader's cells are new: each element is replaced in place.
    for (sCons* c = cells; c != nullptr; c = c->_tl)
      c->_hd = value(static_cast<Anyval*>(c->_hd), depth);
    return reinterpret_cast<Anyval*>(l);
  }

  static int32_t dimension(const sCons* cell, const char* what) {
    const Anyval* v = cell != nullptr ? static_cast<const Anyval*>(cell->_hd) : nullptr;
    const bool number = v != nullptr && !is_pseudo_pointer(v) && v->type == Num;
    const double n = number ? as<sComplex>(v)->data.rp : 0;
    if (!number || as<sComplex>(v)->data.ip != 0 || !(n >= 1 && n <= kMaxDimension) ||
        std::floor(n) != n)
      fail(std::string("a matrix's ") + what + " count must be a whole number from 1 to 1000000");
    return static_cast<int32_t>(n);
  }

  Anyval* matrix(sCons* cells, int depth) {
    const int32_t rows = dimension(cells, "row");
    cells = cells->_tl;
    const int32_t cols = dimension(cells, "column");
    const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(cols);
    Values elements;
    for (sCons* c = cells->_tl; c != nullptr; c = c->_tl) {
      if (elements.size() == count) fail("too many matrix elements");
      elements.push_back(value(static_cast<Anyval*>(c->_hd), depth));
    }
    if (elements.size() != count) fail("too few matrix elements");
    return make_matrix(gc_, rows, cols, elements);
  }

  ItsAllocator* gc_;
  const std::vector<std::pair<double, double>>& numbers_;
};

}  // namespace

Anyval* read_arg(ItsAllocator* gc, std::string_view text) {
  if (text.find('\0') != std::string_view::npos) fail("a NUL byte in the text");
  NonFinite replaced = replace_non_finite(text);
  std::string& copy = replaced.text;
  char* cursor = copy.data();
  Anyval* v = parseAnyval(gc, cursor);
  if (v == nullptr) {
    while (is_space(*cursor)) ++cursor;
    fail(*cursor == '\0' ? "a value is missing" : "not a value text");
  }
  while (is_space(*cursor)) ++cursor;
  if (*cursor != '\0')
    fail("unexpected text after the value at offset " + std::to_string(cursor - copy.data()));
  return Converter(gc, replaced.numbers).value(v, 0);
}

}  // namespace xfncall
