#include "plot3d/nice_scale.h"

#include <cmath>

namespace plot3d {

double nice_number(double x, bool round) {
  double e = 0, p = 1;
  if (x > 0) {
    e = std::floor(std::log10(x));
    p = std::pow(10.0, e);
  }
  const double f = x / p;
  double nf;
  if (round) {
    nf = f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10;
  } else {
    nf = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
  }
  return nf * p;
}

NiceScale nice_scale(double lo, double hi, int wanted) {
  if (wanted == 0) wanted = 5;
  if (wanted < 2) wanted = 2;
  NiceScale s;
  if (lo == hi) {
    s.lower = s.upper = lo;
    return s;
  }
  const double range = nice_number(hi - lo, false);
  s.step = nice_number(range / (wanted - 1), true);
  s.lower = std::floor(lo / s.step) * s.step;
  s.upper = std::ceil(hi / s.step) * s.step;
  s.marks = static_cast<int>(std::lround((s.upper - s.lower) / s.step)) + 1;
  return s;
}

}  // namespace plot3d
