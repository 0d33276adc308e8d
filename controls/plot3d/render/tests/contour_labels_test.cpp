// Level numbers on contour lines: their placement along a line and against each other, the
// text colour on filled bands, and a numbered contour plot drawn off screen.
#include "plot3d/contour_labels.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "plot3d/gl_font.h"
#include "plot3d/mesh_drawing.h"
#include "plot3d/offscreen_context.h"
#include "render_support.h"
#include "surface_fixture.h"

namespace plot3d {
namespace {

// A horizontal line at window height y, one point every `step` pixels from x = 0.
void straight_line(double y, double step, int count, std::vector<std::array<double, 3>>& points,
                   std::vector<std::array<double, 2>>& window) {
  points.clear();
  window.clear();
  for (int k = 0; k < count; ++k) {
    points.push_back({k * step, y, 0});
    window.push_back({k * step, y});
  }
}

TextExtent fixed_extent(const SceneText&) { return {20, 10}; }

TEST(ContourLabelPlacement, FirstWhereItFitsThenEverySpacing) {
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<double, 2>> window;
  straight_line(0, 5, 100, points, window);
  std::vector<ContourLabel> labels;
  place_line_labels(points, window, 2.5, 100, fixed_extent, labels);
  ASSERT_EQ(labels.size(), 5u);
  const int xs[] = {5, 105, 205, 305, 405};
  for (size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i].rect.x0, xs[i]);
    EXPECT_EQ(labels[i].rect.x1, xs[i] + 20);
    EXPECT_EQ(labels[i].rect.y1, 10);
    EXPECT_EQ(labels[i].text.text, "2.5");
    EXPECT_EQ(labels[i].text.alignment, kContourLabelAlignment);
    EXPECT_FLOAT_EQ(labels[i].text.position[0], float(xs[i]));
  }
}

TEST(ContourLabelPlacement, NeighbouringLinesGetFewerLabels) {
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<double, 2>> window;
  std::vector<ContourLabel> labels;
  straight_line(0, 5, 100, points, window);
  place_line_labels(points, window, 1, 100, fixed_extent, labels);
  ASSERT_EQ(labels.size(), 5u);
  // Five pixels higher every label would overlap the first line's: each goes to the first
  // point where it clears them; a rectangle touching another counts as overlapping.
  straight_line(5, 5, 100, points, window);
  place_line_labels(points, window, 2, 100, fixed_extent, labels);
  ASSERT_EQ(labels.size(), 10u);
  EXPECT_EQ(labels[5].rect.x0, 30) << "x = 25 would touch the label ending at 25";
  for (size_t i = 6; i < labels.size(); ++i) EXPECT_EQ(labels[i].rect.x0, labels[i - 1].rect.x0 + 100);
  // A short line under the first label finds no free place.
  straight_line(0, 5, 5, points, window);
  std::vector<ContourLabel> full = labels;
  place_line_labels(points, window, 3, 100, fixed_extent, full);
  EXPECT_EQ(full.size() - labels.size(), 0u);
}

TEST(ContourLabelPlacement, SpacingAndTextColours) {
  EXPECT_DOUBLE_EQ(contour_label_spacing(300, 150, 0, 0), 100);
  EXPECT_DOUBLE_EQ(contour_label_spacing(300, 300, 60, 30), 90);
  struct Case {
    Rgb band;
    bool white;
  } cases[] = {{{0, 0, 0}, true},    {{0, 0, 1}, true},       {{1, 0, 0}, true},  {{0, 1, 0}, false},
               {{0.3, 0.3, 0.3}, false}, {{0.29, 0.29, 0.29}, true}, {{1, 1, 1}, false}};
  for (const auto& c : cases) EXPECT_EQ(label_text_white(c.band), c.white) << c.band[0] << c.band[1] << c.band[2];
}

constexpr int kLabelSide = 200;

class NumberedContours : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ctx_.create(kLabelSide, kLabelSide));
    env_.context = ctx_.record();
    env_.numberFont = &font_;
    env_.flatView = true;
    env_.backColour = 0x00FF00;  // green boxes behind black numbers
    env_.textColour = 0;
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    model_ = testing_surface::xyz_grid(41, 41, -2, 2, [](double x, double y) { return x * x + y * y; });
    model_->view_kind = static_cast<int>(ViewAs::contour);
    model_->set_flag(Flag::AutoContourZ, false);
    model_->contours[2] = 2;  // levels 0, 8/3, 16/3, 8
    model_->LineColor = 0xFF0000FFu;  // red lines
    model_->set_flag(Flag::NumberedContoursZ, true);
    glDisable(GL_LINE_SMOOTH);
    testing_render::top_view(model_->dataRange);
  }
  struct Counts {
    int red = 0, green = 0, black = 0;
  };
  Counts render(const char* name) {
    const uint64_t flags = model_->flags;
    draw_models({model_.get()}, model_->dataRange, env_);
    EXPECT_EQ(model_->flags, flags) << "the flags are as they were";
    const auto& px = ctx_.pixels();
    EXPECT_TRUE(testing_render::write_png(testing_render::render_path(name), px, kLabelSide, kLabelSide));
    Counts c;
    for (size_t k = 0; k < px.size(); k += 4) {
      const int r = px[k], g = px[k + 1], b = px[k + 2];
      c.red += r > 200 && g < 80 && b < 80;
      c.green += g > 200 && r < 80 && b < 80;
      c.black += r < 80 && g < 80 && b < 80;
    }
    return c;
  }
  GlFont font_;
  OffscreenContext ctx_;
  DrawEnvironment env_;
  std::unique_ptr<MeshModel> model_;
};

TEST_F(NumberedContours, NumbersWithoutLinesWhenOnlyNumbered) {
  model_->set_flag(Flag::DrawZContours, false);
  const Counts c = render("contour_numbers_only");
  EXPECT_EQ(c.red, 0) << "no lines";
  EXPECT_GT(c.green, 40) << "label boxes";
  EXPECT_GT(c.black, 10) << "digits";
}

TEST_F(NumberedContours, NumbersOnTheirLines) {
  model_->set_flag(Flag::DrawZContours, true);
  const Counts c = render("contour_numbers");
  EXPECT_GT(c.red, 100);
  EXPECT_GT(c.green, 40);
  EXPECT_GT(c.black, 10);
}

TEST_F(NumberedContours, OnlyInTheFlatViewAndWithAFont) {
  model_->set_flag(Flag::DrawZContours, true);
  env_.flatView = false;
  Counts c = render("contour_numbers_not_flat");
  EXPECT_GT(c.red, 100);
  EXPECT_EQ(c.green, 0);
  env_.flatView = true;
  env_.numberFont = nullptr;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  c = render("contour_numbers_no_font");
  EXPECT_EQ(c.green, 0);
}

TEST_F(NumberedContours, OnFilledBandsWhiteOrBlackByTheBand) {
  model_->set_flag(Flag::DrawZContours, false);
  model_->set_flag(Flag::FillZContours, true);
  model_->ColormapIndex = 1;  // grey: dark low bands, light high ones
  model_->contours[2] = 5;    // levels 0, 4/3, 8/3, ... 8
  const Counts c = render("contour_numbers_filled");
  EXPECT_EQ(c.green, 0) << "no boxes on bands";
  // The number of the level 4/3 (grey 1/6, luminance below 0.3) is white on the dark disc
  // inside the level 8/3.
  const auto& px = ctx_.pixels();
  int white_inside = 0;
  for (int y = 0; y < kLabelSide; ++y)
    for (int x = 0; x < kLabelSide; ++x) {
      const size_t k = (static_cast<size_t>(y) * kLabelSide + static_cast<size_t>(x)) * 4;
      if (std::hypot(x - 99.5, y - 99.5) < 70 && px[k] > 200 && px[k + 1] > 200 && px[k + 2] > 200) ++white_inside;
    }
  EXPECT_GT(white_inside, 10);
}

}  // namespace
}  // namespace plot3d
