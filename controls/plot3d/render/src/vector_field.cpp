#include "plot3d/vector_field.h"

#include <cmath>

namespace plot3d {

double vector_length(Vec3 v) { return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z); }

double vector_azimuth(Vec3 v) {
  double a = std::atan2(double(v.x), double(v.z));
  if (a < 0) a += 2 * M_PI;
  return a;
}

double vector_polar_angle(Vec3 v) {
  const double l = vector_length(v);
  return l == 0 ? 0.0 : std::acos(double(v.y) / l);
}

}  // namespace plot3d
