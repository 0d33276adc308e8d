// The axes box drawn off screen and read back: box edges, back-plane fill and grid lines, and
// the axis line with its tick marks and numbers at the expected pixels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

#include "plot3d/axes_box.h"
#include "plot3d/gl_font.h"
#include "plot3d/offscreen_context.h"
#include "render_support.h"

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
    glOrtho(-0.2, 1.2, -1.2, 0.2, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90, 1, 0, 0);  // look down on the floor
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

}  // namespace
}  // namespace plot3d
