// Off-screen renders of surfaces and contour plots (Mesa, no display): coverage, colours of
// known pixels and the areas of the filled bands. The pictures are written as PNG files into
// the build tree (renders/).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "plot3d/colour_scale.h"
#include "plot3d/gl_context.h"
#include "plot3d/offscreen_context.h"
#include "plot3d/light.h"
#include "plot3d/mesh_drawing.h"
#include "plot3d/model_set.h"
#include "plot3d/point_symbols.h"
#include "render_support.h"
#include "surface_fixture.h"

namespace plot3d {
namespace {

constexpr int kSize = 200;

class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ctx_.create(kSize, kSize));
    env_.context = ctx_.record();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // z = x^2 + y^2 over [-2, 2]^2 on a 41 x 41 grid.
  static std::unique_ptr<MeshModel> paraboloid(ViewAs kind) {
    auto m = testing_surface::xyz_grid(41, 41, -2, 2, [](double x, double y) { return x * x + y * y; });
    m->view_kind = static_cast<int>(kind);
    return m;
  }
  const std::vector<uint8_t>& render(MeshModel& m, const std::string& name) {
    draw_models({&m}, m.dataRange, env_);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const auto& px = ctx_.pixels();
    EXPECT_TRUE(testing_render::write_png(testing_render::render_path(name), px, kSize, kSize));
    return px;
  }
  static std::array<int, 3> pixel(const std::vector<uint8_t>& px, int x, int y) {
    const size_t k = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
    return {px[k], px[k + 1], px[k + 2]};
  }
  static void expect_colour(std::array<int, 3> got, Rgb want, int tolerance, const char* what) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[static_cast<size_t>(c)], 255 * want[static_cast<size_t>(c)], tolerance) << what << " channel " << c;
  }
  static int count_background(const std::vector<uint8_t>& px) {
    int n = 0;
    for (size_t k = 0; k < px.size(); k += 4) n += px[k] == 255 && px[k + 1] == 255 && px[k + 2] == 255;
    return n;
  }

  OffscreenContext ctx_;
  DrawEnvironment env_;
};

// Selection of grid points: each hit names its row and column; a view around one point hits
// that point alone.
TEST_F(OffscreenRender, PickingNamesEveryGridPointByRowAndColumn) {
  ModelSet set;
  const double h[] = {1, 2, 3, 4, 5, 6};  // 2 rows, 3 columns
  int counter = 0;
  ASSERT_TRUE(set.build_height_grid({h, 0}, 2, 3, &counter));
  MeshModel& m = *set.find(0)->as_mesh();
  auto pick = [&](const Extent& view) {
    std::vector<GLuint> buffer(256);
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    testing_render::top_view(view);
    EXPECT_TRUE(MeshDrawer(m, env_).draw_for_picking());
    const GLint hits = glRenderMode(GL_RENDER);
    std::vector<std::pair<GLuint, GLuint>> names;
    size_t k = 0;
    for (GLint n = 0; n < hits && k + 3 < buffer.size(); ++n) {
      const GLuint count = buffer[k];
      EXPECT_EQ(count, 2u);
      if (count == 2) names.emplace_back(buffer[k + 3], buffer[k + 4]);
      k += 3 + count;
    }
    return names;
  };
  // Vertex (i, j) lies at drawing (j, h, i).
  const auto all = pick(Extent::make({-1, -10, -1}, {3, 10, 2}));
  ASSERT_EQ(all.size(), 6u);
  for (size_t n = 0; n < all.size(); ++n)
    EXPECT_EQ(all[n], std::make_pair(GLuint(n / 3), GLuint(n % 3))) << "row by row";
  const auto one = pick(Extent::make({1.5f, -10, 0.5f}, {2.5f, 10, 1.5f}));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], std::make_pair(GLuint(1), GLuint(2)));

  MeshModel empty;
  EXPECT_FALSE(MeshDrawer(empty, env_).draw_for_picking());
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A volume draws its first layer as a grid model: a filled unit square seen from above covers
// the middle of the padded view, the second layer (higher up) is not drawn over it.
TEST_F(OffscreenRender, VolumeDrawsItsFirstLayer) {
  ModelSet set;
  const double x[] = {0, 1, 0, 1}, y[] = {0, 0, 1, 1}, z0[] = {0, 0, 0, 0}, z1[] = {5, 5, 5, 5};
  auto layer = [](const double* px, const double* py, const double* pz) {
    return XyzMatrices{{true, 2, 2, {px, 0}, {}}, {true, 2, 2, {py, 0}, {}}, {true, 2, 2, {pz, 0}, {}}};
  };
  int counter = 0;
  ASSERT_TRUE(set.build_volume({layer(x, y, z0), layer(x, y, z1)}, &counter));
  MeshModel& m = *set.find(0)->as_mesh();
  m.set_flag(Flag::DrawFilledPolygons, true);
  m.set_flag(Flag::DrawLines, false);
  m.set_flag(Flag::DrawZContours, false);
  m.PolygonColormap = 0;
  m.PolygonColor = 0xFF0000FFu;  // opaque red
  testing_render::top_view(m.dataRange);
  const auto& px = render(m, "volume_first_layer");
  // The view spans -1.4 .. 2.4 on both axes: the square fills the middle quarter or so.
  const int covered = kSize * kSize - count_background(px);
  EXPECT_NEAR(covered, kSize * kSize / (3.8 * 3.8), kSize * kSize * 0.01);
  const auto c = pixel(px, kSize / 2, kSize / 2);
  EXPECT_GT(c[0], 200);
  EXPECT_LT(c[1], 60);
}

// Scattered points that cannot be gridded (all on one line) draw nothing and say so through
// the plot's message event; points that can be gridded draw without a message.
TEST_F(OffscreenRender, FailedGriddingIsReportedAndDrawsNothing) {
  std::vector<std::string> messages;
  env_.message = [&](const char* text) { messages.emplace_back(text); };
  MeshModel line;
  ASSERT_TRUE(line.set_grid({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, 3, 1));
  line.dataRange = Extent::make({0, 0, 0}, {2, 2, 2});
  line.set_flag(Flag::DrawFilledPolygons, true);
  draw_models({&line}, line.dataRange, env_);
  ASSERT_FALSE(messages.empty());
  for (const std::string& m : messages) EXPECT_EQ(m, kInterpolationFailed);
  EXPECT_EQ(count_background(ctx_.pixels()), kSize * kSize);

  messages.clear();
  MeshModel spread;
  ASSERT_TRUE(spread.set_grid({{0, 0, 0}, {1, 1, 0}, {0, 2, 1}, {1, 3, 1}}, 4, 1));
  spread.dataRange = Extent::make({0, 0, 0}, {1, 3, 1});
  spread.InterpolatedRows = spread.InterpolatedColumns = 5;
  spread.set_flag(Flag::DrawFilledPolygons, true);
  spread.PolygonColormap = 0;
  spread.PolygonColor = 0xFF0000FFu;  // opaque red
  testing_render::top_view(spread.dataRange);
  const auto& px = render(spread, "scattered_gridded");
  EXPECT_TRUE(messages.empty());
  EXPECT_LT(count_background(px), kSize * kSize / 2) << "the gridded surface is drawn";
  EXPECT_EQ(spread.rows(), 5);
}

// A filled surface coloured by height with the rainbow: the bottom (centre) is the violet-blue
// end, the corners the red end, and the surface covers the whole view.
TEST_F(OffscreenRender, SurfaceColouredByHeightShowsTheColormapExtremes) {
  auto m = paraboloid(ViewAs::surface);
  m->set_flag(Flag::DrawFilledPolygons, true);
  m->set_flag(Flag::DrawLines, false);
  m->set_flag(Flag::DrawZContours, false);
  m->PolygonColormap = 1;
  m->ColormapIndex = 0;
  testing_render::top_view(m->dataRange);
  const auto& px = render(*m, "surface_rainbow");
  EXPECT_EQ(count_background(px), 0) << "the surface covers the view";
  // The expected colour is the scale's at the height under the pixel's centre.
  auto height_fraction = [](int x, int y) {
    const double dy = -2 + (x + 0.5) * 4 / kSize, dx = 2 - (y + 0.5) * 4 / kSize;
    return (dx * dx + dy * dy) / 8;
  };
  expect_colour(pixel(px, kSize / 2, kSize / 2), rainbow_colour(0), 8, "centre: the violet-blue end");
  expect_colour(pixel(px, 0, 0), rainbow_colour(height_fraction(0, 0)), 8, "corner: the red end");
  expect_colour(pixel(px, kSize - 1, kSize - 1), rainbow_colour(height_fraction(kSize - 1, kSize - 1)), 8, "opposite corner");
  expect_colour(pixel(px, 150, 60), rainbow_colour(height_fraction(150, 60)), 8, "on the slope");
}

// The grey scale: a pixel half way up the bowl is mid-grey.
TEST_F(OffscreenRender, GreyScaleFollowsTheHeight) {
  auto m = paraboloid(ViewAs::surface);
  m->set_flag(Flag::DrawFilledPolygons, true);
  m->set_flag(Flag::DrawLines, false);
  m->PolygonColormap = 1;
  m->ColormapIndex = 1;
  testing_render::top_view(m->dataRange);
  const auto& px = render(*m, "surface_grey");
  // Data (x, y) = (0, 2): height 4 of 8. Screen x runs along data y, screen y along -data x.
  const int x = kSize - 1, y = kSize / 2;
  for (int v : pixel(px, x, y)) EXPECT_NEAR(v, 128, 8);
}

// Lit from straight above, the flat bottom of the bowl is brighter than its steep rim.
TEST_F(OffscreenRender, LightingShadesBySlope) {
  auto m = paraboloid(ViewAs::surface);
  m->set_flag(Flag::DrawFilledPolygons, true);
  m->set_flag(Flag::DrawLines, false);
  m->PolygonColor = 0xFFC0C0C0u;
  env_.lighting = true;
  glEnable(GL_LIGHTING);
  // The light's position goes through the model-view matrix of the scene.
  testing_render::top_view(m->dataRange);
  Light light(0);
  light.set_pos_z(1);
  light.set_position_scale(0);
  light.set_diffuse_colour(0xFFFFFF);
  light.apply();
  const auto& px = render(*m, "surface_lit");
  const int centre = pixel(px, kSize / 2, kSize / 2)[0];
  const int rim = pixel(px, 2, 2)[0];
  EXPECT_GT(centre, rim + 40) << "centre " << centre << ", rim " << rim;
}

// A contour plot with filled bands of height 2 seen from above: each band's pixels cover its
// annulus of the square [-2, 2]^2.
TEST_F(OffscreenRender, FilledContourBandsCoverTheirAnnuli) {
  auto m = paraboloid(ViewAs::contour);
  m->set_flag(Flag::FillZContours, true);
  m->set_flag(Flag::DrawZContours, false);
  m->set_flag(Flag::DrawContourLines, false);
  m->set_flag(Flag::AutoContourZ, false);
  m->contours[2] = 3;
  testing_render::top_view(m->dataRange);
  const auto& px = render(*m, "contour_bands");
  std::map<std::array<int, 3>, int> counts;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) ++counts[pixel(px, x, y)];
  auto inside = [](double r2) {
    const double R = std::sqrt(r2);
    if (R <= 2) return M_PI * r2;
    return 4 * (M_PI * r2 / 4 - r2 * std::acos(2 / R) + 2 * std::sqrt(r2 - 4));
  };
  const double area[4] = {inside(2), inside(4) - inside(2), inside(6) - inside(4), 16 - inside(6)};
  int total = 0;
  for (int k = 0; k < 4; ++k) {
    const Rgb c = rainbow_colour(k / 3.0);
    const std::array<int, 3> key{int(std::lround(255 * c[0])), int(std::lround(255 * c[1])), int(std::lround(255 * c[2]))};
    const int n = counts[key];
    total += n;
    EXPECT_NEAR(n / double(kSize * kSize), area[k] / 16, 0.01) << "band " << k;
  }
  EXPECT_EQ(total, kSize * kSize) << "every pixel shows a band colour";
}

// Contour lines of a contour plot: the dark pixels lie on the circles r = 1 and r = sqrt(2),
// ... of the levels, and each circle is drawn all round.
TEST_F(OffscreenRender, ContourLinesLieOnTheirCircles) {
  auto m = paraboloid(ViewAs::contour);
  m->set_flag(Flag::AutoContourZ, false);
  m->contours[2] = 2;  // levels 0, 8/3, 16/3, 8
  m->LineColor = 0xFF000000u;
  glDisable(GL_LINE_SMOOTH);
  testing_render::top_view(m->dataRange);
  const auto& px = render(*m, "contour_lines");
  const double pixel_size = 4.0 / kSize;
  const double radii[2] = {std::sqrt(8.0 / 3), std::sqrt(16.0 / 3)};
  int dark = 0;
  std::array<int, 8> sectors{};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (pixel(px, x, y)[0] > 100) continue;
      ++dark;
      const double dy = -2 + (x + 0.5) * pixel_size, dx = 2 - (y + 0.5) * pixel_size;
      const double r = std::hypot(dx, dy);
      double off = 1e9;
      for (double R : radii) off = std::min(off, std::fabs(r - R));
      EXPECT_LT(off, 2 * pixel_size) << "pixel " << x << ", " << y;
      if (std::fabs(r - radii[0]) < 2 * pixel_size) {
        ++sectors[static_cast<size_t>(std::clamp(int((std::atan2(dy, dx) + M_PI) / (M_PI / 4)), 0, 7))];
      }
    }
  }
  EXPECT_GT(dark, 200);
  for (int s : sectors) EXPECT_GT(s, 5) << "the inner circle is drawn all round";
}

// A scatter plot: symbols and OpenGL points land where the points project, joined in order of
// their height.
TEST_F(OffscreenRender, ScatterPointsAndTheirLine) {
  MeshModel m;
  ASSERT_TRUE(m.set_grid({{-1, 3, -1}, {1, 1, 1}, {1, 2, -1}, {-1, 0, 1}}, 4, 1));
  m.dataRange = Extent::make({-1, 0, -1}, {1, 3, 1});
  m.view_kind = static_cast<int>(ViewAs::data_points);
  m.PointColor = 0xFF0000FFu;  // red
  m.PointSize = 4;
  m.PointSymbol = static_cast<int32_t>(PointSymbolKind::box);
  m.set_flag(Flag::ScatterLines, true);
  m.DataPointsConnectivity = 3;  // by z
  m.LineColor = 0xFF00FF00u;  // green
  glDisable(GL_LINE_SMOOTH);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1.25, 1.25, 1.25, -1.25, -1000, 1000);  // screen y along drawing z
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotatef(90, 1, 0, 0);
  const auto& px = render(m, "scatter_points");
  // Drawing (x, z) = (+-1, +-1) maps to pixels 20 and 180.
  for (auto [x, y] : {std::pair{20, 20}, {180, 180}, {180, 20}, {20, 180}}) {
    const auto c = pixel(px, x, y);
    EXPECT_EQ(c[0], 255) << x << "," << y;
    EXPECT_LT(c[1], 60) << x << "," << y;
  }
  // The line by height runs (-1, 1) (z 0) to (1, 1) (z 1) to (1, -1) to (-1, -1): a green
  // pixel half way between the first two, none on the diagonal that no segment takes.
  auto green_near = [&](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy) {
      const auto c = pixel(px, x, y + dy);
      if (c[1] > 200 && c[0] < 60) return true;
    }
    return false;
  };
  EXPECT_TRUE(green_near(100, 180));
  EXPECT_TRUE(green_near(100, 20));
  EXPECT_FALSE(green_near(20, 100)) << "the segment from (-1, -1) back to the start is not drawn";
  EXPECT_EQ(pixel(px, 60, 140), (std::array<int, 3>{255, 255, 255}));
}

// A vector field of unit vectors along the plot's x (drawing z), coloured by direction: each
// arrow runs from its grid point to the next row's, in the rainbow's azimuth-0 colour.
TEST_F(OffscreenRender, VectorFieldArrowsPointAlongTheirVectors) {
  ModelSet set;
  PlotModel& placeholder = set.model(0);
  placeholder.view_kind = static_cast<int>(ViewAs::vector_field);
  placeholder.LineColorMap = 1;
  placeholder.LineWidth = 3;
  std::vector<double> re(25, 1.0), im(25, 0.0);
  re[12] = 0.5;  // the centre vector is half as long
  int counter = 0;
  ASSERT_TRUE(set.build_vector_field({re.data(), 0}, {im.data(), 0}, 5, 5, &counter));
  auto* m = set.find(0)->as_mesh();
  glDisable(GL_LINE_SMOOTH);
  // Drawing x (columns) and z (rows) from -1 to 5 fill the view.
  testing_render::top_view(Extent::make({-1, -1, -1}, {5, 1, 5}));
  const auto& px = render(*m, "vector_field");
  auto at = [&](double column, double row) {
    return pixel(px, int((column + 1) / 6 * kSize), int(kSize - (row + 1) / 6 * kSize));
  };
  expect_colour(at(1, 0.5), rainbow_colour(0), 10, "on a shaft");
  expect_colour(at(3, 3.4), rainbow_colour(0), 10, "near a tip");
  EXPECT_EQ(at(1.5, 0.5), (std::array<int, 3>{255, 255, 255})) << "between two arrows";
  expect_colour(at(2, 2.3), rainbow_colour(0), 10, "the short centre arrow");
  EXPECT_EQ(at(2, 2.7), (std::array<int, 3>{255, 255, 255})) << "past the centre arrow's tip";
}

// A matrix bar plot seen from above: bars in the polygon colour, the spacing between them
// empty; a patch plot fills its cells edge to edge in colours by height.
TEST_F(OffscreenRender, BarsAndPatchesFillTheirCells) {
  auto bars = testing_surface::height_grid(4, 4, 0, 1, [](double i, double j) { return 1 + i + j; });
  bars->view_kind = static_cast<int>(ViewAs::bar);
  bars->PolygonColor = 0xFFFF0000u;  // blue
  bars->set_flag(Flag::BarLines, false);
  bars->BarPlotSpacing = 50;
  testing_render::top_view(Extent::make({-0.5f, -1, -0.5f}, {3.5f, 10, 3.5f}));
  const auto& px = render(*bars, "bars");
  // Cell (row, column) centres at pixel ((column + 0.5) * 50, (3.5 - row) * 50).
  EXPECT_EQ(pixel(px, 75, 125), (std::array<int, 3>{0, 0, 255})) << "a bar";
  EXPECT_EQ(pixel(px, 100, 125), (std::array<int, 3>{255, 255, 255})) << "the spacing";
  EXPECT_EQ(count_background(px), kSize * kSize * 3 / 4) << "bars half a cell wide cover a quarter";

  glClearColor(1, 0, 1, 1);  // magenta: no grey
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  auto patches = testing_surface::height_grid(4, 4, 0, 1, [](double i, double j) { return i + j; });
  patches->view_kind = static_cast<int>(ViewAs::patch);
  patches->PolygonColormap = 1;
  patches->ColormapIndex = 1;  // grey by height
  const auto& pp = render(*patches, "patches");
  int magenta = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) magenta += pixel(pp, x, y) == std::array<int, 3>{255, 0, 255};
  EXPECT_EQ(magenta, 0) << "patches fill their cells edge to edge";
  for (int v : pixel(pp, 25, 175)) EXPECT_EQ(v, 0) << "row 0, column 0: the lowest patch is black";
  for (int v : pixel(pp, 175, 25)) EXPECT_EQ(v, 255) << "row 3, column 3: the highest is white";
}

// A wireframe hump with hidden-line removal shows fewer line pixels than without: the lines
// behind the peak disappear.
TEST_F(OffscreenRender, HiddenLineRemovalHidesBackLines) {
  auto m = testing_surface::xyz_grid(15, 15, -2, 2, [](double x, double y) { return 3 * std::exp(-(x * x + y * y)); });
  testing_render::tilted_view(m->dataRange, 15, 30);
  const int all = kSize * kSize - count_background(render(*m, "wireframe"));
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  m->set_flag(Flag::HiddenLineRemoval, true);
  const int visible = kSize * kSize - count_background(render(*m, "wireframe_hidden"));
  EXPECT_GT(all, 1000) << visible;
  EXPECT_LT(visible, all * 85 / 100);
  EXPECT_GT(visible, all / 4);
}

}  // namespace
}  // namespace plot3d
