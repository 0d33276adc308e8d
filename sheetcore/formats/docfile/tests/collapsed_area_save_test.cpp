// The oldest generation holds no collapse bars: a worksheet saved in it writes every collapsed
// area as if it were expanded (its regions in place, the regions below moved down, the markers
// in the bar's lock state), and the open document stays collapsed and unchanged.
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "docfile_fixture.h"
#include "sheetcore/area_bar.h"
#include "sheetcore/region_kinds.h"

namespace {

constexpr uint16_t kOldest = 30600;

std::string box_text(docRegion* r, bool with_align = true) {
  const shpBox b = r->getBox();
  std::ostringstream out;
  out << b.left() << ',' << b.top() << ',' << b.right() << ',' << b.bottom();
  if (with_align) out << '@' << b.alignPtX() << ',' << b.alignPtY();
  return out.str();
}

// Kind, rectangle and label (or marker kind) of each region in reading order. Markers read
// from files take their align point from their own shape, so it is left out.
std::vector<std::string> places(docDocument& doc) {
  std::vector<std::string> out;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    std::string what = r->getType();
    if (auto* t = dynamic_cast<TestRegion*>(r)) what = t->label;
    if (Lock* l = r->castToLock()) what += l->is_start() ? " start" : " end";
    out.push_back(what + " " + box_text(r, false));
  }
  return out;
}

// Where two files part: the offset and the bytes from there on; empty when they are equal.
std::string first_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "";
  std::ostringstream out;
  out << "at " << i << " of " << a.size() << " and " << b.size() << ':';
  for (const auto* bytes : {&a, &b}) {
    out << "\n ";
    for (size_t k = i; k < bytes->size() && k < i + 24; ++k) out << ' ' << int{(*bytes)[k]};
  }
  return out.str();
}

// The first word of each place: a label or a region kind.
std::vector<std::string> labels(docDocument& doc) {
  std::vector<std::string> out;
  for (const std::string& p : places(doc)) out.push_back(p.substr(0, p.find(' ')));
  return out;
}

// Everything a save could disturb: places, flags and marker states, down into every bar, the
// area list and the changed mark.
void describe(docDocument& doc, const std::string& indent, std::vector<std::string>& out) {
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    std::ostringstream line;
    line << indent << r->getType() << ' ' << box_text(r) << " flags " << r->GetFlag(0xFFFFFFFFu);
    if (auto* t = dynamic_cast<TestRegion*>(r)) line << ' ' << t->label;
    if (Lock* l = r->castToLock())
      line << " kind " << l->kind() << " locked " << l->locked() << " pw " << l->password() << " stamp "
           << l->getTimeStamp() << " name " << l->name();
    out.push_back(line.str());
    if (auto* bar = dynamic_cast<AreaBar*>(r)) {
      const CollapsedAreaState& s = bar->state();
      out.push_back(indent + "bar locked " + std::to_string(s.locked) + " pw " + s.password);
      describe(*bar->shadow(), indent + "  ", out);
    }
  }
}

std::vector<std::string> describe(docDocument& doc) {
  std::vector<std::string> out;
  describe(doc, "", out);
  LockBoxList& areas = doc.locked_areas();
  for (int h = 1; h <= areas.last_handle(); ++h)
    if (const LockBox* a = areas.find_by_handle(h))
      out.push_back("area " + std::to_string(a->top) + ".." + std::to_string(a->bottom) + " locked " +
                    std::to_string(a->locked) + " collapsed " + std::to_string(a->collapsed));
  out.push_back(doc.is_changed() ? "changed" : "unchanged");
  return out;
}

class CollapsedAreaSave : public BodyTest {
 protected:
  void SetUp() override {
    BodyTest::SetUp();
    doc = new_document();
    doc->insert_region(test_region(16, 16, 96, 40, "above"), 0, false, false);
  }

  // An area whose start marker stands at y; answers its start marker.
  Lock* area_at(int y) {
    doc->set_cursor({16, y});
    doc->tsSETLOCK_CMD();
    const LockBox* area = doc->locked_areas().find_at_y(y);
    return area != nullptr ? area->start : nullptr;
  }
  void add(int top, const char* label) { doc->insert_region(test_region(16, top, 96, top + 12, label), 0, false, false); }
  AreaBar* bar_at(int y) {
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
      if (auto* b = dynamic_cast<AreaBar*>(r); b != nullptr && b->getBox().top() == y) return b;
    return nullptr;
  }
  AreaBar* any_bar() {
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
      if (auto* b = dynamic_cast<AreaBar*>(r)) return b;
    return nullptr;
  }
  void collapse_at(int y) {
    doc->set_cursor({16, y});
    doc->tsCOLLAPSE_LOCKREGIONPAIR();
    ASSERT_NE(bar_at(y), nullptr);
  }
  // Expands every bar through the command, outer ones first.
  void expand_all() {
    while (AreaBar* b = any_bar()) {
      doc->set_cursor({16, 2});
      doc->set_current_region(b);
      doc->tsEXPAND_INCLUDE();
      ASSERT_NE(any_bar(), b);
    }
  }
  // Saved in the oldest generation while collapsed: the document is unchanged by the save,
  // the bytes equal those of the same worksheet expanded by the command, and the file opens
  // with every region at its expanded place.
  void check_saved_as_expanded() {
    doc->document_changed(0);
    const std::vector<std::string> before = describe(*doc);
    const std::vector<uint8_t> collapsed = save(*doc, kOldest);
    EXPECT_EQ(describe(*doc), before);
    expand_all();
    const std::vector<uint8_t> expanded = save(*doc, kOldest);
    EXPECT_EQ(first_difference(collapsed, expanded), "") << "the save differs from the expanded worksheet's";
    back = open(collapsed);
    EXPECT_EQ(places(*back), places(*doc));
  }

  std::unique_ptr<docDocument> doc, back;
};

TEST_F(CollapsedAreaSave, AnAreaGoesExpandedAndTheRegionsBelowMoveDown) {
  Lock* start = area_at(96);
  ASSERT_NE(start, nullptr);
  const int32_t end_top = start->partner()->getBox().top();
  add(start->getBox().bottom() + 8, "inside");
  add(end_top + 60, "below");
  add(end_top + 200, "far below");
  const std::vector<std::string> open_places = places(*doc);
  collapse_at(96);
  // Collapsed, the regions below moved up: the oldest generation must put them back.
  ASSERT_NE(places(*doc), open_places);
  check_saved_as_expanded();
  EXPECT_EQ(places(*back), open_places);
  ASSERT_NE(back->locked_areas().find_at_y(100), nullptr);
  EXPECT_EQ(back->locked_areas().find_at_y(100)->start->getBox().top(), 96);
}

TEST_F(CollapsedAreaSave, AnAreaLockedWhileCollapsedOpensLockedWithTheSamePassword) {
  Lock* start = area_at(96);
  ASSERT_NE(start, nullptr);
  add(start->getBox().bottom() + 8, "inside");
  add(400, "below");
  collapse_at(96);
  doc->set_cursor({16, 98});
  std::string password = "se cret";
  ASSERT_EQ(doc->lock_cmd(password, 0), 1);
  const std::string stamp = bar_at(96)->state().time_stamp;
  check_saved_as_expanded();
  back->set_cursor({16, 100});
  EXPECT_EQ(back->CursorInLockedArea(), 1);
  EXPECT_EQ(back->CurrentLockHasPassword(), 1);
  const LockBox* area = back->locked_areas().find_at_y(100);
  ASSERT_NE(area, nullptr);
  ASSERT_NE(area->start, nullptr);
  EXPECT_EQ(area->start->getTimeStamp(), stamp);
  std::string wrong = "secret", right = "se cret";
  EXPECT_EQ(back->unlock_cmd(wrong), 0);
  EXPECT_EQ(back->unlock_cmd(right), 1);
}

// An area collapsed inside another one, beside an include: both open out.
TEST_F(CollapsedAreaSave, NestedBarsAndIncludesOpenOut) {
  Lock* inner = area_at(240);
  ASSERT_NE(inner, nullptr);
  add(inner->getBox().bottom() + 8, "deep");
  const int32_t inner_end = inner->partner()->getBox().bottom();
  add(inner_end + 100, "below");
  add(inner_end + 300, "far below");
  collapse_at(240);
  Lock* outer = area_at(96);
  ASSERT_NE(outer, nullptr);
  // The outer area's end is moved below the inner bar.
  Lock* outer_end = outer->partner();
  doc->unlink_region(outer_end);
  shpBox end_box = outer_end->getBox();
  end_box.translate({0, 300 - end_box.top()});
  outer_end->setBox(end_box);
  doc->insert_region(outer_end, 0, false, false);
  add(outer->getBox().bottom() + 8, "outer text");
  auto* include = RegionObj<Include>::create();
  const shpBox at(16, 160, 96, 180, 16, 160);
  include->init_from(&at, "/no/such/folder/sheet.tsry", 0);
  doc->insert_region(include, 0, false, false);
  collapse_at(96);
  ASSERT_EQ(places(*doc).size(), 4u) << "above, the outer bar, below and far below";
  check_saved_as_expanded();
  EXPECT_EQ(labels(*back), (std::vector<std::string>{"above", "LOC", "outer", "INC", "LOC", "deep", "LOC", "LOC", "below",
                                              "far"}));
}

TEST_F(CollapsedAreaSave, AFailedSaveLeavesTheDocumentAsItWas) {
  Lock* start = area_at(96);
  ASSERT_NE(start, nullptr);
  add(start->getBox().bottom() + 8, "inside");
  add(400, "below");
  collapse_at(96);
  doc->document_changed(0);
  const std::vector<std::string> before = describe(*doc);
  // A region that neither writes nor pictures in the generation fails the save.
  document_body_parts().region_writes_in = [](const docRegion& r, uint16_t) {
    auto* t = dynamic_cast<const TestRegion*>(&r);
    return t != nullptr ? t->label != "below" : dynamic_cast<const Lock*>(&r) != nullptr;
  };
  EXPECT_ANY_THROW(save(*doc, kOldest));
  EXPECT_EQ(describe(*doc), before);
}

// Opening the area would push a region past 32 bits: the save is refused before anything moves.
TEST_F(CollapsedAreaSave, PlacesPast32BitsFailTheSave) {
  Lock* start = area_at(96);
  ASSERT_NE(start, nullptr);
  add(start->getBox().bottom() + 8, "inside");
  collapse_at(96);
  const int32_t top = std::numeric_limits<int32_t>::max() - 20;
  doc->insert_region(test_region(16, top, 96, top + 12, "lowest"), 0, false, false);
  doc->document_changed(0);
  const std::vector<std::string> before = describe(*doc);
  EXPECT_ANY_THROW(save(*doc, kOldest));
  EXPECT_EQ(describe(*doc), before);
}

TEST_F(CollapsedAreaSave, LaterGenerationsStillKeepTheBar) {
  Lock* start = area_at(96);
  ASSERT_NE(start, nullptr);
  add(start->getBox().bottom() + 8, "inside");
  collapse_at(96);
  for (uint16_t g : {uint16_t{30800}, uint16_t{31100}}) {
    back = open(save(*doc, g));
    EXPECT_EQ(labels(*back), (std::vector<std::string>{"above", "COL"})) << g;
    docRegion* last = back->last_region();
    auto* bar = last != nullptr ? dynamic_cast<AreaBar*>(last) : nullptr;
    ASSERT_NE(bar, nullptr) << g;
    EXPECT_EQ(places(*bar->shadow()).size(), 3u) << g;
  }
}

}  // namespace
