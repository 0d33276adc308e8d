// The rows of the reference tables (reference_values.inc, made by make_reference.py).
#pragma once

namespace specialfns_reference {

struct GammaCase {
  double x, y;
  long double re, im;
};
struct RealCase {
  double x;
  long double value;
};
struct PairCase {
  double a, x;
  long double value;
};
struct TripleCase {
  double p, q, r;
  long double value;
};
struct QuadCase {
  double a, b, c, x;
  long double value;
};
struct KelvinCase {
  int n;
  double x;
  long double ber, bei;
};
struct SphericalCase {
  int n;
  double x;
  long double value;
};
struct AiryCase {
  double x;
  long double ai, bi;
};

#include "reference_values.inc"

}  // namespace specialfns_reference
