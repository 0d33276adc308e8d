// The lighting page: presets matched to what is shown, lights created by an apply, the
// position edits' number rule and the enabled controls.
#include "plot3d/pages/lighting_page.h"

#include <gtest/gtest.h>

namespace plot3d::pages {
namespace {

class LightingPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plot_.lighting = true;
    for (int i = 0; i < 3; ++i) plot_.lights[static_cast<size_t>(i)].emplace(i);
  }
  std::unique_ptr<LightingPage> page() {
    auto p = std::make_unique<LightingPage>(&plot_, &memory_);
    p->activate();
    return p;
  }
  PlotViewSettings plot_;
  PageMemory memory_;
};

TEST_F(LightingPageTest, PresetStaysSelectedAfterApply) {
  auto p = page();
  EXPECT_EQ(memory_.page, 3);
  EXPECT_EQ(p->preset_selection(), -1);
  p->choose_preset(4);
  EXPECT_EQ(p->preset_selection(), 4);
  EXPECT_EQ(p->ambient, rgb(32, 32, 32));
  ASSERT_TRUE(p->apply());
  EXPECT_EQ(plot_.ambientLight, rgb(32, 32, 32));
  EXPECT_EQ(plot_.lights[0]->diffuse_colour(), rgb(255, 0, 0));
  EXPECT_EQ(plot_.lights[1]->pos_y(), 1.0f);
  EXPECT_EQ(plot_.lights[2]->position_scale(), 0.0f);
  auto again = page();
  EXPECT_EQ(again->preset_selection(), 4) << "the applied settings match the preset";
}

TEST_F(LightingPageTest, LightFiveOnClearsThePreset) {
  auto p = page();
  p->choose_preset(1);
  ASSERT_TRUE(p->select_tab(4));
  EXPECT_EQ(memory_.lightTab, 4);
  p->shown.enabled = true;
  p->command();
  EXPECT_EQ(p->preset_selection(), -1);
  p->shown.enabled = false;
  p->command();
  EXPECT_EQ(p->preset_selection(), 1);
  ASSERT_TRUE(p->select_tab(0));
  p->shown.diffuse = rgb(1, 2, 3);  // a colour picked for light 1
  p->command();
  EXPECT_EQ(p->preset_selection(), -1);
}

TEST_F(LightingPageTest, ApplyCreatesEnabledLightsOnly) {
  auto p = page();
  ASSERT_TRUE(p->select_tab(5));
  p->shown.enabled = true;
  p->shown.diffuse = rgb(10, 20, 30);
  p->shown.positional = true;
  ASSERT_TRUE(p->select_tab(6));
  p->shown.enabled = false;
  p->command();
  ASSERT_TRUE(p->apply());
  ASSERT_TRUE(plot_.lights[5].has_value());
  EXPECT_EQ(plot_.lights[5]->diffuse_colour(), rgb(10, 20, 30));
  EXPECT_EQ(plot_.lights[5]->position_scale(), 1.0f);
  EXPECT_FALSE(plot_.lights[6].has_value()) << "a disabled light is not created";
  ASSERT_TRUE(p->select_tab(0));
  p->shown.enabled = false;
  p->command();
  ASSERT_TRUE(p->apply());
  ASSERT_TRUE(plot_.lights[0].has_value()) << "an apply switches lights off, never removes them";
  EXPECT_EQ(plot_.lights[0]->enabled, 0);
}

TEST_F(LightingPageTest, PositionEditsTakeOnlyNumbers) {
  auto p = page();
  EXPECT_TRUE(p->set_position_text(0, " 2.5 "));
  EXPECT_EQ(p->shown.x, 2.5f);
  EXPECT_FALSE(p->set_position_text(1, "abc"));
  EXPECT_FALSE(p->set_position_text(1, ""));
  EXPECT_EQ(p->shown.y, 0.0f);
  EXPECT_TRUE(p->set_position_text(2, "0"));
}

TEST_F(LightingPageTest, EnabledControls) {
  auto p = page();
  EXPECT_TRUE(p->enabled().lightingControls);
  EXPECT_TRUE(p->enabled().lightControls);
  p->shown.enabled = false;
  p->command();
  EXPECT_TRUE(p->enabled().lightingControls);
  EXPECT_FALSE(p->enabled().lightControls);
  p->lighting = false;
  p->shown.enabled = true;
  p->command();
  EXPECT_FALSE(p->enabled().lightingControls);
  EXPECT_FALSE(p->enabled().lightControls);
}

}  // namespace
}  // namespace plot3d::pages
