// Area markers and collapse bars in a document: the area follows its markers and the lines
// inserted or deleted above it, double clicks collapse and expand, the context-menu entries by
// state, and the legacy records of markers and includes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_fixture.h"
#include "records/record_file.h"
#include "resources/language_resources.h"
#include "sheetcore/area_bar.h"
#include "sheetcore/area_marker_io.h"
#include "sheetcore/area_password.h"

namespace {

class AreaBars : public DocTest {
 protected:
  void SetUp() override { reset_area_marker_pairing(); }
  void TearDown() override { reset_area_marker_pairing(); }
  // An area whose start marker's top is at y; answers its start marker.
  Lock* make_area(int y) {
    doc->set_cursor({16, y});
    doc->tsSETLOCK_CMD();
    const LockBox* area = doc->locked_areas().find_at_y(y);
    return area != nullptr ? area->start : nullptr;
  }
  const LockBox* area_of(Lock* marker) {
    return doc->locked_areas().find_by_handle(doc->locked_areas().handle_of(marker));
  }
  AreaBar* bar() {
    for (docRegion* r : reading_order(*doc))
      if (auto* b = dynamic_cast<AreaBar*>(r)) return b;
    return nullptr;
  }
  void lock_at(int y, std::string password) {
    doc->set_cursor({16, y});
    ASSERT_EQ(doc->lock_cmd(password, 0), 1);
  }
};

TEST_F(AreaBars, TheAreaFollowsItsMarkers) {
  Lock* start = make_area(96);
  ASSERT_NE(start, nullptr);
  Lock* end = start->partner();
  start->setBox(shpBox(0, 80, 8000, 88, 0, 80));
  end->setBox(shpBox(0, 200, 8000, 208, 0, 200));
  const LockBox* area = area_of(start);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->top, 80);
  EXPECT_EQ(area->bottom, 208);
  EXPECT_EQ(doc->locked_areas().area_state_at(16, 204), 1);
  EXPECT_EQ(doc->locked_areas().area_state_at(16, 209), 3);
}

TEST_F(AreaBars, EnteringAMarkerHandsItsBackgroundToItsPartner) {
  Lock* start = make_area(96);
  ASSERT_NE(start, nullptr);
  start->setBackground(3);
  start->enter(0, 0, 0);
  EXPECT_EQ(start->active, 1);
  EXPECT_EQ(start->partner()->getBackground(), 3);
  start->partner()->setBackground(5);
  start->partner()->enter(0, 0, 0);
  start->setBackground(7);
  start->leave();
  EXPECT_EQ(start->active, 0);
  EXPECT_EQ(start->partner()->getBackground(), 7);
}

// Collapsing the upper area closes its gap; the lower area's entry moves up with its markers
// and expanding puts both back.
TEST_F(AreaBars, AreasBelowMoveWithTheLinesAboveThem) {
  Lock* upper = make_area(96);
  Lock* lower = make_area(400);
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower, nullptr);
  lock_at(420, "pw");
  const auto lower_area = [&] {
    const LockBox* a = area_of(lower);
    return a != nullptr ? std::vector<int32_t>{a->top, a->bottom} : std::vector<int32_t>{};
  };
  const std::vector<int32_t> before = lower_area();
  ASSERT_EQ(before, (std::vector<int32_t>{lower->getBox().top(), lower->partner()->getBox().bottom()}));
  upper->dblclick({0, 0});
  ASSERT_NE(bar(), nullptr);
  EXPECT_EQ(lower_area(), (std::vector<int32_t>{lower->getBox().top(), lower->partner()->getBox().bottom()}));
  EXPECT_LT(lower_area()[0], before[0]);
  // The locked band moved: a press inside it now is refused where the markers are.
  EXPECT_EQ(doc->locked_areas().locked_at({16, lower->getBox().top() + 2}), 1);
  bar()->dblclick({0, 0});
  EXPECT_EQ(bar(), nullptr);
  EXPECT_EQ(lower_area(), before);
}

TEST_F(AreaBars, DoubleClicksCollapseAndExpandOnlyUnlockedAreas) {
  Lock* start = make_area(96);
  ASSERT_NE(start, nullptr);
  lock_at(100, "");
  start->dblclick({0, 0});
  EXPECT_EQ(bar(), nullptr);
  doc->set_cursor({16, 100});
  std::string empty;
  ASSERT_EQ(doc->unlock_cmd(empty), 1);
  start->partner()->dblclick({0, 0});
  AreaBar* folded = bar();
  ASSERT_NE(folded, nullptr);
  lock_at(folded->getBox().top(), "pw");
  folded->dblclick({0, 0});
  EXPECT_EQ(bar(), folded);
  doc->set_cursor({16, folded->getBox().top()});
  std::string pw = "pw";
  ASSERT_EQ(doc->unlock_cmd(pw), 1);
  folded->dblclick({0, 0});
  EXPECT_EQ(bar(), nullptr);
  EXPECT_EQ(reading_order(*doc).size(), 2u);
}

std::vector<uint32_t> commands(docRegion* r) {
  ContextMenu menu;
  EXPECT_EQ(r->AddToContextMenu(menu, {0, 0}), 1);
  std::vector<uint32_t> out;
  for (const ContextMenuItem& item : menu.items) out.push_back(item.command);
  return out;
}

std::vector<uint32_t> menu_of(std::initializer_list<unsigned> resources) {
  ContextMenu menu;
  menu.append_separator();
  for (unsigned id : resources) AddMenuToContextMenu(menu, id);
  std::vector<uint32_t> out;
  for (const ContextMenuItem& item : menu.items) out.push_back(item.command);
  return out;
}

TEST_F(AreaBars, ContextMenusByStateAndHandbookMode) {
  Lock* start = make_area(96);
  ASSERT_NE(start, nullptr);
  auto* folded = RegionObj<CollapseBar>::create();
  folded->Init(shpBox(0, 400, 8000, 416, 0, 400));
  doc->insert_region(folded, 1, false, false);
  auto* include = RegionObj<Include>::create();
  doc->insert_region(include, 1, false, false);
  struct Case {
    int handbook;
    bool locked;
    std::vector<uint32_t> marker, bar;
  };
  const Case cases[] = {
      {0, false, menu_of({276}), menu_of({277, 279})},
      {0, true, menu_of({278}), menu_of({278})},
      {1, false, menu_of({307}), menu_of({279})},
      {1, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.handbook) + (c.locked ? " locked" : " unlocked"));
    doc->set_win_type(c.handbook);
    start->set_locked(c.locked);
    folded->set_locked(c.locked);
    EXPECT_EQ(commands(start), c.marker);
    EXPECT_EQ(commands(folded), c.bar);
    EXPECT_TRUE(commands(include).empty());
  }
  EXPECT_GT(menu_of({276}).size(), 1u);
}

std::string written(const std::function<int(TSRY_FILE*)>& write) {
  RecordFilePtr file = begun_memory_record_file();
  EXPECT_NE(file, nullptr);
  EXPECT_EQ(write(file.get()), 1);
  std::string bytes;
  EXPECT_TRUE(record_file_to_global(file.get(), bytes));
  return bytes.substr(0, bytes.find_first_of("\r\n"));
}

TEST_F(AreaBars, LegacyRecordsOfMarkersPairIntoOneArea) {
  auto* start = RegionObj<Lock>::create();
  auto* end = RegionObj<Lock>::create();
  start->setBox(shpBox(0, 40, 0, 40, 0, 40));
  end->setBox(shpBox(0, 200, 0, 200, 0, 200));
  doc->insert_region(start, 1, false, false);
  doc->insert_region(end, 1, false, false);
  ASSERT_EQ(start->read("secret 1 1 Mon_Dec_14_10:00:00_2026"), 1);
  ASSERT_EQ(end->read("secret 0 1 Mon_Dec_14_10:00:00_2026"), 1);
  const LockBox* area = area_of(start);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->end, end);
  EXPECT_EQ(area->locked, 1);
  EXPECT_EQ(area->password, scramble_area_password("secret"));
  EXPECT_EQ(area->time_stamp, "Mon Dec 14 10:00:00 2026");
  EXPECT_EQ(doc->locked_areas().protected_count(), 1);
  // Locked markers are never written as text; the record holds no password in any case.
  EXPECT_EQ(start->CanWriteAs60(), 0);
  EXPECT_EQ(written([&](TSRY_FILE* f) { return start->write(f); }), "_ 1 1 Mon_Dec_14_10:00:00_2026");
  std::string pw = "secret";
  doc->set_cursor({16, 100});
  ASSERT_EQ(doc->unlock_cmd(pw), 1);
  EXPECT_EQ(start->CanWriteAs60(), 1);
  EXPECT_EQ(written([&](TSRY_FILE* f) { return end->write(f); }), "_ 0 0 _");
  EXPECT_EQ(start->read(nullptr), 0);
}

TEST_F(AreaBars, LegacyRecordsOfIncludesAndBars) {
  auto* include = RegionObj<Include>::create();
  doc->insert_region(include, 1, false, false);
  ASSERT_EQ(include->read("Z:\\nowhere\\parts.tsry"), 1);
  // The file is kept although it cannot be loaded.
  EXPECT_EQ(include->erron(), 1);
  EXPECT_EQ(include->target(), "Z:\\nowhere\\parts.tsry");
  EXPECT_EQ(written([&](TSRY_FILE* f) { return include->write(f); }), "Z:\\nowhere\\parts.tsry");
  include->set_target("file://Z:\\nowhere\\parts.tsry");
  EXPECT_EQ(written([&](TSRY_FILE* f) { return include->write(f); }), "Z:\\nowhere\\parts.tsry");
  include->set_target("http://host/parts.tsry");
  EXPECT_EQ(written([&](TSRY_FILE* f) { return include->write(f); }), "http://host/parts.tsry");

  CollapseBar folded;
  folded.enter(0, 0, 0);
  EXPECT_EQ(folded.active, 1);
  folded.leave();
  EXPECT_EQ(folded.active, 0);
  EXPECT_FALSE(folded.empty_region());
  EXPECT_TRUE(folded.DeleteForCut());
  EXPECT_TRUE(folded.empty_region());
  EXPECT_EQ(folded.read(nullptr), 1);
  EXPECT_EQ(folded.write(nullptr), 1);
  EXPECT_EQ(folded.CanWriteAs60(), 0);
  EXPECT_EQ(folded.CanWriteAs70(), 0);
}

}  // namespace
