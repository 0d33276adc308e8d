// Collapsing, expanding, locking and unlocking areas, undone and redone.
#include <gtest/gtest.h>

#include <string>

#include "sheetcore/area_bar.h"
#include "sheetcore/area_undo_units.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/undo_manager.h"
#include "undo_fixture.h"

namespace {

class AreaUnitsTest : public UndoSheetTest {
 protected:
  // The fixture's six regions with an area from y 56 around the two at top 80.
  void SetUp() override {
    UndoSheetTest::SetUp();
    doc = fixture();
    doc->set_cursor(shpPoint(8, 56));
    doc->tsSETLOCK_CMD();
    ASSERT_NE(regions(*doc)[2]->castToLock(), nullptr);
    manager().DiscardAll();
    inside = shpPoint(8, 90);
  }
  UndoManager& manager() { return framework.undo_manager(); }
  std::string undo_text() {
    std::string text;
    return manager().last_undo_description(text) ? text : "<none>";
  }
  std::string redo_text() {
    std::string text;
    return manager().last_redo_description(text) ? text : "<none>";
  }
  AreaBar* bar() {
    for (docRegion* r : regions(*doc))
      if (auto* b = dynamic_cast<AreaBar*>(r)) return b;
    return nullptr;
  }
  void collapse() {
    doc->set_cursor(inside);
    doc->tsCOLLAPSE_LOCKREGIONPAIR();
    ASSERT_NE(bar(), nullptr);
  }
  bool locked() {
    doc->set_cursor(inside);
    return doc->CursorInLockedArea() == 1;
  }
  void lock(std::string password, int option = 0) {
    doc->set_cursor(inside);
    ASSERT_EQ(doc->lock_cmd(password, option), 1);
  }

  std::unique_ptr<docDocument> doc;
  shpPoint inside;
};

TEST_F(AreaUnitsTest, CollapseIsUndoneByExpandingAndRedoneByCollapsing) {
  const std::vector<uint8_t> open = saved_bytes(*doc);
  const size_t count = regions(*doc).size();
  collapse();
  const std::vector<uint8_t> folded = saved_bytes(*doc);
  EXPECT_EQ(undo_text(), "Collapse Area");
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(bar(), nullptr);
  EXPECT_EQ(regions(*doc).size(), count);
  EXPECT_EQ(saved_bytes(*doc), open) << first_difference(saved_bytes(*doc), open);
  EXPECT_EQ(redo_text(), "Collapse Area");
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  ASSERT_NE(bar(), nullptr);
  EXPECT_EQ(saved_bytes(*doc), folded);
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK) << "the redone collapse is undone again";
  EXPECT_EQ(saved_bytes(*doc), open);
}

TEST_F(AreaUnitsTest, ExpandIsUndoneByCollapsingAgain) {
  collapse();
  manager().DiscardAll();
  const std::vector<uint8_t> folded = saved_bytes(*doc);
  doc->set_current_region(bar());
  doc->tsEXPAND_INCLUDE();
  ASSERT_EQ(bar(), nullptr);
  const std::vector<uint8_t> open = saved_bytes(*doc);
  EXPECT_EQ(undo_text(), "Expand Area");
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  ASSERT_NE(bar(), nullptr);
  EXPECT_EQ(saved_bytes(*doc), folded) << first_difference(saved_bytes(*doc), folded);
  EXPECT_EQ(redo_text(), "Expand Area");
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  EXPECT_EQ(bar(), nullptr);
  EXPECT_EQ(saved_bytes(*doc), open);
}

TEST_F(AreaUnitsTest, UndoingACollapseWhoseBarIsGoneDiscardsTheHistory) {
  collapse();
  manager().Enable(false);
  doc->remove_region(bar());
  manager().Enable(true);
  const std::vector<uint8_t> before = saved_bytes(*doc);
  EXPECT_EQ(manager().UndoTo(nullptr), E_FAIL);
  EXPECT_EQ(saved_bytes(*doc), before);
  EXPECT_TRUE(manager().undo_stack().empty());
  EXPECT_TRUE(manager().redo_stack().empty());
}

TEST_F(AreaUnitsTest, LockWithoutPasswordIsUndoneAndRedone) {
  lock("", 1);
  EXPECT_EQ(undo_text(), "Lock Area");
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_FALSE(locked());
  EXPECT_EQ(redo_text(), "Lock Area");
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  EXPECT_TRUE(locked());
}

TEST_F(AreaUnitsTest, UndoingAPasswordLockAsksAndARefusalKeepsTheStep) {
  lock("open sesame");
  // No way to ask: the area stays locked and the step stays for the next Undo.
  EXPECT_EQ(manager().UndoTo(nullptr), E_FAIL);
  EXPECT_TRUE(locked());
  EXPECT_EQ(undo_text(), "Lock Area");
  EXPECT_TRUE(manager().redo_stack().empty());

  std::string typed = "wrong";
  int asked = 0;
  manager().set_unlock_prompt([&] {
    ++asked;
    return doc->unlock_cmd(typed) == 1;
  });
  EXPECT_EQ(manager().UndoTo(nullptr), E_FAIL);
  EXPECT_TRUE(locked());
  typed = "open sesame";
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(manager().undo_stack().empty()) << "the prompt's own unlock is no step";

  // Redo locks with the same password: only it unlocks.
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  EXPECT_TRUE(locked());
  std::string guess = "guess";
  EXPECT_EQ(doc->unlock_cmd(guess), 0);
  std::string right = "open sesame";
  EXPECT_EQ(doc->unlock_cmd(right), 1);
}

TEST_F(AreaUnitsTest, UnlockIsUndoneByLockingWithTheSamePassword) {
  lock("pw");
  std::string password = "pw";
  doc->set_cursor(inside);
  ASSERT_EQ(doc->unlock_cmd(password), 1);
  EXPECT_EQ(undo_text(), "Unlock Area");
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_TRUE(locked());
  EXPECT_EQ(doc->CurrentLockHasPassword(), 1);
  // Redoing the unlock asks for the password again.
  EXPECT_EQ(manager().RedoTo(nullptr), E_FAIL);
  EXPECT_TRUE(locked());
  manager().set_unlock_prompt([&] {
    std::string typed = "pw";
    return doc->unlock_cmd(typed) == 1;
  });
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  EXPECT_FALSE(locked());
}

}  // namespace
