// The structural and property units over a small worksheet.
#include <gtest/gtest.h>

#include "sheetcore/parent_undo_units.h"
#include "sheetcore/property_undo_units.h"
#include "sheetcore/region_undo_units.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/eq_undo_recorder.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "undo_fixture.h"

namespace {

class RegionUnitsTest : public UndoSheetTest {
 protected:
  void SetUp() override {
    UndoSheetTest::SetUp();
    doc = fixture();
  }
  std::string undo_text() {
    std::string text;
    return manager().last_undo_description(text) ? text : "<none>";
  }
  std::string redo_text() {
    std::string text;
    return manager().last_redo_description(text) ? text : "<none>";
  }
  UndoManager& manager() { return framework.undo_manager(); }

  std::unique_ptr<docDocument> doc;
};

TEST_F(RegionUnitsTest, DeletedRegionComesBackAsTheSameObjectWithItsTag) {
  docRegion* r = regions(*doc)[2];
  const uint64_t identity = r->undo_identity();
  const unsigned long tag = r->get_region_tag();
  mark_only(*doc, r);
  doc->delete_regions_cmd();
  ASSERT_EQ(find_region_by_undo_identity(*doc, identity), nullptr);
  EXPECT_EQ(undo_text(), "Delete Regions");
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(find_region_by_undo_identity(*doc, identity), r) << "the very region, kept by its unit";
  EXPECT_EQ(r->get_region_tag(), tag);
  EXPECT_EQ(redo_text(), "Delete Regions");
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  EXPECT_EQ(find_region_by_undo_identity(*doc, identity), nullptr);
}

TEST_F(RegionUnitsTest, CreationUndoGivesTheTagBack) {
  const unsigned long last = doc->get_last_region_tag();
  doc->set_cursor(shpPoint(8, 400));
  doc->key(KEY_PAGEBREAK, nullptr);
  ASSERT_EQ(regions(*doc).size(), 7u);
  EXPECT_EQ(doc->get_last_region_tag(), last + 1);
  EXPECT_EQ(undo_text(), "Create Region");
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(regions(*doc).size(), 6u);
  EXPECT_EQ(doc->get_last_region_tag(), last);
  EXPECT_EQ(redo_text(), "Create Region") << "the redo unit shows the action that was undone";
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  EXPECT_EQ(regions(*doc).size(), 7u);
  EXPECT_EQ(doc->get_last_region_tag(), last + 1);
}

TEST_F(RegionUnitsTest, UnitOfARegionDestroyedOutsideTheHistoryDiscardsTheHistory) {
  docRegion* r = regions(*doc)[0];
  mark_only(*doc, r);
  shpPoint delta(0, 40);
  doc->move_cmd(delta);
  // Removed while recording is off: the move's unit still names it.
  manager().Enable(false);
  doc->remove_region(r);
  manager().Enable(true);
  const std::vector<uint8_t> before = saved_bytes(*doc);
  EXPECT_EQ(manager().UndoTo(nullptr), E_FAIL);
  EXPECT_EQ(saved_bytes(*doc), before) << "nothing is touched";
  EXPECT_TRUE(manager().undo_stack().empty()) << "a history that no longer matches is dropped";
}

TEST_F(RegionUnitsTest, MoveUndoRestoresTheBoxAndRedoTheMovedOne) {
  docRegion* r = regions(*doc)[1];
  const shpBox start = r->getBox();
  mark_only(*doc, r);
  shpPoint delta(16, 24);
  doc->move_cmd(delta);
  const shpBox moved = r->getBox();
  ASSERT_NE(moved.top(), start.top());
  EXPECT_EQ(undo_text(), "Move Regions");
  manager().UndoTo(nullptr);
  EXPECT_EQ(r->getBox().left(), start.left());
  EXPECT_EQ(r->getBox().top(), start.top());
  manager().RedoTo(nullptr);
  EXPECT_EQ(r->getBox().left(), moved.left());
  EXPECT_EQ(r->getBox().top(), moved.top());
}

TEST_F(RegionUnitsTest, DeletedLinesNextToARegionInTheBandComeBackExactly) {
  // Regions at tops 16, 80, 144: deleting 8 units at y 88 moves only the ones from 88 down,
  // up to 136, next to nothing; one at 80 sits inside the band [80, 88).
  const std::vector<uint8_t> original = saved_bytes(*doc);
  doc->set_cursor(shpPoint(8, 88));
  doc->tsDELETELINE_CMD("1");
  EXPECT_EQ(undo_text(), "Delete Lines");
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(saved_bytes(*doc), original);
  doc->set_cursor(shpPoint(8, 40));
  doc->tsINSERTLINE_CMD("3");
  EXPECT_EQ(undo_text(), "Insert Lines");
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(saved_bytes(*doc), original);
}

TEST_F(RegionUnitsTest, PropertyUnitsSwapTheEarlierValuesBack) {
  docRegion* r = regions(*doc)[3];
  UndoUnits& units = manager();
  units.Add(create_rgn_props_region_undo_unit(*doc, *r, true));
  r->set_tag_attribute("speed");
  doc->enter_tag_name("speed", r);
  r->SetFlag(RF_HIGHLIGHT | 0x400u, RF_HIGHLIGHT | 0x400u);
  r->set_local_background_color(tsryRGBcolor(1, 2, 3));
  units.Add(create_rgn_props_protect_undo_unit(*doc, *r));
  r->set_protected(true);

  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_FALSE(r->is_protected());
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(r->get_tag_attribute(), "");
  EXPECT_EQ(doc->tagged_region("speed"), nullptr);
  EXPECT_EQ(r->flags() & (RF_HIGHLIGHT | 0x400u), 0u);
  EXPECT_EQ(r->get_local_background_color(), nullptr);
  EXPECT_EQ(redo_text(), "Properties");

  manager().RedoTo(nullptr);
  manager().RedoTo(nullptr);
  EXPECT_EQ(doc->tagged_region("speed"), r);
  EXPECT_EQ(r->flags() & (RF_HIGHLIGHT | 0x400u), RF_HIGHLIGHT | 0x400u);
  ASSERT_NE(r->get_local_background_color(), nullptr);
  EXPECT_EQ(r->get_local_background_color()->green(), 2);
  EXPECT_TRUE(r->is_protected());
}

TEST_F(RegionUnitsTest, TypedEquationIsTakenBackKeyByKeyAndRemovedWithItsCreation) {
  const std::vector<uint8_t> original = saved_bytes(*doc);
  doc->set_cursor(shpPoint(16, 400));
  for (char k : std::string("x+1")) doc->key(k, nullptr);
  doc->go_into_limbo();
  const std::vector<uint8_t> typed = saved_bytes(*doc);
  EXPECT_EQ(undo_text(), "Equation Edit");
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  const std::vector<uint8_t> one_key_less = saved_bytes(*doc);
  EXPECT_NE(one_key_less, typed);
  while (manager().UndoTo(nullptr) == S_OK) {
  }
  EXPECT_EQ(saved_bytes(*doc), original);
  EXPECT_EQ(regions(*doc).size(), 6u);
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  EXPECT_EQ(redo_text(), "Equation Edit");
  while (manager().RedoTo(nullptr) == S_OK) {
  }
  EXPECT_EQ(saved_bytes(*doc), typed);
}

// Two equations typed: "a" and "b".
TEST_F(RegionUnitsTest, UndoingAReplaceAllLeavesAloneWhatWasThereBefore) {
  doc->set_cursor(shpPoint(16, 400));
  doc->key('a', nullptr);
  doc->go_into_limbo();
  doc->set_cursor(shpPoint(16, 480));
  doc->key('b', nullptr);
  doc->go_into_limbo();
  std::vector<eqRegion*> eqs;
  for (docRegion* r : regions(*doc))
    if (eqRegion* eq = r->castToEq()) eqs.push_back(eq);
  ASSERT_EQ(eqs.size(), 2u);
  const std::vector<uint8_t> before = saved_bytes(*doc);

  // Replace All of "b" by "a": the second equation changes, the first already reads "a".
  auto parent = create_parent_undo_unit(ParentUndoKind::replace_all);
  manager().Open(parent);
  record_equation_edit(*eqs[1], eqs[1]->expression(), 0);
  tree* a = copytree(eqs[0]->expression());
  a->parent = nullptr;
  eqs[1]->set_expression(a);
  manager().Close(parent.get(), true);
  const std::vector<uint8_t> replaced = saved_bytes(*doc);
  ASSERT_NE(replaced, before);
  EXPECT_EQ(undo_text(), "Replace");

  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(saved_bytes(*doc), before) << "only the replaced equation went back";
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  EXPECT_EQ(saved_bytes(*doc), replaced);
}

TEST_F(RegionUnitsTest, DestroyingTheDocumentDropsItsHistory) {
  mark_only(*doc, regions(*doc)[0]);
  doc->delete_regions_cmd();
  ASSERT_FALSE(manager().undo_stack().empty());
  doc.reset();
  EXPECT_TRUE(manager().undo_stack().empty());
  EXPECT_TRUE(manager().redo_stack().empty());
}

}  // namespace

namespace {

using ShowingUndoneRegions = RegionUnitsTest;

// A unit undone on its own shows the left edge of its box; the units of a parent do not scroll.
TEST_F(ShowingUndoneRegions, AUnitOnItsOwnShowsItsBoxAndAParentsUnitsDoNot) {
  docRegion* r = regions(*doc)[3];
  const shpBox before = r->getBox();
  shpBox after = before;
  after.translate({0, 800});
  manager().Add(create_rgn_move_undo_unit(*doc, *r, before));
  doc->reposition_region(r, after);
  const std::vector<shpBox>& shown = framework.recorder().shown();
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].left(), before.left());
  EXPECT_EQ(shown[0].right(), before.left() + 1);
  EXPECT_EQ(shown[0].top(), before.top());
  EXPECT_EQ(shown[0].bottom(), before.bottom());
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].top(), after.top()) << "redo shows where the region goes";

  mark_only(*doc, r);
  shpPoint delta(0, 16);
  doc->move_cmd(delta);  // the move itself keeps the moved regions in sight
  const size_t after_move = shown.size();
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(shown.size(), after_move) << "a parent's units leave the view alone";
}

}  // namespace
