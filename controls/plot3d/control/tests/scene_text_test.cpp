// The scene's text drawn off screen through the plot's state: the level numbers of a flat
// contour plot, and numbers that grow with the output's scale (a printer's picture).
#include <gtest/gtest.h>

#include "plot3d/plot_state.h"
#include "plot3d/scene_render.h"

namespace plot3d {
namespace {

class SceneText : public ::testing::Test {
 protected:
  void SetUp() override {
    constexpr int kSide = 41;
    std::vector<double> z(kSide * kSide);
    for (int j = 0; j < kSide; ++j)
      for (int i = 0; i < kSide; ++i) {
        const double x = (i - 20) / 10.0, y = (j - 20) / 10.0;
        z[static_cast<size_t>(i + j * kSide)] = x * x + y * y;
      }
    int counter = 0;
    ASSERT_TRUE(plot.models.build_height_grid(Plane{z.data(), 0}, kSide, kSide, &counter));
    plot.model_count = 1;
    MeshModel* m = plot.models.find(0)->as_mesh();
    ASSERT_NE(m, nullptr);
    m->view_kind = static_cast<int>(ViewAs::contour);
    m->set_flag(Flag::DrawFilledContours, false);
    m->set_flag(Flag::AutoContourZ, false);
    m->contours[2] = 2;
    m->LineColor = 0xFF0000FFu;  // red lines
    m->set_flag(Flag::DrawZContours, true);
    plot.classify_view();
    ASSERT_TRUE(plot.view.flat);
  }
  // Dark pixels: the digits (black on the white background).
  int dark_pixels(double text_scale, bool numbered, bool with_box) {
    plot.models.find(0)->set_flag(Flag::NumberedContoursZ, numbered);
    plot.text_scale = text_scale;
    SceneSettings s = plot.scene_settings();
    if (!with_box) s.axes_box = nullptr;
    s.scene_text = font_files;
    RgbaImage image;
    EXPECT_TRUE(render_scene(plot.models, plot.model_count, plot.view, s, 300, 300, image));
    int dark = 0;
    for (size_t k = 0; k < image.pixels.size(); k += 4)
      dark += image.pixels[k] < 80 && image.pixels[k + 1] < 80 && image.pixels[k + 2] < 80;
    return dark;
  }
  PlotState plot;
  bool font_files = true;
};

TEST_F(SceneText, AFlatContourPlotNumbersItsLevels) {
  const int plain = dark_pixels(1, false, false);
  const int numbered = dark_pixels(1, true, false);
  EXPECT_EQ(plain, 0) << "red lines only";
  EXPECT_GT(numbered, 20) << "level numbers in the text colour";
}

TEST_F(SceneText, APrintersScaleGrowsTheText) {
  const int screen = dark_pixels(1, true, true);
  const int printed = dark_pixels(2.5, true, true);
  EXPECT_GT(screen, 20);
  EXPECT_GT(printed, screen * 3 / 2) << "screen " << screen << ", printed " << printed;
}

// Fonts of font files, not the built-in pixel font, draw the axis and level numbers.
TEST_F(SceneText, TheNumbersComeFromFontFiles) {
  const int files = dark_pixels(1, true, true);
  font_files = false;
  const int pixel_font = dark_pixels(1, true, true);
  EXPECT_GT(pixel_font, 20);
  EXPECT_NE(files, pixel_font);
}

}  // namespace
}  // namespace plot3d
