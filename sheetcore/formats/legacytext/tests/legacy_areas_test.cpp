// Areas in the text generations: collapsed areas are written expanded, nested areas read back
// paired as they were, and a locked marker never writes its lock as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "legacy_fixture.h"
#include "sheetcore/area_bar.h"
#include "sheetcore/area_password.h"
#include "sheetcore/region_kinds.h"

namespace {

// Kind, place and body of each region in reading order (markers by kind and top).
std::vector<std::string> places(docDocument& doc) {
  std::vector<std::string> out;
  for (docRegion* r : reading_order(doc)) {
    const shpBox b = r->getBox();
    std::ostringstream line;
    line << r->getType() << ' ' << b.left() << ',' << b.top();
    if (auto* eq = dynamic_cast<LineEquation*>(r)) line << ' ' << eq->line;
    if (Lock* l = r->castToLock()) line << (l->is_start() ? " start" : " end") << (l->locked() ? " locked" : "");
    out.push_back(line.str());
  }
  return out;
}

// Each area by the tops of its markers, when they are each other's partners.
std::vector<std::string> pairs(docDocument& doc) {
  std::vector<std::string> out;
  LockBoxList& list = doc.locked_areas();
  for (int h = 1; h <= list.last_handle(); ++h) {
    const LockBox* a = list.find_by_handle(h);
    if (a == nullptr || a->start == nullptr || a->end == nullptr) continue;
    if (a->start->partner() != a->end || a->end->partner() != a->start) continue;
    out.push_back(std::to_string(a->start->getBox().top()) + "-" + std::to_string(a->end->getBox().top()));
  }
  return out;
}

// The tops of the markers in reading order, joined as the pairs of brackets they form.
std::vector<std::string> bracket_pairs(docDocument& doc) {
  std::vector<std::string> out, open;
  for (docRegion* r : reading_order(doc))
    if (Lock* l = r->castToLock()) {
      const std::string top = std::to_string(l->getBox().top());
      if (l->is_start()) {
        open.push_back(top);
      } else if (!open.empty()) {
        out.push_back(open.back() + "-" + top);
        open.pop_back();
      }
    }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class LegacyAreas : public LegacySave {
 protected:
  void SetUp() override {
    LegacySave::SetUp();
    add_eq(16, 24, "a:=1", 1);
  }
  Lock* area_at(int y) {
    doc->set_cursor({16, y});
    doc->tsSETLOCK_CMD();
    const LockBox* area = doc->locked_areas().find_at_y(y);
    return area != nullptr ? area->start : nullptr;
  }
  AreaBar* any_bar() {
    for (docRegion* r : reading_order(*doc))
      if (auto* b = dynamic_cast<AreaBar*>(r)) return b;
    return nullptr;
  }
  void collapse_at(int y) {
    doc->set_cursor({16, y});
    doc->tsCOLLAPSE_LOCKREGIONPAIR();
    ASSERT_NE(any_bar(), nullptr);
  }
  void expand_all() {
    while (AreaBar* b = any_bar()) {
      doc->set_current_region(b);
      doc->tsEXPAND_INCLUDE();
      ASSERT_NE(any_bar(), b);
    }
  }
  // Everything the save could disturb: places down into every bar, and the area list.
  std::vector<std::string> state() {
    std::vector<std::string> out = places(*doc);
    for (docRegion* r : reading_order(*doc))
      if (auto* bar = dynamic_cast<AreaBar*>(r))
        for (const std::string& p : places(*bar->shadow())) out.push_back("  " + p);
    for (const std::string& p : pairs(*doc)) out.push_back("area " + p);
    out.push_back(std::to_string(doc->locked_areas().size()) + " areas");
    return out;
  }
};

// A collapsed area is written as the expand command would leave it, and the open worksheet
// stays collapsed; reading the text back gives the area and its regions at their places.
TEST_F(LegacyAreas, ACollapsedAreaIsWrittenExpanded) {
  Lock* start = area_at(96);
  ASSERT_NE(start, nullptr);
  add_eq(32, start->getBox().bottom() + 16, "inside:=2", 2);
  add_eq(16, 400, "below:=3", 3);
  collapse_at(96);
  const std::vector<std::string> before = state();
  std::string collapsed_text;
  ASSERT_EQ(save(collapsed_text).code, 0);
  EXPECT_EQ(state(), before) << "the open worksheet is unchanged by the save";
  EXPECT_NE(collapsed_text.find("inside:=2"), std::string::npos) << collapsed_text;
  EXPECT_EQ(collapsed_text.find(".BMP"), std::string::npos) << collapsed_text;

  expand_all();
  std::string expanded_text;
  ASSERT_EQ(save(expanded_text).code, 0);
  EXPECT_EQ(collapsed_text, expanded_text);

  ASSERT_EQ(read_back().code, 0);
  std::vector<std::string> kinds;
  for (const std::string& p : places(*doc)) kinds.push_back(p.substr(0, p.find(' ')) + p.substr(p.rfind(' ')));
  EXPECT_EQ(kinds, (std::vector<std::string>{"EQN a:=1", "LOC start", "EQN inside:=2", "LOC end", "EQN below:=3"}));
  EXPECT_EQ(sorted(pairs(*doc)), bracket_pairs(*doc));
  EXPECT_EQ(pairs(*doc).size(), 1u);
}

// Opening the area would push a region past 32 bits: the save is refused, nothing is
// written, and the worksheet stays as it was.
TEST_F(LegacyAreas, PlacesPast32BitsFailTheSave) {
  Lock* start = area_at(96);
  ASSERT_NE(start, nullptr);
  add_eq(32, start->getBox().bottom() + 16, "inside:=2", 2);
  collapse_at(96);
  add_eq(16, std::numeric_limits<int32_t>::max() - 20, "lowest:=3", 3);
  const std::vector<std::string> before = state();
  std::string text;
  const LegacySaveResult r = save(text);
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.problem.find("beyond the worksheet's reach"), std::string::npos) << r.problem;
  EXPECT_EQ(text.find(".EQN"), std::string::npos) << text;
  EXPECT_EQ(state(), before);
}

// An area collapsed inside another collapsed one: both open out in the text.
TEST_F(LegacyAreas, NestedCollapsedAreasAreWrittenExpanded) {
  Lock* inner = area_at(240);
  ASSERT_NE(inner, nullptr);
  add_eq(32, inner->getBox().bottom() + 16, "deep:=1", 2);
  add_eq(16, 520, "below:=3", 3);
  collapse_at(240);
  Lock* outer = area_at(96);
  ASSERT_NE(outer, nullptr);
  // The outer area's end goes below the inner bar.
  Lock* outer_end = outer->partner();
  doc->unlink_region(outer_end);
  outer_end->translate({0, 320 - outer_end->getBox().top()});
  doc->insert_region(outer_end, 0, false, false);
  outer->set_partner(outer_end);
  outer_end->set_partner(outer);
  add_eq(32, outer->getBox().bottom() + 16, "outer:=4", 4);
  collapse_at(96);
  std::string text;
  ASSERT_EQ(save(text).code, 0);
  ASSERT_EQ(read_back().code, 0) << text;
  std::vector<std::string> kinds;
  for (const std::string& p : places(*doc)) kinds.push_back(p.substr(0, p.find(' ')) + p.substr(p.rfind(' ')));
  EXPECT_EQ(kinds, (std::vector<std::string>{"EQN a:=1", "LOC start", "EQN outer:=4", "LOC start", "EQN deep:=1",
                                             "LOC end", "LOC end", "EQN below:=3"}))
      << text;
  EXPECT_EQ(pairs(*doc).size(), 2u);
  EXPECT_EQ(sorted(pairs(*doc)), bracket_pairs(*doc));
}

// Nested areas read back from text pair as they were written.
TEST_F(LegacyAreas, NestedAreasReadBackPaired) {
  ASSERT_EQ(read(".TSRY 30402 1 90\n.LOC 12 0 3 0 0 0\n_ 1 0 _\n.LOC 10 0 4 0 0 0\n_ 1 0 _\n"
                 ".EQN 2 2 5 0 0 0\nz:=1\n.LOC 10 0 6 0 0 0\n_ 0 0 _\n.LOC 10 0 7 0 0 0\n_ 0 0 _\n")
                .code,
            0);
  const std::vector<std::string> first = sorted(pairs(*doc));
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(first, bracket_pairs(*doc));
  std::string text;
  ASSERT_EQ(save(text).code, 0);
  reset_area_marker_pairing();
  ASSERT_EQ(read_back().code, 0);
  EXPECT_EQ(pairs(*doc).size(), 2u) << text;
  EXPECT_EQ(sorted(pairs(*doc)), bracket_pairs(*doc)) << text;
}

// A locked marker has no text form: the bars go as pictures and the regions stay.
TEST_F(LegacyAreas, LockedMarkersAreWrittenAsPictures) {
  Lock* start = area_at(96);
  ASSERT_NE(start, nullptr);
  add_eq(32, start->getBox().bottom() + 16, "inside:=2", 2);
  doc->set_cursor({16, 100});
  std::string password = "pw";
  ASSERT_EQ(doc->lock_cmd(password, 0), 1);
  std::string text;
  ASSERT_EQ(save(text).code, 0);
  EXPECT_EQ(text.find(".LOC"), std::string::npos) << text;
  EXPECT_EQ(text.find("pw"), std::string::npos);
  // Pictures travel as equations holding them (a picture body the test's equation form
  // cannot read back); the area's region is written as itself, between the two bars.
  std::vector<std::string> headers;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(".EQN", 0) == 0) headers.push_back("EQN");
    if (line == "inside:=2") headers.push_back(line);
  }
  EXPECT_EQ(headers, (std::vector<std::string>{"EQN", "EQN", "EQN", "inside:=2", "EQN"})) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '{') >= 2, true);
}

}  // namespace
