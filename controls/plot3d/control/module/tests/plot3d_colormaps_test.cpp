// The plot's loaded colormaps reach its drawing, its saved models and its advanced page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot3d/colormap_table.h"
#include "plot3d/pages/advanced_page.h"
#include "plot3d/pages/page_base.h"
#include "plot_pages.h"

namespace plot3d {
namespace {

struct PlotWithColormaps : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(table.add("Ocean", {0x00FF0000u, 0x0000FF00u}));
    ASSERT_TRUE(table.add("Ember", {0x000000FFu}));
    plot.colormaps = &table;
  }
  ColormapTable table;
  PlotState plot;
};

TEST_F(PlotWithColormaps, ASavedColormapNameReadsBackAsThatMap) {
  PlotModel& m = plot.model(0);
  m.ColormapName = "Ember";
  m.ColormapIndex = 3;
  const std::vector<uint8_t> bytes = save_plot_archive(plot, 0x90001);

  PlotState back;
  back.colormaps = &table;
  ASSERT_TRUE(load_plot_archive(back, bytes.data(), bytes.size()));
  EXPECT_EQ(back.model(0).ColormapName, "Ember");
  EXPECT_EQ(back.model(0).ColormapIndex, 3);

  // Without the maps the name is kept and the rainbow drawn.
  PlotState bare;
  ASSERT_TRUE(load_plot_archive(bare, bytes.data(), bytes.size()));
  EXPECT_EQ(bare.model(0).ColormapName, "Ember");
  EXPECT_EQ(bare.model(0).ColormapIndex, 0);
}

TEST_F(PlotWithColormaps, TheSceneAndTheAdvancedPageUseTheMaps) {
  EXPECT_EQ(plot.scene_settings().colormaps, &table);
  pages::PageMemory memory;
  PlotPages pages(plot, memory, nullptr);
  auto* advanced = pages.page_as<pages::AdvancedPage>(pages::PageIndex::advanced);
  ASSERT_NE(advanced, nullptr);
  const std::vector<std::string>& entries = advanced->colormap_entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[2], "Ocean");
  EXPECT_EQ(entries[3], "Ember");
}

}  // namespace
}  // namespace plot3d
