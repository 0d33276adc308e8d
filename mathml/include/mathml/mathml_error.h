// The failure of a MathML conversion: a plain message text that the components report.
#pragma once

#include <stdexcept>

namespace mathml {

class MathMLError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Deepest value nesting the translators and writers follow before they fail.
inline constexpr int MAX_NESTING = 1000;

// Counts one level of nesting for its lifetime; fails past MAX_NESTING.
class NestingGuard {
 public:
  explicit NestingGuard(int& depth) : depth_(depth) {
    if (++depth_ > MAX_NESTING) {
      --depth_;
      throw MathMLError("value nested too deeply");
    }
  }
  ~NestingGuard() { --depth_; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  int& depth_;
};

}  // namespace mathml
