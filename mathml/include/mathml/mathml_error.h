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

}  // namespace mathml
