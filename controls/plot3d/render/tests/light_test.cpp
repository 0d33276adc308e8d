// Lights: the property view, OpenGL position order and the saved form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plot3d/light.h"

namespace plot3d {
namespace {

TEST(Light, ColoursRoundTripAndStoreOpaqueFloats) {
  Light l(2);
  EXPECT_EQ(l.id(), 0x4002);
  EXPECT_TRUE(l.set_specular_colour(0x00FF8040u));
  EXPECT_EQ(l.specular_colour(), 0x00FF8040u);
  EXPECT_FLOAT_EQ(l.specular[0], 64 / 255.0f);
  EXPECT_FLOAT_EQ(l.specular[1], 128 / 255.0f);
  EXPECT_FLOAT_EQ(l.specular[2], 1.0f);
  EXPECT_FLOAT_EQ(l.specular[3], 1.0f);
  EXPECT_FALSE(l.set_specular_colour(0x00FF8040u)) << "an equal colour changes nothing";
  EXPECT_FALSE(l.set_diffuse_colour(0)) << "a new light's colours read 0";
}

TEST(Light, PlotAxesMapOntoOpenGlOrderAndEnabledReadsOneOrZero) {
  Light l;
  l.set_pos_x(2);
  l.set_pos_y(3);
  l.set_pos_z(4);
  l.set_position_scale(1);
  EXPECT_EQ(l.position, (std::array<float, 4>{3, 4, 2, 1}));
  EXPECT_FALSE(l.set_pos_x(std::numeric_limits<float>::quiet_NaN())) << "an unordered comparison counts as equal";
  EXPECT_TRUE(l.set_enabled(0));
  EXPECT_TRUE(l.set_enabled(5));
  EXPECT_EQ(l.is_enabled(), 1);
  EXPECT_FALSE(l.set_enabled(1));
}

TEST(Light, SavedFormLoadsBackAndShortStreamsFail) {
  Light a(1);
  a.set_specular_colour(0x00102030u);
  a.set_diffuse_colour(0x00FFFFFFu);
  a.set_pos_x(-1.5f);
  a.set_pos_y(2);
  a.set_pos_z(8);
  a.set_position_scale(0);
  a.set_enabled(0);
  const auto bytes = a.save();
  ASSERT_EQ(bytes.size(), Light::kSavedSize);
  Light b(5);
  ASSERT_TRUE(b.load(bytes.data(), bytes.size()));
  EXPECT_EQ(b.save(), bytes);
  EXPECT_EQ(b.id(), 0x4001);
  EXPECT_EQ(b.is_enabled(), 0);
  Light c(3);
  EXPECT_FALSE(c.load(bytes.data(), bytes.size() - 1));
  EXPECT_EQ(c.id(), 0x4003) << "a short stream changes nothing";
}

}  // namespace
}  // namespace plot3d
