#include "line_scanner.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/c_locale.h"

void LineScanner::skip_space() {
  while (at_ < line_.size() && std::isspace(static_cast<unsigned char>(line_[at_]))) ++at_;
}

bool LineScanner::read_long(int64_t& out) {
  skip_space();
  size_t i = at_;
  bool negative = false;
  if (i < line_.size() && (line_[i] == '-' || line_[i] == '+')) negative = line_[i++] == '-';
  if (i >= line_.size() || !std::isdigit(static_cast<unsigned char>(line_[i]))) return false;
  constexpr int64_t kMost = INT64_MAX / 10 - 9;
  int64_t v = 0;
  for (; i < line_.size() && std::isdigit(static_cast<unsigned char>(line_[i])); ++i)
    v = v < kMost ? v * 10 + (line_[i] - '0') : INT64_MAX;
  out = negative ? -v : v;
  at_ = i;
  return true;
}

bool LineScanner::read_int(int32_t& out) {
  int64_t v = 0;
  if (!read_long(v)) return false;
  out = static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
  return true;
}

bool LineScanner::read_double(double& out) {
  skip_space();
  const std::string text(line_.substr(at_, 64));
  char* end = nullptr;
  const double v = ts::crt_strtod(text.c_str(), &end);
  if (end == text.c_str()) return false;
  out = v;
  at_ += static_cast<size_t>(end - text.c_str());
  return true;
}

bool LineScanner::read_chars(char* out, size_t width) {
  std::memset(out, 0, width + 1);
  skip_space();
  if (at_ >= line_.size()) return false;
  const std::string_view taken = line_.substr(at_, width);
  std::memcpy(out, taken.data(), taken.size());
  at_ += taken.size();
  return true;
}

bool LineScanner::read_word(char* out, size_t capacity) {
  skip_space();
  if (at_ >= line_.size() || capacity == 0) return false;
  size_t n = 0;
  while (at_ < line_.size() && !std::isspace(static_cast<unsigned char>(line_[at_]))) {
    if (n + 1 < capacity) out[n++] = line_[at_];
    ++at_;
  }
  out[n] = '\0';
  return true;
}

bool LineScanner::expect(char c) {
  if (at_ < line_.size() && line_[at_] == c) {
    ++at_;
    return true;
  }
  return false;
}

std::string_view LineScanner::rest() {
  skip_space();
  return line_.substr(at_);
}
