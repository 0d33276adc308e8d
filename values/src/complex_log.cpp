// The logarithm of a complex modulus near 1, from an exact sum of the squares.
#include <cmath>

#include "values/complex_helpers.h"

namespace {

// s + e = a + b exactly (round to nearest, no overflow).
void two_sum(double a, double b, double& s, double& e) {
  s = a + b;
  const double bb = s - a;
  e = (a - (s - bb)) + (b - bb);
}

// Adds b to the nonoverlapping expansion e[0 .. n) (smallest first) without error; gives the
// new length. Zero components are dropped.
int grow_expansion(double* e, int n, double b) {
  double q = b;
  int k = 0;
  for (int i = 0; i < n; ++i) {
    double s = 0;
    double h = 0;
    two_sum(q, e[i], s, h);
    if (h != 0) e[k++] = h;
    q = s;
  }
  if (q != 0) e[k++] = q;
  return k;
}

}  // namespace

long double x2y2m1(double x, double y) {
  const long double lx = x;
  const long double ly = y;
  // Beyond 2 the sum is at least 3: nothing cancels, and the squares may leave the double
  // range, not the extended one.
  if (std::fabs(x) > 2 || std::fabs(y) > 2) return lx * lx + ly * ly - 1;
  // x^2 = px + ex and y^2 = py + ey exactly (barring underflow of the low parts, which
  // only matters where the sum is below the double range anyway).
  const double px = x * x;
  const double ex = std::fma(x, x, -px);
  const double py = y * y;
  const double ey = std::fma(y, y, -py);
  const double terms[] = {-1.0, px, py, ex, ey};
  double e[8];
  int n = 0;
  for (double t : terms) n = grow_expansion(e, n, t);
  // The components do not overlap: summing them smallest first rounds only at the end.
  long double sum = 0;
  for (int i = 0; i < n; ++i) sum += e[i];
  return sum;
}

long double log_modulus(double x, double y) {
  const long double lx = x;
  const long double ly = y;
  // Extended precision holds the square of any double.
  const long double square = lx * lx + ly * ly;
  if (square > 0.5L && square < 2.0L) return std::log1p(x2y2m1(x, y)) / 2;
  return std::log(square) / 2;
}
