// The special page: which contour fields the shown controls edit, directions and tabs keeping
// their values, the enabled controls and what Apply writes.
#include "plot3d/pages/special_page.h"

#include <gtest/gtest.h>

namespace plot3d::pages {
namespace {

class SpecialPageTest : public ::testing::Test {
 protected:
  std::unique_ptr<SpecialPage> page(std::initializer_list<ViewAs> kinds) {
    models_.clear();
    std::vector<PlotModel*> raw;
    for (ViewAs k : kinds) {
      models_.push_back(std::make_unique<PlotModel>());
      models_.back()->view_kind = static_cast<int>(k);
      raw.push_back(models_.back().get());
    }
    auto p = std::make_unique<SpecialPage>(raw, &memory_);
    p->activate();
    return p;
  }
  std::vector<std::unique_ptr<PlotModel>> models_;
  PageMemory memory_;
};

TEST_F(SpecialPageTest, SurfaceEditsTheThreeDimensionalFields) {
  auto p = page({ViewAs::surface});
  EXPECT_EQ(memory_.page, 6);
  EXPECT_EQ(p->direction, 2);
  EXPECT_FALSE(p->enabled().numbered) << "numbered only when every model is flat and Z is chosen";
  p->draw = true;
  p->fill = true;
  p->automatic = false;
  p->count = 7;
  p->command();
  ASSERT_TRUE(p->apply());
  EXPECT_TRUE(models_[0]->flag(Flag::DrawZContours3D));
  EXPECT_TRUE(models_[0]->flag(Flag::FillZContours3D));
  EXPECT_EQ(models_[0]->contours3D[2], 7);
}

TEST_F(SpecialPageTest, ContourPlotEditsThePlainFields) {
  auto p = page({ViewAs::contour});
  EXPECT_TRUE(p->enabled().numbered);
  EXPECT_FALSE(p->enabled().direction) << "every model is flat";
  p->fill = true;
  p->numbered = true;
  p->automatic = false;
  p->count = 5;
  p->command();
  ASSERT_TRUE(p->apply());
  EXPECT_TRUE(models_[0]->flag(Flag::FillZContours));
  EXPECT_TRUE(models_[0]->flag(Flag::NumberedContoursZ));
  EXPECT_EQ(models_[0]->contours[2], 5);
}

TEST_F(SpecialPageTest, DirectionsKeepTheirValues) {
  auto p = page({ViewAs::contour, ViewAs::surface});
  ASSERT_TRUE(p->select_direction(0));
  p->draw = true;
  p->automatic = false;
  p->count = 3;
  ASSERT_TRUE(p->select_direction(1));
  EXPECT_FALSE(p->draw);
  ASSERT_TRUE(p->select_direction(0));
  EXPECT_TRUE(p->draw);
  EXPECT_EQ(p->count, 3);
  p->count = 0;
  std::string message;
  EXPECT_FALSE(p->select_direction(2, &message));
  EXPECT_EQ(message, "The number of contours must be between 1 and 99.");
  p->count = 3;
  p->command();
  ASSERT_TRUE(p->apply());
  EXPECT_TRUE(models_[0]->flag(Flag::DrawXContours));
  EXPECT_EQ(models_[0]->contours[0], 3);
}

TEST_F(SpecialPageTest, EnabledControlsByPlotKind) {
  auto bars = page({ViewAs::bar});
  EXPECT_TRUE(bars->enabled().bar);
  EXPECT_FALSE(bars->enabled().contour);
  EXPECT_FALSE(bars->enabled().direction);
  auto points = page({ViewAs::data_points});
  EXPECT_FALSE(points->enabled().connectivity) << "data points without lines";
  models_[0]->set_flag(Flag::ScatterLines, true);
  auto joined = std::make_unique<SpecialPage>(std::vector<PlotModel*>{models_[0].get()}, nullptr);
  joined->activate();
  EXPECT_TRUE(joined->enabled().connectivity) << "data points joined by lines";
  models_[0]->set_flag(Flag::ScatterLines, false);
  auto dots = std::make_unique<SpecialPage>(std::vector<PlotModel*>{models_[0].get()}, nullptr);
  dots->activate();
  EXPECT_FALSE(dots->enabled().connectivity);
  auto grid = std::make_unique<HeightModel>();
  ASSERT_TRUE(grid->set_heights({0, 1, 2, 3}, 2, 2));
  SpecialPage regular({grid.get()}, nullptr);
  regular.activate();
  EXPECT_FALSE(regular.enabled().interpolation) << "a regular grid is not interpolated";
}

TEST_F(SpecialPageTest, BarAndLineSettingsReachEveryModel) {
  auto p = page({ViewAs::bar, ViewAs::bar});
  p->barLayout = 2;
  p->barSpacing = 40;
  ASSERT_TRUE(p->select_tab(1));
  EXPECT_EQ(memory_.modelTab, 1);
  EXPECT_EQ(p->barLayout, 0);
  p->lineStyle = 3;
  p->barSpacing = 101;
  EXPECT_FALSE(p->apply());
  p->barSpacing = 100;
  p->command();
  ASSERT_TRUE(p->apply());
  EXPECT_EQ(models_[0]->BarPlotLayout, 2);
  EXPECT_EQ(models_[0]->BarPlotSpacing, 40);
  EXPECT_EQ(models_[1]->LineStyle, 3);
  EXPECT_EQ(models_[1]->BarPlotSpacing, 100);
}

}  // namespace
}  // namespace plot3d::pages
