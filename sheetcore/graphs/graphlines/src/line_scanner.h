// A reader of one text line in the manner of the line formats: numbers separated by white
// space, fixed-width character fields and words, each bounded by the line and its target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class LineScanner {
 public:
  explicit LineScanner(std::string_view line) : line_(line) {}

  // A decimal integer after white space (as "%d"); false, consuming nothing useful, when there
  // is none. Values beyond 32 bits are cut to the nearest bound.
  bool read_int(int32_t& out);
  // The same for 64 bits.
  bool read_long(int64_t& out);
  // A real after white space (as "%Lg"); false when there is none.
  bool read_double(double& out);
  // After white space, the next `width` characters or fewer at the end of the line (as
  // "%<width>c"); the target holds at least width + 1 bytes and is zero-filled first. False
  // when nothing was left.
  bool read_chars(char* out, size_t width);
  // After white space, a word up to the next white space (as "%s"), at most `capacity` - 1
  // characters, terminated. False when nothing was left.
  bool read_word(char* out, size_t capacity);
  // The character c, and nothing skipped before it.
  bool expect(char c);
  // The rest of the line after white space.
  std::string_view rest();

 private:
  void skip_space();
  std::string_view line_;
  size_t at_ = 0;
};

// Reads integer fields in order until one fails; the number read.
template <typename... Ints>
int scan_ints(LineScanner& s, Ints&... fields) {
  int n = 0;
  bool ok = true;
  ((ok = ok && s.read_int(fields), n += ok ? 1 : 0), ...);
  return n;
}
