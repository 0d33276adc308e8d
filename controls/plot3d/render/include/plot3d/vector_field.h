// The geometry of vector-field arrows: each grid vector becomes an arrow along +y rotated by
// its polar angle about x and its azimuth about y, scaled by the field's longest vector.
#pragma once

#include "plot3d/plot_model.h"

namespace plot3d {

// atan2(x, z) in radians, 0 to 2 pi.
double vector_azimuth(Vec3 v);
// acos(y / length) in radians, 0 for the zero vector.
double vector_polar_angle(Vec3 v);
double vector_length(Vec3 v);
// The points an arrow of `length` along +y is drawn through: shaft (0, 0) to (0, L), barbs
// from the tip to (+-0.16 L, 0.5 L); in the x-y plane.
struct ArrowShape {
  float tip;
  float barbX;
  float barbY;
};
inline ArrowShape arrow_shape(float length) { return {length, 0.16f * length, 0.5f * length}; }

}  // namespace plot3d
