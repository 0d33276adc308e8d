// Selection tools with the mouse, clamping, and the values handed back.
#include <gtest/gtest.h>

#include "imageviewer/view_outputs.h"
#include "view_fixture.h"

namespace imageviewer_test {
namespace {

using namespace imageviewer;

// A 10 x 6 greyscale picture whose pixel (x, y) has the level 10 y + x, shown at zoom 1.
class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view_.state().color_data_type = kModelGrey;
    view_.state().color_data_type_out = kModelGrey;
    std::vector<double> v;
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 10; ++x) v.push_back(10 * y + x);
    matrix_ = Matrix(6, 10, v);
    view_.convert_one(matrix_.ref());
  }
  // Zoom 1: client and image points coincide.
  void click(int x, int y, bool ui_active = true) { view_.mouse_down({x, y}, 10, 6, ui_active); }
  void drag(int x, int y) { view_.mouse_move({x, y}, 10, 6, true); }

  RecordingHost host_;
  ImageView view_{&host_};
  Matrix matrix_{0, 0, {}};
};

TEST_F(SelectionTest, RectangleIsMovedByADragAndStopsAtTheEdge) {
  view_.set_tool(kToolRectangle);
  view_.state().selection = {2, 1, 5, 3};
  click(3, 2);
  drag(6, 2);
  EXPECT_EQ(view_.state().selection, (Selection{5, 1, 8, 3}));
  drag(9, 2);
  EXPECT_EQ(view_.state().selection, (Selection{6, 1, 9, 3}));  // right edge at W - 1
  view_.mouse_up();
}

TEST_F(SelectionTest, ClickOutsideStartsANewRectangleDraggedFromItsAnchor) {
  view_.set_tool(kToolRectangle);
  view_.state().coordinates_output = true;
  view_.state().selection = {2, 1, 5, 3};
  click(8, 5);
  EXPECT_EQ(view_.state().selection, (Selection{8, 5, 8, 5}));
  drag(15, 0);
  EXPECT_EQ(view_.state().selection, (Selection{8, 5, 9, 0}));
  EXPECT_EQ(host_.updates, 0);
  view_.mouse_up();
  EXPECT_EQ(host_.updates, 1);
  // Normalised when the outputs are read.
  view_.clamp_selection();
  EXPECT_EQ(view_.state().selection, (Selection{8, 0, 9, 5}));
}

TEST_F(SelectionTest, PointClickFiresAtOnceWhenNotActive) {
  view_.set_tool(kToolPoint);
  view_.state().pixel_output = true;
  click(3, 4, false);
  EXPECT_EQ(host_.updates, 1);
  click(3, 4, false);
  EXPECT_EQ(host_.updates, 1);  // the same pixel
  EXPECT_EQ(view_.state().selection.left, 3);
  EXPECT_EQ(view_.state().selection.top, 4);
}

TEST_F(SelectionTest, DoubleClickInsideTheRectangleClearsIt) {
  view_.set_tool(kToolRectangle);
  view_.state().selection = {1, 1, 4, 4};
  const int modified = host_.modified;
  view_.double_click({2, 2}, 10, 6);
  EXPECT_EQ(view_.state().selection, Selection{});
  EXPECT_EQ(host_.modified, modified);
  EXPECT_EQ(host_.updates, 0);
}

TEST_F(SelectionTest, MouseMoveSendsThePixelFeedback) {
  view_.mouse_move({3, 5}, 10, 6, false);
  ASSERT_EQ(host_.feedback.size(), 3u);
  EXPECT_EQ(host_.feedback[0], 3);
  EXPECT_EQ(host_.feedback[1], 5);
  EXPECT_EQ(host_.feedback[2], static_cast<int>(rgb(53, 53, 53)));
  view_.mouse_move({30, 5}, 10, 6, false);
  EXPECT_EQ(host_.feedback.size(), 3u);  // outside the picture
}

TEST_F(SelectionTest, PanToolMovesThePicture) {
  view_.set_tool(kToolPan);
  click(1, 1);
  drag(4, 3);
  EXPECT_EQ(view_.state().pan_x, 3);
  EXPECT_EQ(view_.state().pan_y, 2);
}

TEST_F(SelectionTest, CoordinatesByTool) {
  ViewState& st = view_.state();
  st.coordinates_output = true;
  st.origin = 1;
  const struct {
    int16_t tool;
    Selection s;
    std::vector<double> want;
    bool scalar;
  } cases[] = {
      {kToolNone, {}, {1, 1, 10, 6}, false},
      {kToolPoint, {4, 3, -1, -1}, {5, 4}, false},
      {kToolRectangle, {7, 4, 2, 1}, {3, 2, 8, 5}, false},
      {kToolRectangle, {2, 2, 2, 5}, {1, 1, 10, 6}, false},  // no width: the whole picture
      {kToolRow, {-1, 2, -1, -1}, {3}, true},
      {kToolColumn, {7, -1, -1, -1}, {8}, true},
  };
  for (const auto& c : cases) {
    st.mouse_action = c.tool;
    st.selection = c.s;
    const OutValue v = *result_value(view_);
    EXPECT_EQ(v.data, c.want) << c.tool;
    EXPECT_EQ(v.scalar, c.scalar) << c.tool;
  }
}

TEST_F(SelectionTest, PixelValuesFollowTheFlips) {
  ViewState& st = view_.state();
  st.pixel_output = true;
  st.mouse_action = kToolRow;
  st.selection = {-1, 2, -1, -1};
  st.flip_horiz = true;
  OutValue v = *result_value(view_);
  ASSERT_EQ(v.rows, 1);
  ASSERT_EQ(v.cols, 10);
  EXPECT_EQ(v.data.front(), 29);
  EXPECT_EQ(v.data.back(), 20);
  st.flip_horiz = false;
  st.flip_vert = true;
  st.mouse_action = kToolRectangle;
  st.selection = {1, 1, 2, 3};
  v = *result_value(view_);
  ASSERT_EQ(v.rows, 3);
  ASSERT_EQ(v.cols, 2);
  EXPECT_EQ(v.at(0, 0), 31);
  EXPECT_EQ(v.at(2, 1), 12);
}

TEST_F(SelectionTest, BothOutputsMakeAColumnOfTwo) {
  ViewState& st = view_.state();
  st.coordinates_output = st.pixel_output = true;
  st.mouse_action = kToolPoint;
  st.selection = {4, 3, -1, -1};
  st.origin = 1;
  const OutValue v = *result_value(view_);
  ASSERT_EQ(v.parts.size(), 2u);
  EXPECT_EQ(v.parts[0].data, (std::vector<double>{5, 4}));
  EXPECT_TRUE(v.parts[1].scalar);
  EXPECT_EQ(v.parts[1].data.front(), 34);
}

TEST_F(SelectionTest, ColourOutputsInEachModel) {
  ImageView colour;
  const Matrix m(1, 3, {255, 0, 0});
  colour.convert_one(m.ref());
  ViewState& st = colour.state();
  st.pixel_output = true;
  st.mouse_action = kToolPoint;
  st.selection = {0, 0, -1, -1};
  const struct {
    int32_t model;
    std::vector<double> want;
  } cases[] = {{kModelRGB, {255, 0, 0}}, {kModelHSV, {0, 255, 255}}, {kModelHLS, {0, 127.5, 255}}, {kModelGrey, {76}}};
  for (const auto& c : cases) {
    st.color_data_type_out = c.model;
    const OutValue v = *result_value(colour);
    EXPECT_EQ(v.data, c.want) << c.model;
  }
  // The port form of a colour region: side by side on one port, or one component per port.
  st.color_data_type_out = kModelRGB;
  st.mouse_action = kToolRectangle;
  EXPECT_EQ(pixel_port_values(colour, false).at(0).cols, 3);
  EXPECT_EQ(pixel_port_values(colour, true).size(), 3u);
  st.mouse_action = kToolNone;
  EXPECT_TRUE(pixel_port_values(colour, false).empty());
}

TEST(Outputs, NoneEnabledIsNothingAndAnEmptyPictureFails) {
  ImageView view;
  EXPECT_FALSE(result_value(view).has_value());
  view.state().pixel_output = true;
  try {
    (void)result_value(view);
    FAIL();
  } catch (const ViewError& e) {
    EXPECT_STREQ(e.what(), "no image available");
  }
}

}  // namespace
}  // namespace imageviewer_test
