// The customise model of a toolbar, the zoom list and the floating origins: no widgets.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/toolbar_layout.h"
#include "desktop/toolbar_table.h"

namespace desk {
namespace {

constexpr int kAvailable[] = {1, 2, 0, 3, 4};

TEST(ToolbarLayout, EditsAndResetsToTheStart) {
  ToolbarLayout layout(kAvailable, {1, 0, 3});
  EXPECT_EQ(layout.addable(), (std::vector<int>{0, 2, 4}));
  EXPECT_TRUE(layout.insert(4, 1));
  EXPECT_FALSE(layout.insert(4, 0)) << "shown once";
  EXPECT_FALSE(layout.insert(9, 0)) << "not a button of this bar";
  EXPECT_TRUE(layout.insert(0, 99)) << "separators repeat; past the end appends";
  EXPECT_EQ(layout.current(), (std::vector<int>{1, 4, 0, 3, 0}));
  EXPECT_TRUE(layout.move(0, 3));
  EXPECT_EQ(layout.current(), (std::vector<int>{4, 0, 3, 1, 0}));
  EXPECT_TRUE(layout.remove(4));
  EXPECT_FALSE(layout.remove(4));
  EXPECT_FALSE(layout.move(0, 4));
  layout.reset();
  EXPECT_EQ(layout.current(), (std::vector<int>{1, 0, 3}));
}

TEST(ToolbarLayout, SanitizeKeepsKnownButtonsOnce) {
  const int saved[] = {3, 3, 77, 0, 1, -5, 0};
  EXPECT_EQ(ToolbarLayout::sanitize(kAvailable, saved), (std::vector<int>{3, 0, 1, 0}));
  const int without_separators[] = {1, 2};
  EXPECT_EQ(ToolbarLayout::sanitize(without_separators, saved), (std::vector<int>{1}));
}

TEST(ToolbarLayout, SanitizeBoundsTheSeparators) {
  const std::vector<int> flood(100000, 0);
  EXPECT_EQ(ToolbarLayout::sanitize(kAvailable, flood).size(), 5u) << "four buttons, five separators at most";
}

TEST(ToolbarLayout, ParsesTheSavedForm) {
  const struct {
    const char* text;
    std::optional<std::vector<int>> parsed;
  } cases[] = {
      {"", std::vector<int>{}},
      {"57600", std::vector<int>{57600}},
      {" 1 , 0,\t-5 ,,2", std::vector<int>{1, 0, -5, 2}},
      {"1,x", std::nullopt},
      {"1,2 3", std::nullopt},
      {"99999999999", std::nullopt},
      {"+7", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ToolbarLayout::parse(c.text), c.parsed) << c.text;
  EXPECT_EQ(ToolbarLayout::parse(std::string(5000, ',')), std::nullopt) << "longer than any layout";
}

TEST(ZoomList, TheEighthEntryHoldsTheLastOtherZoom) {
  ZoomList list;
  ASSERT_EQ(list.entries(), (std::vector<int>{200, 150, 125, 100, 75, 50, 25}));
  const struct {
    int zoom;
    int index;
    std::vector<int> entries;
  } steps[] = {
      {110, 7, {200, 150, 125, 100, 75, 50, 25, 110}},
      {90, 7, {200, 150, 125, 100, 75, 50, 25, 90}},
      {150, 1, {200, 150, 125, 100, 75, 50, 25, 90}},
      {0, -1, {200, 150, 125, 100, 75, 50, 25, 90}},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(list.select(s.zoom), s.index) << s.zoom;
    EXPECT_EQ(list.entries(), s.entries) << s.zoom;
  }
  EXPECT_EQ(list.percent_at(7), 90);
  EXPECT_EQ(list.percent_at(8), 100);
  EXPECT_EQ(list.percent_at(-1), 100);
}

TEST(ToolbarTable, BarsAndFloatingOrigins) {
  for (const ToolbarInfo& bar : toolbar_table()) {
    EXPECT_EQ(find_toolbar(bar.id), &bar);
    EXPECT_FALSE(bar.buttons.empty());
  }
  EXPECT_EQ(toolbar_command(26624), 59392);
  EXPECT_EQ(toolbar_command(26630), 59398);
  EXPECT_EQ(find_toolbar(1), nullptr);
  const FloatOrigin third = float_origin(2, 1000, 30);
  EXPECT_EQ(third.x, 1000 - 276);
  EXPECT_EQ(third.y, 30 + 160);
}

}  // namespace
}  // namespace desk
