// The general page: view ranges, plot kinds kept per tab until Apply, and the enabled controls.
#include "plot3d/pages/general_page.h"

#include <gtest/gtest.h>

namespace plot3d::pages {
namespace {

class GeneralPageTest : public ::testing::Test {
 protected:
  std::unique_ptr<GeneralPage> page(std::initializer_list<ViewAs> kinds) {
    models_.clear();
    std::vector<PlotModel*> raw;
    for (ViewAs k : kinds) {
      models_.push_back(std::make_unique<PlotModel>());
      models_.back()->view_kind = static_cast<int>(k);
      raw.push_back(models_.back().get());
    }
    auto p = std::make_unique<GeneralPage>(raw, &plot_, &memory_);
    p->activate();
    return p;
  }
  std::vector<std::unique_ptr<PlotModel>> models_;
  PlotViewSettings plot_;
  PageMemory memory_;
};

TEST_F(GeneralPageTest, LoadsTheViewRoundedToHundredths) {
  plot_.rotation = 12.3456;
  plot_.tilt = 40;
  plot_.radius = 2.5;
  plot_.showBorder = true;
  auto p = page({ViewAs::surface});
  EXPECT_EQ(memory_.page, 0);
  EXPECT_FLOAT_EQ(p->rotation, 12.35f);
  EXPECT_FLOAT_EQ(p->tilt, 40);
  EXPECT_FLOAT_EQ(p->zoom, 2.5f);
  EXPECT_EQ(p->displayAs, 0);
  EXPECT_TRUE(p->enabled().borderColour);
}

TEST_F(GeneralPageTest, ViewRanges) {
  auto p = page({ViewAs::surface});
  struct Case {
    float rotation, tilt, zoom;
    bool ok;
  } cases[] = {
      {0, 180, 1, true}, {0, 181, 1, false}, {-360, 0, 1, true}, {-361, 0, 1, false},
      {0, 0, 0, false},  {0, 0, 0.0001f, true}, {0, 0, 10000, true}, {0, 0, 10001, false},
  };
  for (const auto& c : cases) {
    p->rotation = c.rotation;
    p->tilt = c.tilt;
    p->zoom = c.zoom;
    EXPECT_EQ(p->kill_active(), c.ok) << c.rotation << " " << c.tilt << " " << c.zoom;
  }
}

TEST_F(GeneralPageTest, KindsStayPendingUntilApply) {
  auto p = page({ViewAs::surface, ViewAs::surface});
  p->displayAs = 1;
  p->command();
  ASSERT_TRUE(p->select_tab(1));
  EXPECT_EQ(p->displayAs, 0);
  ASSERT_TRUE(p->select_tab(0));
  EXPECT_EQ(p->displayAs, 1) << "the changed kind is shown again";
  EXPECT_EQ(models_[0]->view_as(), ViewAs::surface) << "nothing applied yet (Cancel keeps it)";
  p->displayAs = 9;  // no kind: stored as a surface
  ASSERT_TRUE(p->select_tab(1));
  p->displayAs = 4;
  p->rotation = 30;
  p->command();
  ASSERT_TRUE(p->apply());
  EXPECT_EQ(models_[0]->view_as(), ViewAs::surface);
  EXPECT_EQ(models_[1]->view_as(), ViewAs::bar);
  EXPECT_EQ(plot_.rotation, 30);
  EXPECT_TRUE(plot_.modified);
}

TEST_F(GeneralPageTest, OnlyContourPlotsDisableTheSceneControls) {
  auto p = page({ViewAs::contour});
  EXPECT_FALSE(p->enabled().scene);
  EXPECT_FALSE(p->enabled().axesStyle);
  p->showBox = true;
  p->command();
  EXPECT_TRUE(p->enabled().boxColour) << "the box colour follows the box check box";
  auto mixed = page({ViewAs::contour, ViewAs::surface});
  EXPECT_TRUE(mixed->enabled().scene);
  ASSERT_TRUE(mixed->select_tab(1));
  EXPECT_TRUE(mixed->enabled().scene);
  EXPECT_TRUE(mixed->enabled().axesStyle);
  mixed->displayAs = 3;
  mixed->command();
  EXPECT_FALSE(mixed->enabled().scene) << "a vector field beside a contour plot";
  EXPECT_FALSE(mixed->enabled().axesStyle);
}

TEST_F(GeneralPageTest, RefusedValueKeepsTheTab) {
  auto p = page({ViewAs::surface, ViewAs::contour});
  p->tilt = 200;
  std::string message;
  EXPECT_FALSE(p->select_tab(1, &message));
  EXPECT_EQ(message, "The tilt must be between 0 and 180.");
  EXPECT_EQ(p->shown_tab(), 0);
}

}  // namespace
}  // namespace plot3d::pages
