// The scene drawn off screen: a surface covers the middle of the picture, and a picture drawn
// in bands matches the one drawn whole. The pictures go to renders/ in the build tree.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "plot3d/scene_render.h"

namespace plot3d {
namespace {

bool write_rgba_png(const std::string& name, const RgbaImage& image) {
  const std::string path = std::string(TS_PLOT3D_CONTROL_RENDER_DIR) + "/" + name + ".png";
  std::filesystem::create_directories(TS_PLOT3D_CONTROL_RENDER_DIR);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) png_write_row(png, const_cast<uint8_t*>(image.at(0, y)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

bool is_background(const uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

class SceneRender : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<double> z(kRows * kColumns);
    for (int j = 0; j < kColumns; ++j)
      for (int i = 0; i < kRows; ++i) z[static_cast<size_t>(i + j * kRows)] = std::sin(i * 0.3) * std::cos(j * 0.2);
    int counter = 0;
    ASSERT_TRUE(models.build_height_grid(Plane{z.data(), 0}, kRows, kColumns, &counter));
    ASSERT_EQ(counter, 1);
  }
  static constexpr int kRows = 24, kColumns = 30;
  ModelSet models;
  PlotView view;
  SceneSettings settings;
};

TEST_F(SceneRender, SurfaceCoversTheMiddleAndLeavesTheCorners) {
  RgbaImage image;
  ASSERT_TRUE(render_scene(models, 1, view, settings, 240, 180, image));
  ASSERT_EQ(image.pixels.size(), size_t{240} * 180 * 4);
  EXPECT_TRUE(write_rgba_png("surface_whole", image));
  EXPECT_FALSE(is_background(image.at(120, 90)));
  EXPECT_TRUE(is_background(image.at(1, 1)));
  EXPECT_TRUE(is_background(image.at(238, 178)));
  size_t drawn = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) drawn += !is_background(image.at(x, y));
  EXPECT_GT(drawn, image.pixels.size() / 4 / 10);
}

TEST_F(SceneRender, EmptyPlotDrawsOnlyTheBackground) {
  ModelSet empty;
  RgbaImage image;
  ASSERT_TRUE(render_scene(empty, 1, view, settings, 50, 40, image));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) ASSERT_TRUE(is_background(image.at(x, y)));
}

// Fog fades the scene towards the background colour, its far side most, on a white and on a
// blue background alike.
TEST_F(SceneRender, FogFadesTheSceneTowardsTheBackground) {
  for (uint32_t background : {0xFFFFFFu, 0xA06020u}) {
    settings.background = background;
    const int bg[3] = {int(background & 0xFF), int((background >> 8) & 0xFF), int((background >> 16) & 0xFF)};
    auto ink = [&](const RgbaImage& image) {
      double sum = 0;
      for (size_t k = 0; k < image.pixels.size(); k += 4)
        for (size_t c = 0; c < 3; ++c) sum += std::abs(int(image.pixels[k + c]) - bg[c]);
      return sum;
    };
    RgbaImage clear, fogged;
    settings.fog = false;
    ASSERT_TRUE(render_scene(models, 1, view, settings, 160, 120, clear));
    settings.fog = true;
    ASSERT_TRUE(render_scene(models, 1, view, settings, 160, 120, fogged));
    EXPECT_TRUE(write_rgba_png(background == 0xFFFFFFu ? "surface_fog" : "surface_fog_blue", fogged));
    EXPECT_GT(ink(clear), 0) << background;
    EXPECT_LT(ink(fogged), 0.9 * ink(clear)) << background;
    EXPECT_GT(ink(fogged), 0.05 * ink(clear)) << "the scene is still seen through the fog";
  }
}

// Bands (several full ones and a short last one) put every slice of the view in its place.
TEST_F(SceneRender, BandedPictureMatchesTheWholeOne) {
  for (bool perspective : {false, true}) {
    view.perspective = perspective;
    RgbaImage whole, banded;
    ASSERT_TRUE(render_scene(models, 1, view, settings, 200, 157, whole));
    const BandPlan plan = plan_bands(200, 157, 200 * 157 / 4);
    ASSERT_GT(plan.last_rows, 0);
    ASSERT_TRUE(render_scene(models, 1, view, settings, 200, 157, banded, 200 * 157 / 4));
    EXPECT_TRUE(write_rgba_png(perspective ? "surface_banded_perspective" : "surface_banded", banded));
    size_t differ = 0;
    for (size_t k = 0; k < whole.pixels.size(); k += 4)
      for (size_t c = 0; c < 3; ++c)
        if (std::abs(int(whole.pixels[k + c]) - int(banded.pixels[k + c])) > 24) {
          ++differ;
          break;
        }
    // Rasterising at a band edge may move a pixel; a misplaced slice moves thousands.
    EXPECT_LT(differ, whole.pixels.size() / 4 / 100) << "perspective " << perspective;
  }
}

struct BandCase {
  int width, height;
  int64_t threshold;
  BandPlan want;
};

TEST(BandPlan, SplitsOnlyAboveTheThreshold) {
  const BandCase cases[] = {
      {1280, 1024, kBandThreshold, {1, 1024, 1, 0}},  // exactly the threshold: one piece
      {1281, 1024, kBandThreshold, {1, 1024, 1, 0}},  // one band the whole height
      {2000, 1500, kBandThreshold, {2, 750, 2, 0}},   // 3 000 000 pixels: two full bands
      {2000, 1501, kBandThreshold, {2, 750, 2, 1}},   // one row left for the last band
      {100, 10, 100, {10, 1, 10, 0}},
      {10000, 3, 100, {300, 1, 3, 0}},  // more bands than rows: one row each
  };
  for (const BandCase& c : cases) {
    const BandPlan p = plan_bands(c.width, c.height, c.threshold);
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(p.count, c.want.count);
    EXPECT_EQ(p.height, c.want.height);
    EXPECT_EQ(p.full, c.want.full);
    EXPECT_EQ(p.last_rows, c.want.last_rows);
    EXPECT_EQ(p.full * p.height + p.last_rows, c.height);
  }
}

}  // namespace
}  // namespace plot3d

namespace plot3d {
namespace {

TEST(PrintResolution, CappedAt150DotsPerInchUnlessHighQuality) {
  struct Case {
    int width, height, cx, cy;
    bool high_quality;
    PictureSize want;
  };
  const Case cases[] = {
      {240, 240, 240, 240, false, {240, 240}},     // the screen: 96 per inch
      {375, 375, 240, 240, false, {375, 375}},     // exactly 150 per inch
      {1500, 1500, 240, 240, false, {375, 375}},   // 600 per inch shrinks to 150
      {1500, 1500, 240, 240, true, {1500, 1500}},  // high quality keeps 600
      {1500, 300, 240, 240, false, {375, 300}},    // each direction on its own
      {0, 10, 240, 240, false, {0, 10}},
  };
  for (const Case& c : cases) {
    const PictureSize s = capped_picture_size(c.width, c.height, c.cx, c.cy, c.high_quality);
    EXPECT_EQ(s.width, c.want.width) << c.width << " x " << c.height;
    EXPECT_EQ(s.height, c.want.height) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace plot3d

namespace plot3d {
namespace {

// Two flat 3 x 3 grids over the same cells: an opaque red one at height 0 and a half
// translucent blue one at height 1, looked at from above.
class SceneLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<double> low(9, 0.0), high(9, 1.0);
    int counter = 0;
    ASSERT_TRUE(models.build_height_grid(Plane{high.data(), 0}, 3, 3, &counter));
    ASSERT_TRUE(models.build_height_grid(Plane{low.data(), 0}, 3, 3, &counter));
    paint(models.model(0), 0x80FF0000u);
    paint(models.model(1), 0xFF0000FFu);
    view.tilt = 1.2;
  }
  static void paint(PlotModel& m, uint32_t colour) {
    m.flags = 0;
    m.set_flag(Flag::DrawFilledPolygons, true);
    m.PolygonColor = colour;
  }
  std::array<int, 3> centre() {
    RgbaImage image;
    EXPECT_TRUE(render_scene(models, 2, view, settings, 120, 120, image));
    const uint8_t* p = image.at(60, 60);
    return {p[0], p[1], p[2]};
  }
  ModelSet models;
  PlotView view;
  SceneSettings settings;
  AxesBox box;
};

TEST_F(SceneLayers, ATranslucentSurfaceShowsTheOpaqueOneBehindIt) {
  // Drawn first, the translucent grid would hide the red one behind it in the depth buffer.
  const std::array<int, 3> c = centre();
  EXPECT_GT(c[0], 90) << "red shows through";
  EXPECT_LT(c[1], 40);
  EXPECT_GT(c[2], 90) << "blue over it";
}

TEST_F(SceneLayers, AnAxisFixedNarrowerThanTheDataCutsTheModels) {
  settings.axes_box = &box;
  Axis& heights = box.axis_of_kind(1);
  heights.auto_scale = false;
  heights.min_val = -0.5;
  heights.max_val = 0.5;
  const std::array<int, 3> c = centre();
  EXPECT_GT(c[0], 200) << "only the red grid is left";
  EXPECT_LT(c[2], 40);
}

}  // namespace
}  // namespace plot3d

namespace plot3d {
namespace {

// Filled contour bands are textures of the drawing's context: a second drawing shows them as
// the first did.
TEST_F(SceneRender, ContourBandsLookTheSameAtEveryDrawing) {
  MeshModel* m = models.model(0).as_mesh();
  ASSERT_NE(m, nullptr);
  m->set_flag(Flag::FillZContours3D, true);
  m->set_flag(Flag::DrawFilledPolygons, true);
  RgbaImage first, second;
  ASSERT_TRUE(render_scene(models, 1, view, settings, 160, 120, first));
  ASSERT_TRUE(render_scene(models, 1, view, settings, 160, 120, second));
  EXPECT_TRUE(first.pixels == second.pixels);
}

}  // namespace
}  // namespace plot3d
