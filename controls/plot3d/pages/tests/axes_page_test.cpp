// The axes page: grid settings shared with the back planes, three-state boxes, the range check
// and the enabled controls.
#include "plot3d/pages/axes_page.h"

#include <gtest/gtest.h>

namespace plot3d::pages {
namespace {

class AxesPageTest : public ::testing::Test {
 protected:
  std::unique_ptr<AxesPage> page(bool flat = false, bool no_axes = false) {
    auto p = std::make_unique<AxesPage>(&box_, &memory_, flat, no_axes);
    p->activate();
    return p;
  }
  AxesBox box_;
  PageMemory memory_;
};

TEST_F(AxesPageTest, DifferingPlanesShowIndeterminateAndStayUnchanged) {
  box_.xy.grid.ShowHorizontalGridLines = true;   // X's first plane
  box_.xz.grid.ShowVerticalGridLines = false;    // X's second plane
  box_.xy.grid.HorizontalGridColor = 0x11;
  box_.xz.grid.VerticalGridColor = 0x22;
  auto p = page();
  EXPECT_EQ(memory_.page, 1);
  EXPECT_EQ(p->gridLines, AxesPage::indeterminate);
  EXPECT_EQ(p->tickMarks, AxesPage::unchecked);
  EXPECT_TRUE(p->enabled().grid);
  p->command();
  ASSERT_TRUE(p->apply());
  EXPECT_TRUE(box_.xy.grid.ShowHorizontalGridLines);
  EXPECT_FALSE(box_.xz.grid.ShowVerticalGridLines);
  EXPECT_EQ(box_.xy.grid.HorizontalGridColor, 0x11u) << "the colour is written only after a change";
  EXPECT_EQ(AxesPage::clicked(AxesPage::indeterminate), AxesPage::checked);
  EXPECT_EQ(AxesPage::clicked(AxesPage::checked), AxesPage::unchecked);
}

TEST_F(AxesPageTest, ChangedGridReachesBothPlanesOfTheAxis) {
  auto p = page();
  ASSERT_TRUE(p->select_tab(1));  // Y: YZ horizontal, XY vertical
  p->gridLines = AxesPage::checked;
  p->set_grid_colour(0x0000FF);
  p->gridWeight = 2.5f;
  p->command();
  ASSERT_TRUE(p->apply());
  EXPECT_TRUE(box_.yz.grid.ShowHorizontalGridLines);
  EXPECT_TRUE(box_.xy.grid.ShowVerticalGridLines);
  EXPECT_EQ(box_.yz.grid.HorizontalGridColor, 0x0000FFu);
  EXPECT_EQ(box_.xy.grid.VerticalGridColor, 0x0000FFu);
  EXPECT_EQ(box_.xy.grid.VerticalGridLineWeight, 25);
  EXPECT_FALSE(box_.xz.grid.ShowHorizontalGridLines) << "Z's planes are untouched";
}

TEST_F(AxesPageTest, AxisValuesAndTheirChecks) {
  box_.axes[2].NumGrids = 1;
  memory_.axisTab = 2;
  auto p = page();
  EXPECT_EQ(p->gridIntervals, 1) << "a grid count below 2 loads as 2";
  p->shown.MinVal = 3;
  p->shown.MaxVal = 3;
  std::string message;
  EXPECT_FALSE(p->select_tab(0, &message));
  EXPECT_EQ(message, AxesPage::kRangeMessage);
  p->shown.MaxVal = 4;
  p->shown.Label = "height";
  p->axisWeight = 0.36f;
  p->command();
  ASSERT_TRUE(p->apply());
  EXPECT_EQ(box_.axes[2].MaxVal, 4);
  EXPECT_EQ(box_.axes[2].Label, "height");
  EXPECT_EQ(box_.axes[2].AxisLineWeight, 4);
  EXPECT_EQ(box_.axes[2].NumGrids, 2);
}

TEST_F(AxesPageTest, EnabledControls) {
  auto flat = page(true);
  EXPECT_TRUE(flat->enabled().all);
  ASSERT_TRUE(flat->select_tab(2));
  EXPECT_FALSE(flat->enabled().all);
  EXPECT_FALSE(flat->enabled().grid);
  auto plain = page(false, true);
  EXPECT_FALSE(plain->enabled().axisLook) << "no axes: no numbers, colour or weight";
  EXPECT_FALSE(plain->enabled().gridCount) << "automatic grid";
  plain->shown.AutoGridAxis = false;
  plain->command();
  EXPECT_TRUE(plain->enabled().gridCount);
}

}  // namespace
}  // namespace plot3d::pages
