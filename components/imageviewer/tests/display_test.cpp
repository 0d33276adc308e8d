// Window and level, the greyscale palette, zoom, orientation and position mapping.
#include <gtest/gtest.h>

#include <cmath>

#include "imageviewer/image_view.h"
#include "view_fixture.h"

namespace imageviewer_test {
namespace {

using namespace imageviewer;

TEST(GreyscalePalette, WindowSpreadsTheRampBetweenItsEnds) {
  ImageView view;
  view.state().window_min = 100, view.state().window_max = 200;
  const Palette p = view.greyscale_palette();
  EXPECT_EQ(p[0], 0u);
  EXPECT_EQ(p[99], 0u);
  EXPECT_EQ(p[150], rgb(128, 128, 128));
  EXPECT_EQ(p[200], 0xFFFFFFu);
  EXPECT_EQ(p[255], 0xFFFFFFu);
}

TEST(GreyscalePalette, OddStoredValuesStayInsideThePalette) {
  ImageView view;
  ViewState& st = view.state();
  // A window reaching outside 0 to 255, a single colour and an empty window.
  st.window_min = -50, st.window_max = 400, st.greyscale_num_colors = 1;
  Palette p = view.greyscale_palette();
  EXPECT_EQ(p[0], 0u);
  st.window_min = st.window_max = 128, st.greyscale_num_colors = 256;
  p = view.greyscale_palette();
  EXPECT_EQ(p[127], 0u);
  EXPECT_EQ(p[128], 0xFFFFFFu);
}

TEST(WindowAndLevel, SettersMoveAndClampTheWindow) {
  const struct {
    double level, width;  // NaN: not set
    float lo, hi;
  } cases[] = {{200, NAN, 72.5f, 255}, {NAN, 100, 77.5f, 177.5f}, {10, NAN, 0, 137.5f}};
  for (const auto& c : cases) {
    RecordingHost host;
    ImageView view(&host);
    if (!std::isnan(c.level)) view.set_brightness_level(c.level);
    if (!std::isnan(c.width)) view.set_contrast_window(c.width);
    EXPECT_EQ(view.state().window_min, c.lo);
    EXPECT_EQ(view.state().window_max, c.hi);
    EXPECT_EQ(host.modified, 1);
    EXPECT_EQ(host.redraws, 0);
  }
}

TEST(WindowAndLevel, ColourPictureGetsAWindowedDisplayCopy) {
  RecordingHost host;
  ImageView view(&host);
  const Matrix m(1, 6, {75, 40, 0, 0, 0, 0});
  view.convert_one(m.ref());
  EXPECT_EQ(view.display_copy(), nullptr);
  EXPECT_TRUE(view.set_window(50, 100));
  ASSERT_NE(view.display_copy(), nullptr);
  EXPECT_EQ(red_of(view.displayed().colour(0, 0)), 128);
  EXPECT_EQ(red_of(view.displayed().colour(1, 0)), 0);
  EXPECT_FALSE(view.set_window(50, 100));
  // The reset drops the copy and fires for a pixel output only.
  view.state().pixel_output = true;
  view.window_reset();
  EXPECT_EQ(view.display_copy(), nullptr);
  EXPECT_EQ(host.updates, 1);
  EXPECT_TRUE(view.state().neutral_window());
}

TEST(WindowAndLevel, GreyscaleWindowActsThroughThePalette) {
  ImageView view;
  view.state().color_data_type = kModelGrey;
  const Matrix m(1, 2, {150, 99});
  view.convert_one(m.ref());
  view.set_window(100, 200);
  EXPECT_EQ(view.display_copy(), nullptr);
  EXPECT_EQ(view.displayed().colour(0, 0), rgb(128, 128, 128));
  EXPECT_EQ(view.displayed().colour(1, 0), 0u);
}

TEST(Colormap, ResetAndApplyRebuildThePalette) {
  RecordingHost host;
  ImageView view(&host);
  view.state().color_data_type = kModelGrey;
  const Matrix m(1, 1, {255});
  view.convert_one(m.ref());
  EXPECT_TRUE(view.apply_colormap(rgb(0, 0, 0), rgb(255, 0, 0), 2, 0, 255));
  EXPECT_EQ(view.displayed().colour(0, 0), rgb(255, 0, 0));
  EXPECT_FALSE(view.apply_colormap(rgb(0, 0, 0), rgb(255, 0, 0), 2, 0, 255));
  view.colormap_reset();
  EXPECT_EQ(view.displayed().colour(0, 0), 0xFFFFFFu);
  EXPECT_EQ(view.state().greyscale_num_colors, 256);
}

TEST(Zoom, StepsAreLimited) {
  ImageView view;
  ViewState& st = view.state();
  for (int i = 0; i < 6; ++i) view.zoom_in();
  EXPECT_NEAR(st.zoom_factor, std::pow(1.1, 6), 1e-12);
  st.zoom_factor = 7.5;
  view.zoom_in();
  EXPECT_EQ(st.zoom_factor, 8.0);
  view.zoom_in();
  EXPECT_EQ(st.zoom_factor, 8.0);
  st.zoom_factor = 0.13;
  view.zoom_out();
  EXPECT_EQ(st.zoom_factor, 0.125);
  st.zoom_factor = 1.1;
  view.zoom_out();
  EXPECT_EQ(st.zoom_factor, 1.0);
  view.zoom_to_window();
  EXPECT_TRUE(st.fit_mode());
  EXPECT_FALSE(view.set_zoom_factor(2.0));
  view.zoom_in();
  EXPECT_NEAR(st.zoom_factor, 1.1, 1e-15);
}

// Rotations through the flip and transpose toggles: (T, FH, FV) before and after.
TEST(Orientation, RotationTables) {
  const int clockwise[8] = {0b110, 0b111, 0b110, 0b111, 0b110, 0b000, 0b000, 0b001};
  const int counter[8] = {0b101, 0b101, 0b111, 0b111, 0b101, 0b000, 0b000, 0b010};
  for (int before = 0; before < 8; ++before)
    for (bool cw : {true, false}) {
      ImageView view;
      ViewState& st = view.state();
      st.transpose = before & 4, st.flip_horiz = before & 2, st.flip_vert = before & 1;
      cw ? view.rotate_clockwise() : view.rotate_counter_clockwise();
      const int after = (st.transpose ? 4 : 0) | (st.flip_horiz ? 2 : 0) | (st.flip_vert ? 1 : 0);
      EXPECT_EQ(after, (cw ? clockwise : counter)[before]) << before << (cw ? " cw" : " ccw");
    }
}

TEST(Orientation, RotatingTwiceReturnsAndTransposesThePicture) {
  RecordingHost host;
  ImageView view(&host);
  view.state().color_data_type = kModelGrey;
  view.state().coordinates_output = true;
  const Matrix m(2, 3, {1, 2, 3, 4, 5, 6});
  view.convert_one(m.ref());
  view.rotate_clockwise();
  EXPECT_EQ(host.updates, 2);  // the transpose toggle's event and the command's own
  EXPECT_EQ(view.main().width(), 2);
  EXPECT_EQ(view.main().index(1, 0), 4);
  view.rotate_clockwise();
  EXPECT_FALSE(view.state().transpose || view.state().flip_horiz || view.state().flip_vert);
  EXPECT_EQ(view.main().width(), 3);
  EXPECT_EQ(view.main().index(2, 1), 6);
}

TEST(Orientation, TransposeSwapsTheSelection) {
  ImageView view;
  const Matrix m = ramp(4, 9);
  view.convert_one(m.ref());
  ViewState& st = view.state();
  st.mouse_action = kToolRectangle;
  st.selection = {0, 1, 2, 3};
  view.toggle_transpose();
  EXPECT_EQ(st.selection, (Selection{1, 0, 3, 2}));
  st.mouse_action = kToolRow;
  st.selection = {-1, 2, -1, -1};
  view.toggle_transpose();
  EXPECT_EQ(st.mouse_action, kToolColumn);
  EXPECT_EQ(st.selection.left, 2);
}

TEST(Positions, ClientAndImageMapBothWays) {
  ImageView view;
  const Matrix m = ramp(10, 60);  // a 20 x 10 colour picture
  view.convert_one(m.ref());
  ViewState& st = view.state();
  st.zoom_factor = 2.0, st.pan_x = 4, st.pan_y = 6;
  EXPECT_EQ(view.image_to_client({3, 2}, 100, 100), (Point{10, 10}));
  EXPECT_EQ(view.client_to_image({11, 11}, 100, 100), (Point{3, 2}));
  // Fit mode with a horizontal flip: a click near the left edge is near the right edge.
  st.zoom_factor = 0.0, st.pan_x = st.pan_y = 0, st.flip_horiz = true;
  EXPECT_EQ(view.client_to_image({2, 50}, 200, 100), (Point{19, 5}));
  EXPECT_EQ(view.image_to_client({19, 5}, 200, 100), (Point{0, 50}));
}

}  // namespace
}  // namespace imageviewer_test
