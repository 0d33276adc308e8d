// Small vector helpers of the mesh drawing.
#pragma once

#include <GL/gl.h>

#include <cmath>

#include "plot3d/plot_model.h"

namespace plot3d::vec {


inline Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 mul(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float length(Vec3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
inline bool is_zero(Vec3 a) { return a.x == 0 && a.y == 0 && a.z == 0; }
inline Vec3 unit_or_up(Vec3 a) {
  const float l = length(a);
  return l > 0 ? mul(a, 1 / l) : Vec3{0, 0, 1};
}
// Two positions coincide when they lie within 0.05% of their lengths (0.001 at the origin).
inline bool coincide(Vec3 a, Vec3 b) {
  const float d = length(sub(a, b));
  if (is_zero(a) || is_zero(b)) return d <= 0.001f;
  return 0.0005f * (length(a) + length(b)) >= d;
}
inline void vertex(Vec3 v) { glVertex3f(v.x, v.y, v.z); }

}  // namespace plot3d::vec
