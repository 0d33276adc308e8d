// The back-planes page and the planes' shared sinks.
#include "plot3d/pages/back_planes_page.h"

#include <gtest/gtest.h>

namespace plot3d::pages {
namespace {

TEST(BackPlaneSink, SharedWhileHeldAndRefilledAfterwards) {
  BackPlane plane;
  auto a = plane.prop_sink();
  auto b = plane.prop_sink();
  EXPECT_EQ(a.get(), b.get());
  a->values.ShowHorizontalGridLines = true;
  EXPECT_TRUE(b->values.ShowHorizontalGridLines) << "both pages see one pending value";
  EXPECT_FALSE(plane.grid.ShowHorizontalGridLines);
  a.reset();
  b.reset();
  EXPECT_FALSE(plane.prop_sink()->values.ShowHorizontalGridLines) << "a new sink starts from the plane";
}

class BackPlanesPageTest : public ::testing::Test {
 protected:
  std::unique_ptr<BackPlanesPage> page(bool flat = false) {
    auto p = std::make_unique<BackPlanesPage>(std::array<BackPlane*, 3>{&xy_, &yz_, &xz_}, &memory_, flat);
    p->activate();
    return p;
  }
  BackPlane xy_, yz_, xz_;
  PageMemory memory_;
};

TEST_F(BackPlanesPageTest, WeightsRoundToTenths) {
  auto p = page();
  EXPECT_EQ(memory_.page, 5);
  EXPECT_FLOAT_EQ(p->subdivisionWeightH, 0.5f);
  p->subdivisionWeightH = 0.36f;
  ASSERT_TRUE(p->select_tab(1));
  ASSERT_TRUE(p->select_tab(0));
  EXPECT_FLOAT_EQ(p->subdivisionWeightH, 0.4f);
  p->gridWeightV = 10.5f;
  std::string message;
  EXPECT_FALSE(p->select_tab(2, &message));
  EXPECT_EQ(message, "The line weight must be between 0.1 and 10.");
  EXPECT_EQ(p->shown_tab(), 0);
}

TEST_F(BackPlanesPageTest, FillColourKeptWhileFillIsOff) {
  auto p = page();
  p->shown.Fill = false;
  p->shown.FillColor = 0x123456;
  p->command();
  EXPECT_FALSE(p->enabled().fillColour);
  ASSERT_TRUE(p->apply());
  EXPECT_FALSE(xy_.Fill);
  EXPECT_EQ(xy_.FillColor, 0x123456u);
}

TEST_F(BackPlanesPageTest, GridChangesFromAnotherPageReachThePlane) {
  auto p = page();
  auto axes_page_sink = xz_.prop_sink();  // held by the axes page of the same sheet
  axes_page_sink->values.ShowVerticalGridLines = true;
  ASSERT_TRUE(p->select_tab(2));
  EXPECT_TRUE(p->shown.grid.ShowVerticalGridLines) << "the pending value shows here";
  EXPECT_EQ(p->axis_names()[0], std::string("Z"));
  p->shown.grid.VerticalGridColor = 0xFF;
  p->command();
  ASSERT_TRUE(p->apply());
  EXPECT_TRUE(xz_.grid.ShowVerticalGridLines);
  EXPECT_EQ(xz_.grid.VerticalGridColor, 0xFFu);
  EXPECT_EQ(memory_.planeTab, 2);
}

TEST_F(BackPlanesPageTest, FlatPlotsLockTheSidePlanes) {
  auto p = page(true);
  EXPECT_TRUE(p->enabled().all) << "the XY plane stays editable";
  ASSERT_TRUE(p->select_tab(1));
  EXPECT_FALSE(p->enabled().all);
  EXPECT_FALSE(p->enabled().fillColour);
}

}  // namespace
}  // namespace plot3d::pages
