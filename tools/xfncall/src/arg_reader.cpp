// A deliberately small reader for the tool's command line; not the engine's value reader.
#include "arg_reader.h"

#include <charconv>
#include <cmath>
#include <string>

#include "escapes.h"
#include "value_make.h"
#include "values/embedded.h"

namespace xfncall {
namespace {

constexpr std::string_view kMatrixWord = "-mkMatrix";
constexpr int kMaxDepth = 64;
constexpr double kMaxDimension = 1e6;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool ends_token(char c) { return is_space(c) || c == '(' || c == ')' || c == '"'; }

class Reader {
 public:
  Reader(ItsAllocator* gc, std::string_view text) : gc_(gc), text_(text) {}

  Anyval* whole() {
    Anyval* v = value(0);
    skip_spaces();
    if (pos_ < text_.size()) fail("unexpected text after the value");
    return v;
  }

 private:
  [[noreturn]] void fail(const std::string& why) const {
    throw ArgTextError(why + " at offset " + std::to_string(pos_));
  }

  void skip_spaces() {
    while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
  }

  bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

  Anyval* value(int depth) {
    skip_spaces();
    if (pos_ >= text_.size()) fail("a value is missing");
    if (at('"')) return string_value();
    if (at('(')) {
      if (depth >= kMaxDepth) fail("lists nested too deeply");
      return list_or_matrix(depth + 1);
    }
    if (at(')')) fail("unexpected )");
    return number_value();
  }

  std::string_view token() {
    const size_t start = pos_;
    while (pos_ < text_.size() && !ends_token(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  Anyval* string_value() {
    ++pos_;  // opening quote
    std::string s;
    for (;;) {
      if (pos_ >= text_.size()) fail("unterminated string");
      const char c = text_[pos_++];
      if (c == '"') break;
      if (c != '\\') {
        s += c;
        continue;
      }
      if (pos_ >= text_.size()) fail("unterminated string");
      const char e = text_[pos_];
      if (e == 'x') {  // \xHH, as the printer writes control bytes
        s += hex_escape();
        continue;
      }
      const size_t k = kEscapeLetters.find(e);
      if (k == std::string_view::npos) fail(std::string("unknown escape \\") + e);
      s += kEscapedChars[k];
      ++pos_;
    }
    return make_string(gc_, s);
  }

  // The byte of "xHH" at the cursor, which moves past it; NUL is refused.
  char hex_escape() {
    const auto digit = [](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    const int high = pos_ + 1 < text_.size() ? digit(text_[pos_ + 1]) : -1;
    const int low = pos_ + 2 < text_.size() ? digit(text_[pos_ + 2]) : -1;
    if (high < 0 || low < 0) fail("\\x needs two hex digits");
    if (high == 0 && low == 0) fail("\\x00 in a string");
    pos_ += 3;
    return static_cast<char>(high * 16 + low);
  }

  Anyval* number_value() {
    const size_t start = pos_;
    const std::string_view t = token();
    double re = 0, im = 0;
    if (t.empty() || !parse_number(t, re, im)) {
      pos_ = start;
      fail("not a value: \"" + std::string(t.empty() ? text_.substr(pos_, 1) : t) + "\"");
    }
    return make_number(gc_, re, im);
  }

  // One double at the start of s (a leading '+' allowed); advances s.
  static bool parse_double(std::string_view& s, double& out) {
    size_t skip = !s.empty() && s.front() == '+' ? 1 : 0;
    if (skip && s.size() > 1 && s[1] == '-') return false;
    const char* begin = s.data() + skip;
    const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), out);
    if (ec != std::errc()) return false;  // out-of-range texts too
    out = canonical_outside_double(out);
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    return true;
  }

  // x, xi, x+yi or x-yi.
  static bool parse_number(std::string_view s, double& re, double& im) {
    double x = 0;
    if (!parse_double(s, x)) return false;
    if (s.empty()) {
      re = x;
      return true;
    }
    if (s == "i") {
      im = x;
      return true;
    }
    if (s.front() != '+' && s.front() != '-') return false;
    double y = 0;
    if (!parse_double(s, y) || s != "i") return false;
    re = x;
    im = y;
    return true;
  }

  Anyval* list_or_matrix(int depth) {
    ++pos_;  // (
    skip_spaces();
    const size_t start = pos_;
    if (token() == kMatrixWord) return matrix(depth);
    pos_ = start;
    Values items;
    for (;;) {
      skip_spaces();
      if (at(')')) break;
      if (pos_ >= text_.size()) fail("missing )");
      items.push_back(value(depth));
    }
    ++pos_;
    return make_list(gc_, items);
  }

  int32_t dimension(int depth, const char* what) {
    const size_t start = pos_;
    const Anyval* v = value(depth);
    const double n = v->type == Num ? as<sComplex>(v)->data.rp : 0;
    if (v->type != Num || as<sComplex>(v)->data.ip != 0 || !(n >= 1 && n <= kMaxDimension) ||
        std::floor(n) != n) {
      pos_ = start;
      fail(std::string("a matrix's ") + what + " count must be a whole number from 1 to 1000000");
    }
    return static_cast<int32_t>(n);
  }

  Anyval* matrix(int depth) {
    const int32_t rows = dimension(depth, "row");
    const int32_t cols = dimension(depth, "column");
    Values elements;
    for (;;) {
      skip_spaces();
      if (at(')')) break;
      if (pos_ >= text_.size()) fail("missing )");
      if (elements.size() == static_cast<size_t>(rows) * cols) fail("too many matrix elements");
      elements.push_back(value(depth));
    }
    if (elements.size() != static_cast<size_t>(rows) * cols) fail("too few matrix elements");
    ++pos_;
    return make_matrix(gc_, rows, cols, elements);
  }

  ItsAllocator* gc_;
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

Anyval* read_arg(ItsAllocator* gc, std::string_view text) { return Reader(gc, text).whole(); }

}  // namespace xfncall
