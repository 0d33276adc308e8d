// The axes box in the scene: drawn around the models when the scene settings carry one, with its
// axes taking the scene's data ranges.
#include <gtest/gtest.h>

#include <cmath>

#include "plot3d/scene_render.h"

namespace plot3d {
namespace {

int count_box_red(const RgbaImage& image) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.at(x, y);
      n += p[0] > 200 && p[1] < 60 && p[2] < 60;
    }
  return n;
}

TEST(SceneBox, BoxEdgesAndAxesAroundTheSurface) {
  ModelSet models;
  std::vector<double> z(20 * 20);
  for (size_t k = 0; k < z.size(); ++k) z[k] = std::sin(0.3 * static_cast<double>(k % 20));
  int counter = 0;
  ASSERT_TRUE(models.build_height_grid(Plane{z.data(), 0}, 20, 20, &counter));
  PlotView view;
  SceneSettings settings;
  RgbaImage plain;
  ASSERT_TRUE(render_scene(models, 1, view, settings, 200, 160, plain));

  AxesBox box;
  box.show_box = true;
  box.box_colour = 0x0000FF;  // red
  settings.axes_box = &box;
  RgbaImage boxed;
  ASSERT_TRUE(render_scene(models, 1, view, settings, 200, 160, boxed));
  EXPECT_GT(count_box_red(boxed), count_box_red(plain) + 100);
  // The axes took the scene's ranges: the height axis spans the surface's values.
  EXPECT_NEAR(box.z_axis.data_min, -1, 0.01);
  EXPECT_NEAR(box.z_axis.data_max, 1, 0.01);
  EXPECT_GE(box.z_axis.tick_count, 2);
  EXPECT_EQ(box.z_axis.edge, 8);  // corner style
}

}  // namespace
}  // namespace plot3d
