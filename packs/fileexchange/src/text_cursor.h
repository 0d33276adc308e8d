// A read position in a text that a NUL follows (a std::string, or a run of lines of one), with the scanf-like steps
// the data-file readers share.
#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <string>
#include <string_view>

#include "platform/c_locale.h"
#include "values/embedded.h"

namespace fileexchange {

class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : p_(text.data()), end_(p_ + text.size()) {}

  bool at_end() const { return p_ >= end_; }
  size_t left() const { return static_cast<size_t>(end_ - p_); }
  char peek(size_t ahead = 0) const { return ahead < left() ? p_[ahead] : '\0'; }
  void advance() { ++p_; }
  char take() { return *p_++; }

  void skip_line() {
    while (!at_end() && take() != '\n') {
    }
  }
  void skip_space() {
    while (!at_end() && std::isspace(static_cast<unsigned char>(*p_))) ++p_;
  }
  // Up to the next white space, which stays.
  void skip_token() {
    while (!at_end() && !std::isspace(static_cast<unsigned char>(*p_))) ++p_;
  }
  // Characters at or below the blank, and "//" comments to the end of their line.
  void skip_blanks_and_comments() {
    while (!at_end()) {
      if (static_cast<unsigned char>(*p_) <= ' ') {
        ++p_;
      } else if (*p_ == '/' && peek(1) == '/') {
        skip_line();
      } else {
        return;
      }
    }
  }
  // The literal text at the position (after white space for a word); consumed on a match.
  bool literal(const char* text) {
    const size_t n = std::strlen(text);
    if (left() < n || std::memcmp(p_, text, n) != 0) return false;
    p_ += n;
    return true;
  }
  // A number as "%lf" reads it (white space first); NaNs become the default quiet NaN.
  bool read_double(double& out) {
    if (read_plain_decimal(out)) return true;
    char* stop = nullptr;
    const double x = ts::crt_strtod(p_, &stop);
    if (stop == p_ || stop > end_) return false;
    p_ = stop;
    out = canonical_outside_double(x);
    return true;
  }
  // A 32-bit integer as "%d" reads it.
  bool read_int(int32_t& out) {
    skip_space();
    const char* q = p_;
    bool negative = false;
    if (q < end_ && (*q == '-' || *q == '+')) negative = *q++ == '-';
    if (q >= end_ || !std::isdigit(static_cast<unsigned char>(*q))) return false;
    int64_t v = 0;
    while (q < end_ && std::isdigit(static_cast<unsigned char>(*q))) {
      v = v * 10 + (*q++ - '0');
      if (v > INT32_MAX) return false;
    }
    out = static_cast<int32_t>(negative ? -v : v);
    p_ = q;
    return true;
  }

 private:
  // The common plain decimal form ("-12.5e3"), read as strtod reads it but without its cost;
  // false, having read nothing, for every other form (white space first, '+', hexadecimal,
  // infinities and NaNs, numbers out of range), which strtod then reads.
  bool read_plain_decimal(double& out) {
    const char* digits = p_ < end_ && *p_ == '-' ? p_ + 1 : p_;
    if (digits >= end_ || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.'))
      return false;
    double x = 0;
    const auto [stop, error] = std::from_chars(p_, end_, x);
    if (error != std::errc{} || (stop < end_ && (*stop == 'x' || *stop == 'X'))) return false;
    p_ = stop;
    out = x;
    return true;
  }

  const char* p_;
  const char* end_;
};

}  // namespace fileexchange
