// The advanced page over real models: loading, tabs, validation and what Apply writes.
#include "plot3d/pages/advanced_page.h"

#include <gtest/gtest.h>

#include "plot3d/colormap_table.h"

namespace plot3d::pages {
namespace {

struct ChangeLog : ModelOwner {
  int changes = 0;
  void model_changed(PlotModel&) override { ++changes; }
  void request_reevaluation() override {}
  void view_kinds_changed() override {}
};

class AdvancedPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    colormaps_.add("Greyish", {0xFF000000u, 0xFFFFFFFFu});
    colormaps_.add("Red", {0xFF000000u, 0xFF0000FFu});
    for (auto& m : models_) m = std::make_unique<PlotModel>();
    models_[0]->spectrum = 0b011;
    models_[0]->ColormapName = "Red";
    models_[0]->PolygonColor = 0x80FF0000u;
    models_[0]->Shininess = 20;
    models_[1]->PolygonColor = 0xFF00FF00u;
    models_[1]->PolygonOffsetFactor = 2.5f;
    models_[2]->view_kind = static_cast<int>(ViewAs::contour);
  }
  std::unique_ptr<AdvancedPage> page() {
    auto p = std::make_unique<AdvancedPage>(std::vector<PlotModel*>{models_[0].get(), models_[1].get(), models_[2].get()},
                                            &plot_, &memory_, &log_, &colormaps_);
    p->activate();
    return p;
  }
  std::unique_ptr<PlotModel> models_[3];
  PlotViewSettings plot_;
  PageMemory memory_;
  ChangeLog log_;
  ColormapTable colormaps_;
};

TEST(AdvancedPageAlpha, TransparencyAndAlpha) {
  struct Case {
    int32_t percent;
    uint32_t alpha;
  } to_alpha[] = {{0, 255}, {100, 0}, {50, 128}, {25, 192}};
  for (const auto& c : to_alpha) EXPECT_EQ(AdvancedPage::alpha_of_transparency(c.percent), c.alpha) << c.percent;
  EXPECT_EQ(AdvancedPage::transparency_of(0xFF000000u), 0);
  EXPECT_EQ(AdvancedPage::transparency_of(0x80000000u), 50);
  EXPECT_EQ(AdvancedPage::transparency_of(0x00123456u), 100);
}

TEST_F(AdvancedPageTest, ShowsTheFirstModelsColouringAndEachModelsRecord) {
  auto p = page();
  EXPECT_EQ(memory_.page, 7);
  EXPECT_TRUE(p->spectrum[0]);
  EXPECT_TRUE(p->spectrum[1]);
  EXPECT_FALSE(p->spectrum[2]);
  EXPECT_EQ(p->colormap_entries(), (std::vector<std::string>{"Rainbow", "Grey", "Greyish", "Red"}));
  EXPECT_EQ(p->colormapSelection, 3);
  EXPECT_EQ(p->shininess, 20);
  EXPECT_EQ(p->transparency, 50);
  EXPECT_EQ(p->record(1).transparency, 0);
  EXPECT_EQ(p->record(1).polygonOffset, 2.5f);
}

TEST_F(AdvancedPageTest, ColormapNamesMatchByTheirStart) {
  auto p = page();
  EXPECT_EQ(p->find_colormap_entry("gr"), 1) << "Grey before Greyish";
  EXPECT_EQ(p->find_colormap_entry("Greyi"), 2);
  EXPECT_EQ(p->find_colormap_entry("rain"), 0) << "the first entry only when no other matches";
  EXPECT_EQ(p->find_colormap_entry("R"), 3) << "Red before Rainbow";
  EXPECT_EQ(p->find_colormap_entry("Blue"), -1);
}

TEST_F(AdvancedPageTest, ApplyWritesEveryModel) {
  auto p = page();
  p->spectrum[2] = true;
  p->colormapSelection = 1;
  p->transparency = 0;  // the shown tab: model 0
  p->fog = true;
  p->viewingDistance = 42;
  p->makeDefault = true;
  p->highQualityPrinting = true;
  ASSERT_TRUE(p->select_tab(1));
  EXPECT_EQ(memory_.modelTab, 1);
  p->shininess = 100;
  p->command();
  ASSERT_TRUE(p->apply());
  for (auto& m : models_) {
    EXPECT_EQ(m->spectrum, 0b111u);
    EXPECT_EQ(m->ColormapName, "Grey");
    EXPECT_EQ(m->ColormapIndex, 1);
  }
  EXPECT_EQ(models_[0]->PolygonColor, 0xFFFF0000u) << "transparency 0 kept from the left tab";
  EXPECT_EQ(models_[0]->LineColor >> 24, 0xFFu);
  EXPECT_EQ(models_[1]->Shininess, 100);
  EXPECT_EQ(models_[0]->Shininess, 20);
  EXPECT_EQ(models_[2]->PolygonColor, 0xFFFFFFFFu) << "an opaque model loaded stays opaque";
  EXPECT_TRUE(plot_.fog);
  EXPECT_EQ(plot_.viewingDistance, 42);
  EXPECT_TRUE(plot_.defaultHighQualityPrinting);
  EXPECT_GT(log_.changes, 0);
}

TEST_F(AdvancedPageTest, OutOfRangeValuesAreRefused) {
  auto p = page();
  p->shininess = 129;
  p->command();
  std::string message;
  EXPECT_FALSE(p->select_tab(1, &message));
  EXPECT_EQ(message, "The shininess must be between 0 and 128.");
  EXPECT_EQ(p->shown_tab(), 0);
  EXPECT_FALSE(p->apply());
  EXPECT_EQ(models_[0]->Shininess, 20);
  p->shininess = 128;
  p->verticalScale = 0;
  EXPECT_FALSE(p->apply(&message));
  EXPECT_EQ(message, "The vertical scale must be between 1 and 100.");
}

TEST_F(AdvancedPageTest, EnabledControlsFollowTheViewKinds) {
  auto p = page();
  EXPECT_TRUE(p->enabled().spectrum);
  EXPECT_TRUE(p->enabled().shininess);
  ASSERT_TRUE(p->select_tab(2));
  EXPECT_FALSE(p->enabled().shininess) << "a contour plot has no shininess";
  ASSERT_TRUE(p->select_tab(0));
  EXPECT_TRUE(p->enabled().shininess);
  p->perspective = false;
  p->command();
  EXPECT_FALSE(p->enabled().viewingDistance);
  plot_.constrainedView = true;
  p->command();
  EXPECT_FALSE(p->enabled().verticalScale);
  for (auto& m : models_) m->view_kind = static_cast<int>(ViewAs::vector_field);
  p->command();
  EXPECT_FALSE(p->enabled().spectrum);
  EXPECT_FALSE(p->enabled().perspective);
}

TEST_F(AdvancedPageTest, RememberedModelTabIsShown) {
  memory_.modelTab = 1;
  auto p = page();
  EXPECT_EQ(p->shown_tab(), 1);
  EXPECT_EQ(p->polygonOffset, 2.5f);
}

}  // namespace
}  // namespace plot3d::pages
