// The view's matrices after scripted mouse drags, zooms and spins, and the projection's fit of
// the scene.
#include <gtest/gtest.h>

#include <cmath>

#include "plot3d/plot_view.h"

namespace plot3d {
namespace {

constexpr int kSide = 200;

// The upper-left 3 x 3 block of a matrix, column-major.
std::array<double, 9> rotation_block(const Mat4& m) {
  return {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
}

void expect_same_rotation(const Mat4& got, const Mat4& want, double tolerance) {
  const auto g = rotation_block(got), w = rotation_block(want);
  for (size_t i = 0; i < 9; ++i) EXPECT_NEAR(g[i], w[i], tolerance) << "element " << i;
}

class ViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    view.set_viewport(kSide, kSide);
    view.set_up_scene(Extent::make({-1, 0, -2}, {1, 3, 2}));
    // A wheel turn of 0 folds the orientation: drags then turn about screen axes.
    view.wheel(0);
  }
  PlotView view;
};

struct DragCase {
  const char* name;
  PixelPoint from, to;
  Dir3 eye_axis;
  double degrees;
};

class ScriptedDrag : public ViewFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ScriptedDrag, TurnsTheSceneAboutTheScreenAxis) {
  const DragCase& c = GetParam();
  const Mat4 before = view.eye_rotation();
  ASSERT_TRUE(view.press(c.from, false));
  view.move({(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2}, true);
  view.move(c.to, true);
  EXPECT_NEAR(view.spin_angle, c.degrees, 1e-9);
  EXPECT_FALSE(view.release(c.to, false));
  EXPECT_EQ(view.spin_angle, 0);
  EXPECT_FALSE(view.dragging);
  EXPECT_EQ(view.mode, MouseMode::none);
  const Mat4 want = multiply(rotation_matrix(c.degrees, c.eye_axis.x, c.eye_axis.y, c.eye_axis.z), before);
  expect_same_rotation(view.eye_rotation(), want, 1e-9);
  view.set_up_model_view();
  expect_same_rotation(view.model_view,
                       multiply(want, scale_matrix(view.box_scale.x, view.box_scale.y, view.box_scale.z)), 1e-9);
}

const double kHalfAtan = std::atan(0.5) * 180 / M_PI;  // 26.57 degrees

INSTANTIATE_TEST_SUITE_P(
    Drags, ScriptedDrag,
    ::testing::Values(DragCase{"centre_to_right_edge", {100, 100}, {200, 100}, {0, 1, 0}, kHalfAtan},
                      DragCase{"centre_to_left_edge", {100, 100}, {0, 100}, {0, -1, 0}, kHalfAtan},
                      DragCase{"down_a_quarter", {100, 100}, {100, 150}, {1, 0, 0}, std::atan(0.25) * 180 / M_PI},
                      DragCase{"diagonal_up_right", {100, 100}, {150, 50}, {-1, 1, 0},
                               std::acos(1 / std::sqrt(1.125)) * 180 / M_PI},
                      DragCase{"edge_to_edge", {0, 100}, {200, 100}, {0, 1, 0}, 2 * kHalfAtan}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewFixture, TurnOfTheDragDoesNotDependOnTheEyeDistance) {
  for (double depth : {0.5, 1.0, 4.0}) {
    view.depth_scale = depth;
    view.set_up_projection();
    ASSERT_TRUE(view.press({100, 100}, false));
    view.move({200, 100}, true);
    EXPECT_NEAR(view.spin_angle, kHalfAtan, 1e-9) << depth;
    view.release({200, 100}, false);
  }
}

TEST_F(ViewFixture, ClickWithoutMovementChangesNothing) {
  const double tilt = view.tilt, rotation = view.rotation, twist = view.twist;
  ASSERT_TRUE(view.press({40, 60}, false));
  EXPECT_FALSE(view.release({40, 60}, true));
  EXPECT_EQ(view.tilt, tilt);
  EXPECT_EQ(view.rotation, rotation);
  EXPECT_EQ(view.twist, twist);
}

TEST_F(ViewFixture, ReleaseWithShiftAfterAFastMoveKeepsSpinning) {
  ASSERT_TRUE(view.press({100, 100}, false));
  view.move({120, 100}, true);
  view.move({130, 100}, true);
  EXPECT_TRUE(view.release({130, 100}, true));
  const double step = view.spin_step;
  EXPECT_GT(step, 0);
  const double angle = view.spin_angle;
  view.end_frame();
  EXPECT_NEAR(view.spin_angle, angle + step, 1e-12);
  // A rotate press stops the spin and keeps the turn it reached.
  const Mat4 reached = view.eye_rotation();
  ASSERT_TRUE(view.press({10, 10}, false));
  EXPECT_FALSE(view.spinning);
  EXPECT_EQ(view.spin_angle, 0);
  expect_same_rotation(view.eye_rotation(), reached, 1e-9);
}

TEST_F(ViewFixture, SlowLastMoveOrNoShiftDoesNotSpin) {
  ASSERT_TRUE(view.press({100, 100}, false));
  view.move({150, 100}, true);
  view.move({153, 100}, true);  // 3 pixels
  EXPECT_FALSE(view.release({153, 100}, true));
  ASSERT_TRUE(view.press({100, 100}, false));
  view.move({150, 100}, true);
  EXPECT_FALSE(view.release({150, 100}, false));
}

TEST_F(ViewFixture, SpinAngleStaysWithinOneTurn) {
  view.spinning = true;
  view.spin_step = 250;
  for (int i = 0; i < 10; ++i) {
    view.end_frame();
    EXPECT_LE(view.spin_angle, 360);
    EXPECT_GE(view.spin_angle, 0);
  }
}

TEST_F(ViewFixture, MoveWithoutButtonEndsTheDrag) {
  ASSERT_TRUE(view.press({100, 100}, false));
  view.move({140, 100}, true);
  view.move({150, 100}, false);
  EXPECT_FALSE(view.dragging);
  EXPECT_EQ(view.mode, MouseMode::none);
}

TEST_F(ViewFixture, ZoomDragKeepsTheDepthScaleInRange) {
  struct Case {
    int to_y;
    bool grows;
  };
  for (const Case& c : {Case{100000, false}, Case{-100000, true}}) {
    for (int k = 0; k < 40; ++k) {
      ASSERT_TRUE(view.press({100, 100}, true));
      view.move({100, c.to_y}, true);
      view.release({100, c.to_y}, false);
    }
    EXPECT_DOUBLE_EQ(view.depth_scale, c.grows ? 10000.0 : 0.0001);
  }
}

TEST_F(ViewFixture, WheelAwayZoomsOutAndMovesTheEyeBack) {
  const double z = view.z_position;
  view.wheel(120);  // 20 pixels of a 200-pixel viewport
  EXPECT_NEAR(view.depth_scale, 1.1, 1e-6);
  EXPECT_NEAR(view.z_position, z * 1.1, 1e-5 * z);
  view.wheel(-240);
  EXPECT_LT(view.depth_scale, 1.0);
}

TEST(FlatView, DragsDoNothingAndTheWheelFoldsTheViewFromAbove) {
  PlotView view;
  view.flat = true;
  view.set_viewport(kSide, kSide);
  view.set_up_scene(Extent::make({0, 0, 0}, {4, 1, 4}));
  const double tilt = view.tilt;
  EXPECT_FALSE(view.press({10, 10}, false));
  view.move({100, 100}, true);
  view.release({100, 100}, false);
  EXPECT_EQ(view.tilt, tilt);
  view.wheel(120);
  EXPECT_NEAR(view.depth_scale, 1.1, 1e-6);
  EXPECT_NEAR(view.tilt * kDegreesPerRadian, 90, 1e-6);
  EXPECT_NEAR(std::fmod(view.rotation * kDegreesPerRadian + 1e-9, 360.0), 0, 1e-6);
  EXPECT_NEAR(view.twist * kDegreesPerRadian, 90, 1e-6);
  // The 3-D view now looks from above as the flat one did.
  Mat4 flat_eye = view.eye_rotation();
  view.flat = false;
  expect_same_rotation(view.eye_rotation(), flat_eye, 1e-9);
}

// Every corner of the scene box lands inside the clip volume.
void expect_box_fits(const PlotView& view, const Extent& box) {
  const Mat4 m = multiply(view.projection, view.model_view);
  for (int k = 0; k < 8; ++k) {
    const double p[3] = {k & 1 ? box.max.x : box.min.x, k & 2 ? box.max.y : box.min.y, k & 4 ? box.max.z : box.min.z};
    double c[4];
    for (int r = 0; r < 4; ++r)
      c[r] = m[static_cast<size_t>(r)] * p[0] + m[static_cast<size_t>(4 + r)] * p[1] + m[static_cast<size_t>(8 + r)] * p[2] + m[static_cast<size_t>(12 + r)];
    for (int r = 0; r < 3; ++r) {
      EXPECT_LE(std::abs(c[r] / c[3]), 1.0) << "corner " << k << " axis " << r;
    }
  }
}

TEST(Projection, SceneFitsTheWindowInEveryMode) {
  const Extent box = Extent::make({-3, -1, 0}, {5, 2, 1});
  for (bool perspective : {false, true})
    for (bool constrained : {false, true})
      for (double tilt : {0.0, 35.0, 80.0}) {
        PlotView view;
        view.perspective = perspective;
        view.constrained = constrained;
        view.tilt = tilt * kViewDegree;
        view.rotation = 1.0;
        view.set_viewport(300, 150);
        view.set_up_scene(box);
        SCOPED_TRACE(testing::Message() << perspective << constrained << tilt);
        expect_box_fits(view, box);
      }
}

TEST(Projection, OrthographicWindowHasTheSceneRadiusAsHalfHeight) {
  PlotView view;
  view.set_viewport(kSide, kSide);
  view.set_up_scene(Extent::make({-1, -1, -1}, {1, 1, 1}));
  EXPECT_NEAR(view.window.top, view.scene_radius, 1e-6 * view.scene_radius);
  EXPECT_NEAR(view.projection[5], 1 / view.scene_radius, 1e-6);
  const double z = view.z_position;
  view.depth_scale = 2;
  view.set_up_projection();
  EXPECT_NEAR(view.z_position, 2 * z, 1e-9);
}

TEST(Projection, DegenerateBoxesWiden) {
  PlotView view;
  view.set_viewport(kSide, kSide);
  view.set_up_scene(Extent::make({5, 0, 5}, {5, 0, 5}));
  EXPECT_FLOAT_EQ(view.centre.x, 5.0f);
  EXPECT_FLOAT_EQ(view.centre.y, 0.0f);
  EXPECT_GT(view.scene_radius, 0);
  EXPECT_TRUE(std::isfinite(view.projection[0]));
}

TEST(Viewport, FieldOfViewFollowsTheHeightAndViewingDistance) {
  PlotView view;
  view.set_viewport(192, 96);  // one inch high at 96 dots per inch, seen from 18 inches
  EXPECT_NEAR(view.field_of_view, 2 * std::atan(1.0 / 36) * 180 / M_PI, 1e-9);
  EXPECT_DOUBLE_EQ(view.viewport_aspect, 2.0);
  view.viewing_distance = 0;
  view.set_viewport(96, 96);
  EXPECT_TRUE(std::isfinite(view.field_of_view));
}

}  // namespace
}  // namespace plot3d
