// Rounds a range to steps of 1, 2 or 5 times a power of ten and counts the marks inside it.
#pragma once

namespace plot3d {

struct NiceScale {
  double lower = 0;
  double upper = 0;
  double step = 1;
  int marks = 1;
};

// `wanted` marks between lo and hi (5 when 0 is given).
NiceScale nice_scale(double lo, double hi, int wanted);
// x rounded to 1, 2, 5 or 10 times a power of ten (nearest with `round`, else the next above).
double nice_number(double x, bool round);

}  // namespace plot3d
