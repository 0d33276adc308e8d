// Points of three doubles: the vector operations of the polyhedron construction.
#pragma once

#include <cmath>

#include "polyhedra/uniform_polyhedron.h"

namespace polyhedra {

inline double dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Point scale(double k, const Point& a) { return {k * a[0], k * a[1], k * a[2]}; }
inline Point difference(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Point sum(const Point& a, const Point& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Point cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double length(const Point& a) { return std::sqrt(dot(a, a)); }
inline bool same_point(const Point& a, const Point& b, double eps) {
  return std::fabs(a[0] - b[0]) < eps && std::fabs(a[1] - b[1]) < eps && std::fabs(a[2] - b[2]) < eps;
}
// v rotated by theta about the unit axis a.
inline Point rotate_about_axis(const Point& v, const Point& a, double theta) {
  const Point along = scale(dot(v, a), a);
  return sum(sum(along, scale(std::cos(theta), difference(v, along))), scale(std::sin(theta), cross(a, v)));
}
// The pole of the face through a, b, c: its normal scaled so that pole . a = r; a unit normal
// when the face passes (nearly) through the centre.
inline Point face_pole(double r, const Point& a, const Point& b, const Point& c) {
  const Point n = cross(difference(b, a), difference(c, a));
  const double along = dot(n, a);
  if (std::fabs(along) >= 1e-6) return scale(r / along, n);
  return scale(1 / length(n), n);
}

}  // namespace polyhedra
