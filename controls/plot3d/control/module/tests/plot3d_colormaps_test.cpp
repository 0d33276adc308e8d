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
    plot.use_colormaps(&table);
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

// The folder read again (when a property sheet opens) may hold other maps in another order: a
// model drawn with its named map keeps that map; an index chosen apart from the name stays.
TEST_F(PlotWithColormaps, ModelsKeepTheirNamedMapsWhenTheMapsAreReadAgain) {
  struct Model {
    const char* name;
    int16_t index, after;
  };
  const Model models[] = {
      {"Ember", 3, 4},  // its name's index: follows the name
      {"Ocean", 3, 3},  // an index set apart from the name: kept
      {"Coral", 0, 5},  // a name no map had: takes the map that has it now
      {"Gone", 0, 0},   // still none
      {ColormapTable::kGreyName, 1, 1},
      {"", 2, 2},       // no name: the index as set
  };
  for (int n = 0; n < 6; ++n) {
    plot.model(n).ColormapName = models[n].name;
    plot.model(n).ColormapIndex = models[n].index;
  }
  plot.follow_colormaps();  // nothing changed yet
  EXPECT_EQ(plot.model(0).ColormapIndex, 3);

  table.clear();
  for (const char* name : {"Abyss", "Ocean", "Ember", "Coral"}) ASSERT_TRUE(table.add(name, {0x00FFFFFFu}));
  (void)plot.scene_settings();  // a drawing follows the maps
  for (int n = 0; n < 6; ++n) EXPECT_EQ(plot.model(n).ColormapIndex, models[n].after) << models[n].name;
}

}  // namespace
}  // namespace plot3d
