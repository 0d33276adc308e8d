// A worksheet with an area locked by a password, through the commands and the real engine:
// collapsed, expanded, saved and opened again in every generation, the area unlocks with the
// same text and its equations calculate as before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/area_bar.h"
#include "sheetmath/eq_region.h"

namespace {

const uint16_t kGenerations[] = {31100, 31005, 31000, 30905, 30900, 30800};

class LockedAreaSheet : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    if (HasFatalFailure()) return;
    doc->set_cursor({16, 96});
    doc->tsSETLOCK_CMD();
    const LockBox* area = doc->locked_areas().find_at_y(96);
    ASSERT_NE(area, nullptr);
    start_top = area->start->getBox().top();
    // The area holds the definition; the use stands below it.
    add(area->start->getBox().bottom() + 8, "(DEFINE x 6)");
    add(400, "(COMPUTE (TIMES x 7) _)");
    doc->Recalculate();
    ASSERT_EQ(answer_below(), "42");
  }
  void add(int y, const char* text) { sheet_testing::add_equation(*doc, y, text, 16); }
  std::string answer_below() { return sheet_testing::last_answer(*doc); }
  void at_area() { doc->set_cursor({16, start_top + 2}); }
  int lock(std::string text) {
    at_area();
    return doc->lock_cmd(text, 0);
  }
  int unlock(std::string text) {
    at_area();
    return doc->unlock_cmd(text);
  }
  void collapse() {
    at_area();
    doc->tsCOLLAPSE_LOCKREGIONPAIR();
  }
  AreaBar* bar() {
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
      if (auto* b = dynamic_cast<AreaBar*>(r)) return b;
    return nullptr;
  }
  void expand() {
    AreaBar* b = bar();
    ASSERT_NE(b, nullptr);
    doc->set_current_region(b);
    doc->tsEXPAND_INCLUDE();
    ASSERT_EQ(bar(), nullptr);
  }
  void save_and_open(uint16_t generation) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    doc->write(*file, nullptr, generation);
    file->Rewind();
    doc->delete_regions();
    doc->locked_areas().clear();
    doc->read(*file, nullptr);
    doc->Recalculate();
  }
  int32_t start_top = 0;
};

TEST_F(LockedAreaSheet, CollapsedExpandedSavedAndReadBackItUnlocksWithTheSameText) {
  for (uint16_t g : kGenerations) {
    SCOPED_TRACE(g);
    ASSERT_EQ(lock("se cret"), 1);
    collapse();
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(answer_below(), "42");
    expand();
    EXPECT_EQ(doc->CursorInLockedArea(), 1);
    save_and_open(g);
    EXPECT_EQ(answer_below(), "42");
    EXPECT_EQ(doc->CursorInLockedArea(), 1);
    EXPECT_EQ(doc->CurrentLockHasPassword(), 1);
    EXPECT_EQ(unlock("secret"), 0);
    EXPECT_EQ(doc->CursorInLockedArea(), 1);
    EXPECT_EQ(unlock("se cret"), 1);
    EXPECT_EQ(doc->CursorInUnlockedArea(), 1);
  }
}

TEST_F(LockedAreaSheet, SavedWhileCollapsedItExpandsAndUnlocks) {
  for (uint16_t g : {uint16_t{31100}, uint16_t{30800}}) {
    SCOPED_TRACE(g);
    ASSERT_EQ(lock("pw"), 1);
    collapse();
    save_and_open(g);
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(answer_below(), "42");
    EXPECT_EQ(unlock("wrong"), 0);
    expand();
    EXPECT_EQ(doc->CursorInLockedArea(), 1);
    EXPECT_EQ(unlock("pw"), 1);
    doc->Recalculate();
    EXPECT_EQ(answer_below(), "42");
  }
}

}  // namespace
