// The axes box drawn off screen and read back: box edges, back-plane fill and grid lines, and
// the axis line with its tick marks and numbers at the expected pixels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "plot3d/axes_box.h"
#include "plot3d/axis_display.h"
#include "plot3d/gl_font.h"
#include "plot3d/offscreen_context.h"
#include "plot3d/scene_fonts.h"
#include "plot3d/scene_text.h"
#include "render_support.h"
#include "testsupport/skip.h"

#include <filesystem>

namespace plot3d {
namespace {

constexpr int kSide = 200;
// The top view shows scene x from -0.2 to 1.2 left to right and scene z from 1.2 (bottom) to
// -0.2 (top).
int column(double x) { return static_cast<int>((x + 0.2) / 1.4 * kSide); }
int row(double z) { return static_cast<int>((1.2 - z) / 1.4 * kSide); }  // from the bottom

class AxesBoxRender : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ctx_.create(kSide, kSide));
    glDisable(GL_LINE_SMOOTH);  // exact colours at the line pixels
    for (Axis* a : {&box_.x_axis, &box_.y_axis, &box_.z_axis}) {
      a->data_min = 0;
      a->data_max = 1;
      a->numbered = false;
    }
  }
  const std::vector<uint8_t>& draw(const char* name) {
    glViewport(0, 0, kSide, kSide);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double half = 0.7 * zoom_;
    glOrtho(-half, half, -half, half, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(turn_, 0, 0, 1);
    glRotatef(90, 1, 0, 0);  // look down on the floor
    glTranslatef(-0.5f, 0, -0.5f);
    glGetDoublev(GL_MODELVIEW_MATRIX, frame_.view.data());
    for (Axis* a : {&box_.x_axis, &box_.y_axis, &box_.z_axis}) a->compute_scale();
    box_.prepare(frame_);
    box_.call_plane_fills();
    box_.call_box_list();
    box_.draw_axes(true);
    box_.draw_axes(false);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const auto& px = ctx_.pixels();
    EXPECT_TRUE(testing_render::write_png(testing_render::render_path(name), px, kSide, kSide));
    return px;
  }
  static std::array<int, 3> at(const std::vector<uint8_t>& px, int x, int y) {
    const size_t k = (static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 4;
    return {px[k], px[k + 1], px[k + 2]};
  }
  // Pixels of exactly `rgb` in the rectangle [x0, x1] x [y0, y1].
  static int count(const std::vector<uint8_t>& px, int x0, int x1, int y0, int y1, std::array<int, 3> rgb) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += at(px, x, y) == rgb;
    return n;
  }

  OffscreenContext ctx_;
  AxesBox box_;
  BoxFrame frame_;
  GlFont font_numbers_;
  double zoom_ = 1;  // scene units across the view / 1.4
  float turn_ = 0;   // degrees the picture turns on the screen
  static constexpr std::array<int, 3> kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0},
      kBlue{0, 0, 255};
};

TEST_F(AxesBoxRender, BoxEdgesLieOnTheWidenedLimits) {
  box_.axes_style = kNoAxes;
  box_.show_box = true;
  box_.box_colour = 0x0000FF;  // red
  const auto& px = draw("axes_box_edges");
  const int mid = row(0.5);
  // Edges at x = -0.03 and 1.03 (3% margins); nothing outside, nothing inside.
  EXPECT_GT(count(px, column(-0.03) - 1, column(-0.03) + 1, mid, mid, kRed), 0);
  EXPECT_GT(count(px, column(1.03) - 1, column(1.03) + 1, mid, mid, kRed), 0);
  EXPECT_EQ(count(px, 0, column(-0.03) - 3, 0, kSide - 1, kRed), 0);
  EXPECT_EQ(at(px, column(0.5), mid), kWhite);
  EXPECT_GT(count(px, column(0.5), column(0.5), row(-0.03) - 1, row(-0.03) + 1, kRed), 0);
  // Without ShowBox nothing is drawn.
  box_.show_box = false;
  box_.invalidate_box_lists();
  EXPECT_EQ(count(draw("axes_box_hidden"), 0, kSide - 1, 0, kSide - 1, kRed), 0);
}

TEST_F(AxesBoxRender, FloorFillAndGridLinesAtTheTicks) {
  box_.axes_style = kNoAxes;
  box_.xy_plane.fill = true;
  box_.xy_plane.fill_color = 0xFF0000;  // blue
  box_.xy_plane.line_flags = kVerticalGrid;
  const auto& px = draw("axes_box_floor");
  const int mid = row(0.5);
  EXPECT_EQ(at(px, column(0.5), mid), kBlue);  // between grid lines (ticks 0, 0.2 .. 1)
  EXPECT_EQ(at(px, column(-0.15), mid), kWhite);  // outside the plane
  // Vertical lines stand at the ticks of scene x, running along z.
  for (double x : {0.0, 0.2, 0.4, 0.6, 0.8, 1.0})
    EXPECT_GT(count(px, column(x) - 1, column(x) + 1, mid, mid, kGreen), 0) << x;
  EXPECT_EQ(count(px, column(0.5) - 5, column(0.5) + 5, 0, kSide - 1, kGreen), 0);

  // Subdivisions: one line in the middle of each interval; none with 0 subdivisions.
  box_.xy_plane.line_flags = kVerticalSubdivisions;
  box_.xy_plane.invalidate();
  box_.invalidate_box_lists();
  const std::array<int, 3> yellow{255, 255, 0};
  EXPECT_GT(count(draw("axes_box_subdivisions"), column(0.5) - 1, column(0.5) + 1, mid, mid, yellow), 0);
  box_.y_axis.num_subdivisions = 0;
  EXPECT_EQ(count(draw("axes_box_no_subdivisions"), 0, kSide - 1, 0, kSide - 1, yellow), 0);
}

TEST_F(AxesBoxRender, TickMarksAtOneEndUnlessBordered) {
  box_.axes_style = kNoAxes;
  box_.xy_plane.line_flags = kVerticalTicks;
  box_.xy_plane.vertical_tick_mark_color = 0x0000FF;
  const auto& px = draw("axes_box_ticks");
  // Marks start at z = -0.03 and point into the plane; none at the far end z = 1.03.
  const int x = column(0.4);
  EXPECT_GT(count(px, x - 1, x + 1, row(-0.01), row(-0.01), kRed), 0);
  EXPECT_EQ(count(px, x - 1, x + 1, row(1.01), row(1.01), kRed), 0);
  box_.xy_plane.border = true;
  box_.xy_plane.invalidate();
  box_.invalidate_box_lists();
  const auto& bordered = draw("axes_box_ticks_border");
  EXPECT_GT(count(bordered, x - 1, x + 1, row(1.01), row(1.01), kRed), 0);
  // The border is drawn in the box colour (black).
  EXPECT_GT(count(bordered, column(0.5), column(0.5), row(1.03) - 1, row(1.03) + 1, kBlack), 0);
}

TEST_F(AxesBoxRender, AxisLineTicksAndNumbers) {
  box_.axes_style = kCornerAxes;
  box_.y_axis.axis_color = 0x0000FF;  // red, along scene x on edge 0 (z lo)
  box_.y_axis.numbered = true;
  box_.x_axis.axis_color = 0xFF0000;  // blue, along scene z on edge 3 (x lo)
  const auto& px = draw("axes_box_axis_marks");
  // Line at z = -0.03; marks from there out to z = -0.08 at every tick; none between ticks.
  EXPECT_GT(count(px, column(0.5), column(0.5), row(-0.03) - 1, row(-0.03) + 1, kRed), 0);
  for (double t : {0.0, 0.2, 0.4, 0.6, 0.8, 1.0})
    EXPECT_GT(count(px, column(t) - 1, column(t) + 1, row(-0.06), row(-0.06), kRed), 0) << t;
  EXPECT_EQ(count(px, column(0.5) - 2, column(0.5) + 2, row(-0.06), row(-0.06), kRed), 0);
  // The X axis is not numbered: a line, no marks.
  EXPECT_GT(count(px, column(-0.03) - 1, column(-0.03) + 1, row(0.5), row(0.5), kBlue), 0);
  EXPECT_EQ(count(px, column(-0.06) - 1, column(-0.06), row(0.4), row(0.4), kBlue), 0);
  // No font: marks but no numbers beyond them.
  const int above = row(-0.08) + 2;
  EXPECT_EQ(count(px, column(0.4) - 6, column(0.4) + 6, above, above + 9, kRed), 0);

  GlFont font;
  frame_.number_font = &font;
  const auto& numbered = draw("axes_box_axis_numbers");
  EXPECT_GT(count(numbered, column(0.4) - 6, column(0.4) + 6, above, above + 9, kRed), 3);
  EXPECT_GT(box_.y_axis.max_label_width, 0);
  EXPECT_EQ(box_.y_axis.max_label_height, GlFont::kHeight);
}

// Fonts made from font files: the numbers are measured in the font's glyphs and drawn from its
// lists, and the title is drawn in filled outline glyphs.
TEST_F(AxesBoxRender, FontsFromFontFilesDrawNumbersAndTitle) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"))
    TS_SKIP_WITHOUT("the Liberation fonts");
  SceneFontSettings settings;
  settings.number_face = settings.title_face = "Liberation Serif";
  SceneFonts fonts;
  fonts.make(settings, 1, false, 1);
  ASSERT_TRUE(fonts.number_lists()->has_lists() && fonts.label_lists()->has_lists());
  box_.axes_style = kCornerAxes;
  box_.y_axis.numbered = true;
  box_.y_axis.axis_color = 0x0000FF;
  box_.y_axis.label = "Y";
  frame_.number_font = &fonts.number_font();
  frame_.label_font = &fonts.label_font();
  const auto red_pixels = [&](const std::vector<uint8_t>& px) { return count(px, 0, kSide - 1, 0, kSide - 1, kRed); };
  const int plain = red_pixels(draw("axes_box_font_numbers"));
  EXPECT_EQ(box_.y_axis.max_label_width, measure_scene_text("0.2", fonts.number_font()).width);
  EXPECT_EQ(box_.y_axis.max_label_height, measure_scene_text("0.8", fonts.number_font()).height);
  EXPECT_NE(box_.y_axis.max_label_width, measure_scene_text("0.2").width) << "not the pixel font's size";
  box_.y_axis.numbered = false;
  box_.invalidate();
  const int bare = red_pixels(draw("axes_box_font_bare"));
  EXPECT_GT(plain, bare + 30) << "the numbers";
  box_.y_axis.show_label = true;
  box_.invalidate();
  EXPECT_GT(red_pixels(draw("axes_box_font_title")), bare + 30) << "the title";
  fonts.clear();
}

TEST_F(AxesBoxRender, StyleNoneDrawsAxesOnlyInTheFlatView) {
  box_.axes_style = kNoAxes;
  box_.y_axis.axis_color = 0x0000FF;
  draw("axes_box_style_none");
  EXPECT_FALSE(glIsList(box_.y_axis.list_name));
  frame_.flat_view = true;
  const auto& px = draw("axes_box_flat");
  EXPECT_TRUE(glIsList(box_.y_axis.list_name));
  EXPECT_FALSE(glIsList(box_.z_axis.list_name));  // no Z axis in the flat view
  EXPECT_EQ(box_.x_axis.edge, 3);
  EXPECT_EQ(box_.y_axis.edge, 0);
  // No x and z margins: the Y axis line lies on z = 0.
  EXPECT_GT(count(px, column(0.5), column(0.5), row(0) - 1, row(0) + 1, kRed), 0);
  EXPECT_FALSE(glIsList(box_.yz_plane.grid_list) || glIsList(box_.yz_plane.place_list));
}

TEST_F(AxesBoxRender, RangeChangeRebuildsTheLists) {
  box_.axes_style = kNoAxes;
  box_.xy_plane.line_flags = kVerticalGrid;
  const int mid = row(0.5);
  EXPECT_GT(count(draw("axes_box_range_a"), column(0.2) - 1, column(0.2) + 1, mid, mid, kGreen), 0);
  box_.y_axis.data_max = 0.5;  // ticks 0, 0.1 .. 0.5
  const auto& px = draw("axes_box_range_b");
  EXPECT_GT(count(px, column(0.1) - 1, column(0.1) + 1, mid, mid, kGreen), 0);
  EXPECT_EQ(count(px, column(0.8) - 1, column(0.8) + 1, mid, mid, kGreen), 0);
}

TEST_F(AxesBoxRender, FlatViewShiftsNumbersWithAPowerOfTen) {
  frame_.flat_view = true;
  frame_.number_font = &font_numbers_;
  box_.x_axis.axis_color = 0xFF0000;  // blue, on edge 3 (x = 0) in the flat view
  box_.x_axis.numbered = true;
  box_.x_axis.data_max = 1e-4;  // numbers 2·10^-5 ...
  // The numbers stand right-aligned on the baseline at the ticks (all near z = 0); the rows
  // just above it hold number pixels only.
  const auto number_right_end = [&](const std::vector<uint8_t>& px) {
    for (int x = kSide - 1; x >= 0; --x)
      if (count(px, x, x, row(0) + 2, row(0) + 5, kBlue) > 0) return x;
    return -1;
  };
  const int before = number_right_end(draw("axes_box_flat_exponent_first"));
  ASSERT_TRUE(box_.x_axis.labels_have_exponent);
  // The next frame knows the numbers carry a power of ten and moves them out along -x.
  const int after = number_right_end(draw("axes_box_flat_exponent"));
  const double shift = flat_exponent_shift(box_.x_axis, box_.y_axis, kSide, 1) / 1.4 * kSide;
  EXPECT_GT(shift, 2);
  EXPECT_NEAR(before - after, shift, 1);
}

// Axis titles: the pixels a title adds, found by drawing the box with and without it.
class AxisTitleRender : public AxesBoxRender {
 protected:
  struct Box {
    int x0 = kSide, x1 = -1, y0 = kSide, y1 = -1;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
  };
  void SetUp() override {
    AxesBoxRender::SetUp();
    box_.axes_style = kCornerAxes;
    box_.y_axis.axis_color = 0x0000FF;  // red
    box_.y_axis.label = "L";
    frame_.text_height = 14;  // 2 x 2 pixels per glyph pixel
    frame_.label_font = &font_;
  }
  // The red pixels the Y axis title adds, and their bounding box.
  std::vector<uint8_t> title_mask(const char* name, Box& b) {
    box_.y_axis.show_label = false;
    const std::vector<uint8_t> without = draw((std::string(name) + "_untitled").c_str());
    box_.y_axis.show_label = true;
    const std::vector<uint8_t>& with = draw(name);
    std::vector<uint8_t> mask(static_cast<size_t>(kSide) * kSide, 0);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        if (at(with, x, y) != kRed || at(without, x, y) == kRed) continue;
        mask[static_cast<size_t>(y * kSide + x)] = 1;
        b = {std::min(b.x0, x), std::max(b.x1, x), std::min(b.y0, y), std::max(b.y1, y)};
      }
    return mask;
  }
  // Set pixels of the mask in a rectangle relative to the box's lower left corner.
  static int set_in(const std::vector<uint8_t>& mask, const Box& b, int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = b.y0 + y0; y <= b.y0 + y1; ++y)
      for (int x = b.x0 + x0; x <= b.x0 + x1; ++x) n += mask[static_cast<size_t>(y * kSide + x)];
    return n;
  }
  // An upright, unmirrored "L" of 2 x 2 pixel cells: a full left stroke, a full bottom bar and
  // nothing above the bar right of the stroke.
  static void expect_upright_l(const std::vector<uint8_t>& mask, const Box& b) {
    ASSERT_EQ(b.width(), 10);
    ASSERT_EQ(b.height(), 14);
    EXPECT_EQ(set_in(mask, b, 0, 1, 0, 13), 28) << "left stroke";
    EXPECT_EQ(set_in(mask, b, 0, 9, 0, 1), 20) << "bottom bar";
    EXPECT_EQ(set_in(mask, b, 2, 9, 2, 13), 0) << "open upper right";
  }
  GlFont font_;
};

TEST_F(AxisTitleRender, LiesBeyondTheAxisReadingAlongIt) {
  Box b;
  const auto mask = title_mask("axis_title", b);
  expect_upright_l(mask, b);
  // Centred on the axis (x = 0.5) and half a glyph (7 pixels) beyond its line at z = -0.03.
  EXPECT_NEAR((b.x0 + b.x1) / 2.0, column(0.5), 2);
  EXPECT_NEAR(b.y0, row(-0.03) + 7, 2);
}

TEST_F(AxisTitleRender, ClearsTheTickNumbers) {
  box_.y_axis.numbered = true;
  frame_.number_font = &font_;
  zoom_ = 1.3;
  Box b;
  const auto mask = title_mask("axis_title_numbered", b);
  expect_upright_l(mask, b);
  // Beyond the tick marks (z = -0.08) by the numbers' height plus half a glyph.
  const double tick_end = 100 + (0.5 + 0.08) / (1.4 * zoom_) * kSide;
  EXPECT_NEAR(b.y0, tick_end + box_.y_axis.max_label_height + 7, 2);
}

TEST_F(AxisTitleRender, KeepsItsScreenSizeAndReadsUprightInEveryView) {
  struct Case {
    double zoom;
    float turn;
  } cases[] = {{1, 0}, {1.5, 0}, {1.25, 0}, {1, 180}, {1, 90}, {1, -90}, {1.2, 30}};
  for (const auto& c : cases) {
    zoom_ = c.zoom;
    turn_ = c.turn;
    box_.invalidate();
    Box b;
    const auto mask = title_mask("axis_title_view", b);
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " turn " << c.turn);
    if (c.turn == 0 || c.turn == 180) {
      expect_upright_l(mask, b);
    } else if (c.turn == 90 || c.turn == -90) {  // along a vertical axis: turned a quarter
      ASSERT_EQ(b.width(), 14);
      ASSERT_EQ(b.height(), 10);
      // Turned left: stroke along the bottom, bar on the right; turned right: stroke along the
      // top, bar on the left. Any other pair is a mirror image.
      const bool left = set_in(mask, b, 0, 13, 0, 1) == 28 && set_in(mask, b, 12, 13, 0, 9) == 20;
      const bool right = set_in(mask, b, 0, 13, 8, 9) == 28 && set_in(mask, b, 0, 1, 0, 9) == 20;
      EXPECT_TRUE(left || right);
    } else {
      EXPECT_GT(b.width(), 0);
    }
  }
}

TEST_F(AxisTitleRender, NeedsTheLabelFontAndShowLabel) {
  box_.y_axis.label = "LLL";
  frame_.label_font = nullptr;
  Box none;
  title_mask("axis_title_no_font", none);
  EXPECT_LT(none.x1, 0) << "no font: no title";
  frame_.label_font = &font_;
  box_.y_axis.label = "";
  Box empty;
  title_mask("axis_title_empty", empty);
  EXPECT_LT(empty.x1, 0) << "an empty title draws nothing";
}

}  // namespace
}  // namespace plot3d
