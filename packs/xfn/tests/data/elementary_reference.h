// The rows of elementary_reference.inc, made by make_elementary_reference.py.
#pragma once

namespace xfn_reference {

struct ElementaryCase {
  const char* function;  // a built-in's name, "root N" (N-th root) or "pow N" (power N)
  double x, y;
  long double re, im;
};

#include "elementary_reference.inc"

}  // namespace xfn_reference
