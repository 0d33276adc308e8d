// The appearance page: fill, lines and points through each plot kind's views.
#include "plot3d/pages/appearance_page.h"

#include <gtest/gtest.h>

namespace plot3d::pages {
namespace {

class AppearancePageTest : public ::testing::Test {
 protected:
  std::unique_ptr<AppearancePage> page(std::initializer_list<ViewAs> kinds) {
    models_.clear();
    std::vector<PlotModel*> raw;
    for (ViewAs k : kinds) {
      models_.push_back(std::make_unique<PlotModel>());
      models_.back()->view_kind = static_cast<int>(k);
      raw.push_back(models_.back().get());
    }
    return make(raw);
  }
  std::unique_ptr<AppearancePage> make(const std::vector<PlotModel*>& raw) {
    auto p = std::make_unique<AppearancePage>(raw, &memory_);
    p->activate();
    return p;
  }
  std::vector<std::unique_ptr<PlotModel>> models_;
  PageMemory memory_;
};

TEST_F(AppearancePageTest, FilledWithContoursWins) {
  auto m = std::make_unique<PlotModel>();
  m->set_flag(Flag::FillZContours3D, true);
  m->set_flag(Flag::DrawFilledPolygons, true);
  auto p = make({m.get()});
  EXPECT_EQ(memory_.page, 2);
  EXPECT_EQ(p->fillStyle, 1);
  EXPECT_FALSE(p->enabled().fillColour);
}

TEST_F(AppearancePageTest, HiddenLinesOnlyWithoutFillAndWithLines) {
  auto p = page({ViewAs::surface});
  p->fillStyle = 2;
  p->lineStyle = 0;
  p->command();
  EXPECT_TRUE(p->enabled().hiddenLine);
  p->lineStyle = 2;
  p->command();
  EXPECT_FALSE(p->enabled().hiddenLine);
  p->fillStyle = 0;
  p->lineStyle = 0;
  p->command();
  EXPECT_FALSE(p->enabled().hiddenLine);
}

TEST_F(AppearancePageTest, NewColourKeepsTheAlphaByte) {
  auto p = page({ViewAs::surface});
  models_[0]->PolygonColor = 0x80FF0000u;
  auto q = make({models_[0].get()});
  q->fillColour = 0x00FF00;
  q->command();
  ASSERT_TRUE(q->apply());
  EXPECT_EQ(models_[0]->PolygonColor, 0x8000FF00u);
}

TEST_F(AppearancePageTest, ContourPlotDisablesPointsAndStyleButtons) {
  auto p = page({ViewAs::contour});
  EXPECT_FALSE(p->enabled().points);
  EXPECT_FALSE(p->enabled().pointControls);
  EXPECT_FALSE(p->enabled().fillStyle);
  EXPECT_FALSE(p->enabled().lineStyle);
  EXPECT_STREQ(p->style_captions().first, "Plot3DLinesContour");
}

TEST_F(AppearancePageTest, DataPointsKeepTheirFillChoice) {
  auto p = page({ViewAs::data_points, ViewAs::surface});
  const int fill = p->fillStyle;
  p->fillStyle = 0;
  ASSERT_TRUE(p->select_tab(1));
  ASSERT_TRUE(p->select_tab(0));
  EXPECT_EQ(p->fillStyle, fill) << "the fill choice of data points is not stored";
}

TEST_F(AppearancePageTest, ViewsWriteTheFlagsOfThePlotKind) {
  auto p = page({ViewAs::bar, ViewAs::data_points});
  p->fillStyle = 2;
  p->lineStyle = 0;
  p->halfFill = true;
  ASSERT_TRUE(p->select_tab(1));
  p->lineStyle = 0;  // data points: lines join the points
  p->points = true;
  p->lineWidth = 10.5f;
  EXPECT_FALSE(p->apply()) << "a line width above 10 is refused";
  p->lineWidth = 0.1f;
  p->command();
  ASSERT_TRUE(p->apply());
  EXPECT_FALSE(models_[0]->flag(Flag::BarFilled));
  EXPECT_TRUE(models_[0]->flag(Flag::BarLines));
  EXPECT_TRUE(models_[0]->flag(Flag::BarHalfFilled));
  EXPECT_TRUE(models_[1]->flag(Flag::ScatterLines));
  EXPECT_TRUE(models_[1]->flag(Flag::ScatterPoints));
  EXPECT_FLOAT_EQ(models_[1]->LineWidth, 0.1f);
}

}  // namespace
}  // namespace plot3d::pages
