// Vector-field arrow geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "plot3d/vector_field.h"

namespace plot3d {
namespace {

TEST(VectorField, DirectionsOfArrows) {
  struct Case {
    Vec3 v;
    double azimuth_deg, polar_deg, length;
  } cases[] = {
      {{0, 0, 1}, 0, 90, 1},
      {{1, 0, 0}, 90, 90, 1},
      {{0, 0, -2}, 180, 90, 2},
      {{-1, 0, 0}, 270, 90, 1},
      {{0, 3, 0}, 0, 0, 3},
      {{0, 0, 0}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(vector_azimuth(c.v) * 180 / M_PI, c.azimuth_deg, 1e-9) << c.v.x << "," << c.v.y << "," << c.v.z;
    EXPECT_NEAR(vector_polar_angle(c.v) * 180 / M_PI, c.polar_deg, 1e-9);
    EXPECT_NEAR(vector_length(c.v), c.length, 1e-12);
  }
  const ArrowShape s = arrow_shape(0.5f);
  EXPECT_FLOAT_EQ(s.tip, 0.5f);
  EXPECT_FLOAT_EQ(s.barbX, 0.08f);
  EXPECT_FLOAT_EQ(s.barbY, 0.25f);
}

}  // namespace
}  // namespace plot3d
