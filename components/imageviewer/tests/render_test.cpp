// The viewer's face as pixels: placement by zoom, pan and flips, fit mode, and the inverted
// selection feedback.
#include <gtest/gtest.h>

#include "imageviewer/view_render.h"
#include "view_fixture.h"

namespace imageviewer_test {
namespace {

using namespace imageviewer;

ImageView two_by_two() {
  ImageView view;
  view.state().color_data_type = kModelGrey;
  const Matrix m(2, 2, {10, 20, 30, 40});
  view.convert_one(m.ref());
  return view;
}

TEST(Render, ZoomPanAndFlipsPlaceThePicture) {
  ImageView view = two_by_two();
  const Colour bg = 0x00FF00;
  Raster r = render_view(view, 3, 3, bg);
  EXPECT_EQ(r.at(0, 0), rgb(10, 10, 10));
  EXPECT_EQ(r.at(1, 1), rgb(40, 40, 40));
  EXPECT_EQ(r.at(2, 2), bg);
  view.state().zoom_factor = 2;
  view.state().pan_x = 1;
  r = render_view(view, 5, 4, bg);
  EXPECT_EQ(r.at(0, 0), bg);
  EXPECT_EQ(r.at(1, 0), rgb(10, 10, 10));
  EXPECT_EQ(r.at(2, 1), rgb(10, 10, 10));
  EXPECT_EQ(r.at(3, 3), rgb(40, 40, 40));
  view.state().flip_horiz = true;
  r = render_view(view, 5, 4, bg);
  EXPECT_EQ(r.at(1, 0), rgb(20, 20, 20));
}

TEST(Render, FitModeStretchesToTheClient) {
  ImageView view = two_by_two();
  view.state().zoom_factor = 0;
  const Raster r = render_view(view, 8, 4, 0);
  EXPECT_EQ(r.at(3, 1), rgb(10, 10, 10));
  EXPECT_EQ(r.at(4, 1), rgb(20, 20, 20));
  EXPECT_EQ(r.at(7, 3), rgb(40, 40, 40));
}

TEST(Render, SelectionFeedbackIsInverted) {
  ImageView view = two_by_two();
  view.state().mouse_action = kToolRow;
  view.state().selection = {-1, 1, -1, -1};
  const Raster with = render_view(view, 2, 2, 0);
  const Raster without = render_view(view, 2, 2, 0, false);
  EXPECT_EQ(with.at(0, 1), without.at(0, 1) ^ 0xFFFFFF);
  EXPECT_EQ(with.at(0, 0), without.at(0, 0));
  // Nothing drawn for an empty picture but the background.
  ImageView empty;
  const Raster blank = render_view(empty, 3, 2, 0x123456);
  for (Colour c : blank.pixels) EXPECT_EQ(c, 0x123456u);
}

}  // namespace
}  // namespace imageviewer_test
