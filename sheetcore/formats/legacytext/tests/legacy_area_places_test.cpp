// Places across saves and opens in the text generations: area markers and the regions below
// them stay where they were, however often the worksheet goes through the text form.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "legacy_fixture.h"
#include "legacytext/legacy_lines.h"
#include "sheetcore/area_bar.h"
#include "sheetcore/region_kinds.h"

namespace {

// Every region's box (corners and align point) in reading order; a marker is a bar over the
// page's whole width, so its right edge is left out.
std::vector<std::string> boxes(docDocument& doc) {
  std::vector<std::string> out;
  for (docRegion* r : reading_order(doc)) {
    const shpBox b = r->getBox();
    std::ostringstream line;
    line << r->getType() << ' ' << b.left() << ',' << b.top() << ' ';
    if (r->castToLock() == nullptr) line << b.right();
    line << ',' << b.bottom() << " @" << b.alignPtX() << ',' << b.alignPtY();
    if (auto* eq = dynamic_cast<LineEquation*>(r)) line << ' ' << eq->line;
    out.push_back(line.str());
  }
  return out;
}

// Each area's vertical extent, in handle order.
std::vector<std::string> extents(docDocument& doc) {
  std::vector<std::string> out;
  LockBoxList& list = doc.locked_areas();
  for (int h = 1; h <= list.last_handle(); ++h)
    if (const LockBox* a = list.find_by_handle(h)) out.push_back(std::to_string(a->top) + ".." + std::to_string(a->bottom));
  return out;
}

class LegacyAreaPlaces : public LegacySave {
 protected:
  // An area made by the command at `y`; its end marker is moved by `end_shift`.
  void area_at(int y, int end_shift = 0) {
    doc->set_cursor({16, y});
    doc->tsSETLOCK_CMD();
    const LockBox* area = doc->locked_areas().find_at_y(y);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->end, nullptr);
    shpBox b = area->end->getBox();
    b.translate({0, end_shift});
    area->end->setBox(b);
  }
  // Saves and reads back `times` times; the boxes after each open.
  std::vector<std::vector<std::string>> round_trips(int times) {
    std::vector<std::vector<std::string>> out;
    for (int i = 0; i < times; ++i) {
      std::string text;
      EXPECT_EQ(save(text).code, 0);
      EXPECT_EQ(read_back().code, 0) << text;
      out.push_back(boxes(*doc));
    }
    return out;
  }
};

// Two areas with regions inside and below them, every place on the grid: three saves and opens
// in a row keep every box, and the areas, exactly.
TEST_F(LegacyAreaPlaces, GridPlacesSurviveThreeRoundTripsExactly) {
  add_eq(16, 24, "a:=1", 1);
  area_at(96, 1);
  add_eq(32, 128, "inside:=2", 2);
  area_at(200, 1);
  add_eq(24, 232, "deep:=3", 3);
  add_eq(16, 296, "mid:=4", 4);
  add_eq(40, 392, "below:=5", 5);
  const std::vector<std::string> before = boxes(*doc);
  const std::vector<std::string> areas = extents(*doc);
  ASSERT_EQ(areas.size(), 2u);
  for (const std::vector<std::string>& after : round_trips(3)) {
    EXPECT_EQ(after, before);
    EXPECT_EQ(extents(*doc), areas);
  }
}

// A collapsed area goes out expanded: what reads back, every time, is the worksheet as it was
// before the collapse.
TEST_F(LegacyAreaPlaces, ACollapsedAreaReadsBackWhereItsRegionsWere) {
  add_eq(16, 24, "a:=1", 1);
  area_at(96, 1);
  add_eq(32, 128, "inside:=2", 2);
  add_eq(40, 392, "below:=5", 5);
  const std::vector<std::string> expanded = boxes(*doc);
  doc->set_cursor({16, 96});
  doc->tsCOLLAPSE_LOCKREGIONPAIR();
  bool collapsed = false;
  for (docRegion* r : reading_order(*doc)) collapsed = collapsed || dynamic_cast<AreaBar*>(r) != nullptr;
  ASSERT_TRUE(collapsed);
  for (const std::vector<std::string>& after : round_trips(3)) EXPECT_EQ(after, expanded);
}

// The end marker the command places between grid lines goes to the grid line above it on the
// first save, and stays there after; no other region ever moves.
TEST_F(LegacyAreaPlaces, MarkersOffTheGridSettleOnceAndRegionsNeverMove) {
  add_eq(16, 24, "a:=1", 1);
  area_at(96);
  add_eq(32, 128, "inside:=2", 2);
  area_at(200);
  add_eq(40, 392, "below:=5", 5);
  std::vector<std::string> equations;
  for (const std::string& b : boxes(*doc))
    if (b.rfind("EQN", 0) == 0) equations.push_back(b);
  const std::vector<std::vector<std::string>> trips = round_trips(3);
  EXPECT_EQ(trips[1], trips[0]);
  EXPECT_EQ(trips[2], trips[0]);
  std::vector<std::string> read_equations;
  for (const std::string& b : trips[2])
    if (b.rfind("EQN", 0) == 0) read_equations.push_back(b);
  EXPECT_EQ(read_equations, equations);
  for (const std::string& b : trips[0])
    if (b.rfind("LOC", 0) == 0) {
      const int top = std::stoi(b.substr(b.find(',') + 1));
      EXPECT_EQ(top % kLegacyLine, 0) << b;
    }
}

// A body as older programs wrote it, each marker's header at the marker's baseline: the
// marker's top is there and the regions after it count from that same point.
TEST_F(LegacyAreaPlaces, RegionsAfterAMarkerCountFromItsHeader) {
  ASSERT_EQ(read(".TSRY 30402 1 90\n.EQN 3 2 1 0 0 0\na:=1\n.LOC 9 -2 2 0 0 0\n_ 1 0 _\n"
                 ".EQN 4 4 3 0 0 0\ninside:=2\n.LOC 5 -4 4 0 0 0\n_ 0 0 _\n.EQN 30 2 5 0 0 0\nbelow:=3\n")
                .code,
            0);
  const std::vector<std::string> expected{
      "EQN 16,12 56,28 @16,24 a:=1",
      "LOC 0,96 ,103 @0,96",
      "EQN 32,116 72,132 @32,128 inside:=2",
      "LOC 0,168 ,175 @0,168",
      "EQN 16,396 56,412 @16,408 below:=3",
  };
  EXPECT_EQ(boxes(*doc), expected);
  EXPECT_EQ(extents(*doc), (std::vector<std::string>{"96..175"}));
}

// A marker is written at its top, whatever align point it carries; the next region's offset
// counts from there.
TEST_F(LegacyAreaPlaces, AMarkerIsWrittenAtItsTop) {
  add_eq(16, 24, "a:=1", 1);
  area_at(96, 1);
  Lock* start = doc->locked_areas().find_by_handle(1)->start;
  shpBox b = start->getBox();
  b.alignPtY(b.top() + Lock::kBarHeight);
  start->setBox(b);
  add_eq(32, 128, "inside:=2", 2);
  std::string text;
  ASSERT_EQ(save(text).code, 0);
  EXPECT_NE(text.find(".LOC 9 -2 "), std::string::npos) << text;
  EXPECT_NE(text.find(".EQN 4 4 "), std::string::npos) << text;
}

}  // namespace
