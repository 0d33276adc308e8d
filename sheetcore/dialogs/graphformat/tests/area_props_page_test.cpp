// The area properties page over open areas (two markers) and collapsed ones (a bar).
#include <gtest/gtest.h>

#include <memory>

#include "graphformat/area_props_page.h"
#include "sheetcore/region_kinds.h"

namespace {

struct OpenArea {
  OpenArea(const std::string& name, AreaProps props) {
    start.Init(shpBox(0, 0, 10, 10, 0, 0), 1);
    end.Init(shpBox(0, 20, 10, 30, 0, 20), 0);
    start.set_partner(&end);
    end.set_partner(&start);
    props.name = name;
    write_area_props(&start, props);
  }
  Lock start;
  Lock end;
};

AreaProps flags(uint8_t f1, uint8_t f2, uint8_t f3, uint8_t f4) { return {"", f1, f2, f3, f4}; }

TEST(AreaPropsPage, OneAreaShowsItsNameAndFlags) {
  OpenArea area("Inputs", flags(1, 0, 1, 0));
  AreaPropsPage page({}, &area.end);  // either marker stands for the area
  ASSERT_EQ(page.areas().size(), 1u);
  EXPECT_EQ(page.name, "Inputs");
  EXPECT_EQ(page.check_1049, 1);
  EXPECT_EQ(page.check_1050, 0);
  EXPECT_EQ(page.check_1051, 1);
  EXPECT_EQ(page.check_1053, 0);
}

TEST(AreaPropsPage, DifferingFlagStaysEachAreasOwnOnOk) {
  OpenArea first("A", flags(0, 1, 0, 1));
  CollapseBar second;
  write_area_props(&second, {"B", 0, 0, 0, 1});
  AreaPropsPage page({&first.start, &second}, nullptr);
  ASSERT_EQ(page.areas().size(), 2u);
  EXPECT_EQ(page.name, "");  // several areas: no name shown
  EXPECT_EQ(page.check_1050, kIndeterminate);
  EXPECT_EQ(page.check_1053, 1);
  page.set_name("Both");
  page.check_1051 = 1;
  std::vector<AreaPropsPage::UndoUnit> undo;
  page.ok([&](AreaPropsPage::UndoUnit u) { undo.push_back(u); });
  EXPECT_EQ(read_area_props(&first.start), (AreaProps{"Both", 1, 1, 1, 1}));
  EXPECT_EQ(read_area_props(&first.end).name, "Both");  // both markers carry it
  EXPECT_TRUE(first.end.getShowBorder());
  EXPECT_EQ(read_area_props(&second), (AreaProps{"Both", 1, 0, 1, 1}));

  ASSERT_EQ(undo.size(), 2u);
  for (const auto& unit : undo) undo_area_props(unit);
  EXPECT_EQ(read_area_props(&first.start), (AreaProps{"A", 0, 1, 0, 1}));
  EXPECT_EQ(read_area_props(&second), (AreaProps{"B", 0, 0, 0, 1}));
}

TEST(AreaPropsPage, TypingANameTogglesShowName) {
  OpenArea area("", flags(0, 1, 1, 0));
  AreaPropsPage page({}, &area.start);
  page.set_name("x");
  EXPECT_EQ(page.check_1049, 1);
  page.set_name("");
  EXPECT_EQ(page.check_1049, 0);
  page.set_name(std::string(40, 'n'));
  EXPECT_EQ(page.name.size(), static_cast<size_t>(kAreaNameLimit));
}

TEST(AreaPropsPage, NoAreaLeavesThePageEmpty) {
  Lock lonely_end;
  lonely_end.Init(shpBox(0, 0, 10, 10, 0, 0), 0);
  AreaPropsPage page({&lonely_end}, nullptr);
  EXPECT_TRUE(page.areas().empty());
  page.ok(nullptr);
}

}  // namespace
