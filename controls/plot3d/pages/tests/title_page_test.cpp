#include "plot3d/pages/title_page.h"

#include <gtest/gtest.h>

namespace plot3d::pages {
namespace {

TEST(TitlePage, LoadsAndAppliesTitleAndPosition) {
  PlotViewSettings plot;
  plot.graphTitle = "Bowl";
  plot.graphTitlePosition = 1;
  PageMemory memory;
  TitlePage page(&plot, &memory);
  page.activate();
  EXPECT_EQ(memory.page, 4);
  EXPECT_EQ(page.title, "Bowl");
  EXPECT_EQ(page.position, 1);
  page.command();
  ASSERT_TRUE(page.apply());
  EXPECT_FALSE(plot.modified) << "unchanged values leave the plot unmodified";
  page.title = "Saddle";
  page.position = 2;
  page.command();
  ASSERT_TRUE(page.apply());
  EXPECT_EQ(plot.graphTitle, "Saddle");
  EXPECT_EQ(plot.graphTitlePosition, 2);
  EXPECT_TRUE(plot.modified);
}

TEST(TitlePage, UnknownPositionIsShownUncheckedAndKept) {
  PlotViewSettings plot;
  plot.graphTitlePosition = 7;
  TitlePage page(&plot, nullptr);
  page.activate();
  EXPECT_EQ(page.position, -1);
  page.title = "x";
  page.command();
  ASSERT_TRUE(page.apply());
  EXPECT_EQ(plot.graphTitlePosition, 7);
}

TEST(TitlePage, TitleOfMoreThan100CharactersIsRefused) {
  PlotViewSettings plot;
  TitlePage page(&plot, nullptr);
  page.activate();
  page.title = std::string(101, 'a');
  page.command();
  std::string message;
  EXPECT_FALSE(page.apply(&message));
  EXPECT_EQ(message, "Enter no more than 100 characters.");
  EXPECT_EQ(plot.graphTitle, "");
  page.title.pop_back();
  EXPECT_TRUE(page.apply());
  EXPECT_EQ(plot.graphTitle.size(), 100u);
}

TEST(TitlePage, WithoutAPlotNothingIsLoadedOrApplied) {
  TitlePage page(nullptr, nullptr);
  page.activate();
  EXPECT_EQ(page.title, "");
  EXPECT_EQ(page.position, -1);
  page.command();
  EXPECT_TRUE(page.apply());
}

}  // namespace
}  // namespace plot3d::pages
