#include "machine_constants.h"

#include <algorithm>
#include <cmath>

namespace bessel {

namespace {

constexpr double kD1mach[5] = {2.23e-308, 1.79e+308, 1.111e-16, 2.222e-16, 0.3010299956639812};
constexpr int kI1mach[16] = {5, 6, 6, 6, 32, 4, 2, 31, 2147483647, 2, 24, -126, 127, 53, -1022, 1023};

// The error format of I1MACH: "(" 0x02 text 0x02 ")".
constexpr const char* kI1machBounds = "(\x02" "1ERROR    1 IN I1MACH - I OUT OF BOUNDS\x02)";

}  // namespace

double D1MACH(const int& i) { return i >= 1 && i <= 5 ? kD1mach[i - 1] : 0.0; }

int I1MACH(const int& i) {
  if (i < 1 || i > 16) throw kI1machBounds;
  return kI1mach[i - 1];
}

Tolerances tolerances() {
  Tolerances t{};
  t.tol = std::max(D1MACH(4), 1.0e-18);
  const int k = std::min(std::abs(I1MACH(15)), std::abs(I1MACH(16)));
  const double r1m5 = D1MACH(5);
  t.elim = 2.303 * (k * r1m5 - 3.0);
  const double aa = r1m5 * (I1MACH(14) - 1);
  t.dig = std::min(aa, 18.0);
  t.alim = t.elim + std::max(-2.303 * aa, -41.45);
  t.rl = 1.2 * t.dig + 3.0;
  t.fnul = 10.0 + 6.0 * (t.dig - 3.0);
  // The integer limit converts exactly (no single-precision step).
  t.range = std::min(0.5 / t.tol, static_cast<double>(I1MACH(9)) * 0.5);
  t.precision = std::sqrt(t.range);
  t.airy_range = std::pow(t.range, 2.0 / 3.0);
  t.airy_precision = std::sqrt(t.airy_range);
  t.ufl = 1.0e3 * D1MACH(1);
  return t;
}

}  // namespace bessel
