// The rows of polyroots_reference.inc, made by make_polyroots_reference.py.
#pragma once

namespace roots_reference {

struct PolyCoefficient {
  const char* polynomial;
  double re, im;  // constant first
};
struct PolyRoot {
  const char* polynomial;
  long double re, im;
  double condition;  // relative: sum |a_j| |r|^j / (|r| |p'(r)|)
};

#include "polyroots_reference.inc"

}  // namespace roots_reference
