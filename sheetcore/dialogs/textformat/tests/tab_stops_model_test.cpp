#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetdialogs/tab_stops_model.h"

namespace {

enum Unit { inches = 0, centimetres = 1, points = 2, picas = 3 };

TabsDialogModel stops_of(std::vector<int32_t> twips, std::vector<char> kinds = {}, int unit = inches,
                         bool worksheet = true) {
  TabsDialogModel m;
  m.format.mask = PFM_TABS_AND_INDENTS;
  for (int32_t t : twips) m.format.tabs[m.format.tab_count++] = t;
  m.kinds = std::move(kinds);
  m.ruler_units = unit;
  m.document_default = worksheet;
  return m;
}

TEST(TabStopsModel, ReadsPositionsInTheRulerUnitOrANamedUnit) {
  struct Reading {
    int unit;
    std::string text;
    int32_t twips;
  };
  const Reading cases[] = {
      {inches, "1", 1440},
      {inches, "  1.5  ", 2160},
      {inches, "+0.25", 360},
      {inches, "0", 0},
      // 2.5 cm are 1420 twips, written as 0.99 in and read again.
      {inches, "2.5 cm", 1426},
      {inches, "2.5CM", 1426},
      {inches, "72 pt", 1440},
      {inches, "6 Pi", 1440},
      {centimetres, "1", 568},
      {centimetres, "1 in", 1443},  // 1440 twips shown as 2.54 cm
      {points, "12.5", 250},
      {picas, "2", 480},
  };
  for (const Reading& c : cases) {
    const TabStopsModel m(stops_of({}, {}, c.unit));
    const TabStopsModel::Reading r = m.read_position(c.text);
    ASSERT_FALSE(r.refusal) << c.text << ": " << r.refusal->message;
    ASSERT_TRUE(r.twips) << c.text;
    EXPECT_EQ(*r.twips, c.twips) << c.text << " in unit " << c.unit;
  }
}

TEST(TabStopsModel, RefusesUnknownUnitsAndPositionsOutOfRange) {
  const TabStopsModel m(stops_of({}));
  EXPECT_FALSE(m.read_position("").twips);
  EXPECT_FALSE(m.read_position("").refusal);
  for (const char* unknown : {"1 mm", "abc", "1 inches", "1,5"}) {
    const auto r = m.read_position(unknown);
    EXPECT_FALSE(r.twips) << unknown;
    ASSERT_TRUE(r.refusal) << unknown;
    EXPECT_EQ(r.refusal->icon, TabStopsModel::Icon::information);
  }
  for (const char* outside : {"23", "-1", "22.01", "1e300", "inf", "nan"}) {
    const auto r = m.read_position(outside);
    EXPECT_FALSE(r.twips) << outside;
    ASSERT_TRUE(r.refusal) << outside;
    EXPECT_EQ(r.refusal->icon, TabStopsModel::Icon::warning);
    EXPECT_NE(r.refusal->message.find("0 and 22"), std::string::npos) << r.refusal->message;
  }
  EXPECT_EQ(*m.read_position("22").twips, TabStopsModel::kMaxTwips);
  const TabStopsModel cm(stops_of({}, {}, centimetres));
  EXPECT_NE(cm.read_position("56").refusal->message.find("0 and 55.77"), std::string::npos);
}

TEST(TabStopsModel, WritesPositionsWithTheDecimalsTheyNeed) {
  const TabStopsModel m(stops_of({}));
  EXPECT_EQ(m.write_position(1440), "1");
  EXPECT_EQ(m.write_position(2160), "1.5");
  EXPECT_EQ(m.write_position(1420), "0.99");
  EXPECT_EQ(m.write_position(0), "0");
  const TabStopsModel pt(stops_of({}, {}, points));
  EXPECT_EQ(pt.write_position(250), "12.5");
}

TEST(TabStopsModel, SetAndClearKeepTheStopsAscendingAndDistinct) {
  TabStopsModel m(stops_of({}));
  EXPECT_FALSE(m.set_enabled());
  EXPECT_FALSE(m.clear_all_enabled());
  for (const char* typed : {"2", "1", "2", "0.5"}) {
    m.entry = typed;
    ASSERT_TRUE(m.set_enabled());
    EXPECT_FALSE(m.set());
  }
  EXPECT_EQ(m.stops(), (std::vector<int32_t>{720, 1440, 2880}));
  EXPECT_EQ(m.stop_texts(), (std::vector<std::string>{"0.5", "1", "2"}));
  EXPECT_TRUE(m.clear_all_enabled());

  m.entry = "1";
  EXPECT_FALSE(m.clear());  // the typed position
  m.entry = "3";
  EXPECT_FALSE(m.clear());  // nothing there: nothing removed
  EXPECT_EQ(m.stops(), (std::vector<int32_t>{720, 2880}));
  m.select(1);
  EXPECT_EQ(m.entry, "2");
  EXPECT_TRUE(m.set_is_default());
  EXPECT_FALSE(m.clear());  // the selected stop
  EXPECT_EQ(m.stops(), (std::vector<int32_t>{720}));
  m.entry = "9 furlongs";
  ASSERT_TRUE(m.clear());
  m.clear_all();
  EXPECT_TRUE(m.stops().empty());
}

TEST(TabStopsModel, AThirtyThirdStopIsRefusedAndTheEditEmptied) {
  TabStopsModel m(stops_of({}));
  for (int i = 1; i <= 32; ++i) {
    m.entry = std::to_string(i * 0.5);
    ASSERT_FALSE(m.set()) << i;
  }
  m.entry = "20";
  const auto refused = m.set();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->icon, TabStopsModel::Icon::plain);
  EXPECT_TRUE(m.entry.empty());
  EXPECT_EQ(m.stops().size(), 32u);
}

TEST(TabStopsModel, LoadsSortedDistinctStopsAndTheKindCheck) {
  const TabStopsModel m(stops_of({2880, 720, 2880}, {1, 0, 1}));
  EXPECT_EQ(m.stops(), (std::vector<int32_t>{720, 2880}));
  EXPECT_EQ(m.kind_check, TabStopsModel::mixed);
  EXPECT_EQ(TabStopsModel(stops_of({720, 1440}, {'L', 1})).kind_check, TabStopsModel::guides_only);
  EXPECT_EQ(TabStopsModel(stops_of({720, 1440}, {0, 0})).kind_check, TabStopsModel::tabs_only);
  // A text region's stops have no kinds.
  const TabStopsModel region(stops_of({720}, {1}, inches, false));
  EXPECT_FALSE(region.kinds_offered());
  EXPECT_EQ(region.kind_check, TabStopsModel::tabs_only);
  // Without the tab-stops bit the stops are not read.
  TabsDialogModel no_tabs = stops_of({720});
  no_tabs.format.mask = 0x07;
  EXPECT_TRUE(TabStopsModel(no_tabs).stops().empty());
}

TEST(TabStopsModel, OkAddsTheTypedStopAndWritesStopsKindsAndMask) {
  TabsDialogModel model = stops_of({1440, 2880}, {1, 0});
  TabStopsModel m(model);
  m.entry = "0.5";
  ASSERT_FALSE(m.ok(model));
  ASSERT_EQ(model.format.tab_count, 3);
  EXPECT_EQ(model.format.tabs[0], 720);
  EXPECT_EQ(model.format.tabs[2], 2880);
  EXPECT_EQ(model.format.mask, PFM_TABSTOPS);
  EXPECT_EQ(model.kinds, (std::vector<char>{0, 1, 0})) << "mixed: every stop keeps its kind";

  TabStopsModel guides(model);
  guides.kind_check = TabStopsModel::guides_only;
  guides.clear_all();
  guides.entry = "3";
  ASSERT_FALSE(guides.ok(model));
  EXPECT_EQ(model.format.tab_count, 1);
  EXPECT_EQ(model.format.tabs[1], 0);
  EXPECT_EQ(model.kinds, (std::vector<char>{1}));
}

TEST(TabStopsModel, OkWithARefusedEntryKeepsTheDialogOpenAndTheFormatUnchanged) {
  TabsDialogModel model = stops_of({1440});
  TabStopsModel m(model);
  m.clear_all();
  m.entry = "23";
  ASSERT_TRUE(m.ok(model));
  EXPECT_EQ(model.format.tab_count, 1);
  EXPECT_EQ(model.format.mask, PFM_TABS_AND_INDENTS);
}

TEST(TabStopsModel, LabelsNameTheUnit) {
  EXPECT_NE(TabStopsModel(stops_of({}, {}, centimetres)).edit_label().find("centimeters"), std::string::npos);
  EXPECT_EQ(TabStopsModel(stops_of({}, {}, 5)).edit_label(), "");
  EXPECT_EQ(TabStopsModel(stops_of({}, {}, 5)).unit_twips(), 1440);
}

}  // namespace
