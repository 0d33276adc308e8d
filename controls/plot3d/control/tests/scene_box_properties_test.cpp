// The plot's stored box properties reach the box drawn around its models: the box edges, the
// axes style, an axis's colour and title and a plane's fill, each seen in the rendered picture.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "plot3d/plot_state.h"
#include "plot3d/plot_box.h"

namespace plot3d {
namespace {

constexpr uint16_t kI4 = 3, kText = 8, kBool = 11;

class SceneBoxProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<double> z(20 * 20);
    for (size_t k = 0; k < z.size(); ++k) z[k] = 0.2 * std::sin(0.3 * static_cast<double>(k % 20));
    int counter = 0;
    ASSERT_TRUE(plot_.models.build_height_grid(Plane{z.data(), 0}, 20, 20, &counter));
  }
  void set(int object, int id, uint16_t type, double number, std::string text = {}) {
    plot_.box[object][id] = BoxValue{type, number, std::move(text)};
  }
  // Pixels near the colour (red | green << 8 | blue << 16) in the rendered plot.
  int count(uint32_t colour) {
    RgbaImage image;
    EXPECT_TRUE(render_scene(plot_.models, plot_.model_count, plot_.view, plot_.scene_settings(), 240, 200, image));
    int n = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const uint8_t* p = image.at(x, y);
        bool near = true;  // smoothed lines blend into the background
        for (int c = 0; c < 3; ++c) near = near && std::abs(p[c] - static_cast<int>((colour >> (8 * c)) & 0xFF)) < 60;
        n += near;
      }
    return n;
  }
  PlotState plot_;
  static constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kMagenta = 0xFF00FF;
};

TEST_F(SceneBoxProperties, BoxEdgesFollowShowBoxAndBoxColor) {
  set(0, 8, kI4, kRed);  // BoxColor
  const int hidden = count(kRed);
  set(0, 9, kBool, 1);  // ShowBox
  EXPECT_GT(count(kRed), hidden + 100);
  set(0, 9, kBool, 0);
  EXPECT_EQ(count(kRed), hidden) << "hiding the box again drops its edges";
}

TEST_F(SceneBoxProperties, AxisColourStyleAndTitle) {
  set(2, 10, kI4, kGreen);  // the Y axis's AxisColor
  const int corner = count(kGreen);
  EXPECT_GT(corner, 20);
  EXPECT_EQ(plot_.scene_box()->y_axis.axis_color, kGreen);

  set(2, 2, kText, 0, "Width");  // Label
  set(2, 6, kBool, 1);           // ShowLabel
  EXPECT_GT(count(kGreen), corner + 40) << "the title adds its glyphs";

  set(0, 7, kI4, 2);  // AxesStyle: none
  EXPECT_EQ(count(kGreen), 0);
  set(0, 7, kI4, 7);  // refused: the box keeps the last accepted style
  EXPECT_EQ(plot_.scene_box()->axes_style, kNoAxes);
}

TEST_F(SceneBoxProperties, PlaneFillReachesTheBackPlanes) {
  const int bare = count(kMagenta);
  for (int plane : {4, 5, 6}) {
    set(plane, 3, kBool, 1);         // Fill
    set(plane, 4, kI4, kMagenta);    // FillColor
  }
  EXPECT_GT(count(kMagenta), bare + 500);
  EXPECT_TRUE(plot_.scene_box()->xz_plane.fill);
  EXPECT_EQ(plot_.scene_box()->yz_plane.fill_color, kMagenta);
}

TEST(SceneBoxValues, StoredKindsConvertAndRefusedValuesAreSkipped) {
  AxesBox box;
  BoxProperties props;
  props[1][5] = BoxValue{2, 9, {}};          // X axis NumGrids as a short
  props[1][3] = BoxValue{5, -2.5, {}};       // MinVal as a double
  props[3][1] = BoxValue{11, 0, {}};         // Z axis Numbered off
  props[1][5 + 100] = BoxValue{2, 1, {}};    // no such property
  props[2][5] = BoxValue{3, 1e6, {}};        // NumGrids out of a short's range: refused
  props[2][2] = BoxValue{5, 1, {}};          // a number for the Label text: refused
  props[9][1] = BoxValue{11, 1, {}};         // no such object
  fill_axes_box(box, props);
  EXPECT_EQ(box.x_axis.num_grids, 9);
  EXPECT_EQ(box.x_axis.min_val, -2.5);
  EXPECT_FALSE(box.z_axis.numbered);
  EXPECT_EQ(box.y_axis.num_grids, 5);
  EXPECT_EQ(box.y_axis.label, "");
}

}  // namespace
}  // namespace plot3d
