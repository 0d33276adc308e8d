// The rows of the special functions' reference tables (specialfns_values.inc, made by
// make_specialfns_reference.py), shared by the pack's accuracy tests and its benchmark.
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

#include "testsupport/reference/specialfns_values.inc"

}  // namespace specialfns_reference
