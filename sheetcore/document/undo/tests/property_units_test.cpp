// The calculation, text and area pages of the properties sheet, applied inside the sheet's
// parent unit, undone and redone as one step.
#include <gtest/gtest.h>

#include <string>

#include "graphformat/area_props_page.h"
#include "sheetcore/parent_undo_units.h"
#include "sheetcore/property_undo_units.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/text_region.h"
#include "sheetdialogs/calculation_page.h"
#include "sheetdialogs/text_page.h"
#include "sheetmath/eq_region.h"
#include "undo_fixture.h"

namespace {

class PropertyUnitsTest : public UndoSheetTest {
 protected:
  void SetUp() override {
    UndoSheetTest::SetUp();
    doc = fixture();
  }
  template <class T>
  T* add(int top) {
    RegionObj<T>* r = RegionObj<T>::create();
    r->setBox(shpBox(20, top, 120, top + 20, 20, top));
    doc->insert_region(r, 1, false, false);
    return r;
  }
  UndoManager& manager() { return framework.undo_manager(); }
  // Runs `apply` as the sheet does: inside its parent unit, committed.
  template <class Apply>
  void sheet(Apply apply) {
    auto parent = create_parent_undo_unit(ParentUndoKind::rgn_props_parent);
    manager().Open(parent);
    apply();
    manager().Close(parent.get(), true);
  }

  std::unique_ptr<docDocument> doc;
};

TEST_F(PropertyUnitsTest, CalculationPageIsOneStepForEveryEquation) {
  eqRegion* a = add<eqRegion>(300);
  eqRegion* b = add<eqRegion>(340);
  b->set_inhibit(true);
  manager().DiscardAll();
  sheet([&] {
    propsheet::CalculationPage page(*doc, {a, b});
    page.init();
    page.disabled = 0;
    page.apply();
  });
  ASSERT_EQ(b->get_inhibit(), 0);
  ASSERT_EQ(manager().undo_stack().size(), 1u);
  std::string text;
  manager().last_undo_description(text);
  EXPECT_EQ(text, "Properties");
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(a->get_inhibit(), 0);
  EXPECT_EQ(b->get_inhibit(), 1) << "each equation gets its own earlier setting";
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  EXPECT_EQ(b->get_inhibit(), 0);
}

TEST_F(PropertyUnitsTest, TextPageSettingsComeBack) {
  auto* t = add<TextRegion>(300);
  t->push_down = 1;
  manager().DiscardAll();
  sheet([&] {
    propsheet::TextPage page(*doc, {t});
    page.init();
    page.click_push_down();
    EXPECT_EQ(page.apply(), "");
  });
  ASSERT_EQ(t->push_down, 0);
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(t->push_down, 1);
  EXPECT_EQ(t->page_width_mode, 0);
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  EXPECT_EQ(t->push_down, 0);
}

TEST_F(PropertyUnitsTest, AreaPageNameAndFlagsComeBackOnBothMarkers) {
  doc->set_cursor(shpPoint(8, 300));
  doc->tsSETLOCK_CMD();
  Lock* start = nullptr;
  for (docRegion* r : regions(*doc))
    if (Lock* l = r->castToLock(); l != nullptr && l->is_start()) start = l;
  ASSERT_NE(start, nullptr);
  Lock* end = start->partner();
  const AreaProps before = read_area_props(start);
  manager().DiscardAll();
  sheet([&] {
    AreaPropsPage page({}, end);
    page.set_name("Inputs");
    page.check_1053 = 1;
    page.ok([&](AreaPropsPage::UndoUnit u) { manager().Add(create_rgn_props_area_undo_unit(*doc, *u.area)); });
  });
  ASSERT_EQ(start->name(), "Inputs");
  ASSERT_EQ(end->name(), "Inputs");
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(read_area_props(start), before);
  EXPECT_EQ(end->name(), before.name);
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  EXPECT_EQ(end->name(), "Inputs");
  EXPECT_EQ(read_area_props(start).flag4, 1);
}

TEST_F(PropertyUnitsTest, AUnitWhoseRegionChangedKindChangesNothing) {
  docRegion* plain = regions(*doc)[0];
  const uint32_t flags = plain->flags();
  for (UndoUnitPtr unit : {create_rgn_props_eqn_undo_unit(*doc, *plain), create_rgn_props_text_undo_unit(*doc, *plain),
                           create_rgn_props_area_undo_unit(*doc, *plain)}) {
    SCOPED_TRACE(unit->name());
    manager().Add(unit);
    ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
    EXPECT_EQ(plain->flags(), flags);
    EXPECT_EQ(manager().redo_stack().size(), 1u) << "the reverse unit is still made";
    manager().DiscardAll();
  }
}

}  // namespace
