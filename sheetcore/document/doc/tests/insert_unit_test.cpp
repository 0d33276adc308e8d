#include <gtest/gtest.h>

#include "core/core_units.h"
#include "display/units_class.h"
#include "engine_fixture.h"
#include "sheetcore/key_entry.h"

namespace {

class UnitEq : public eqRegion {
 public:
  bool knows_key(int) const override { return true; }
  void key(int, const char*) override {}
  bool handle_arrow(int, shpPoint&) override { return false; }
  void insert_unit_name(const std::string& name) override { held = name; }
  std::string held;
};

eqRegion* make_unit_eq(const shpBox& box) {
  auto* eq = RegionObj<UnitEq>::create();
  eq->setBox(box);
  return eq;
}

class InsertUnit : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    doc->set_equation_maker(make_unit_eq);
    doc->set_cursor({64, 96});
    doc->tsUNITS_CMD("4");
  }
  void TearDown() override {
    EngineDocTest::TearDown();
    release_units_class_instance();
  }
  // A unit number the engine names in SI, and its name.
  std::pair<int, std::string> some_unit() {
    units_class_instance()->set_unit_system(SI_SYSTEM);
    const int n = 3;
    return {n, units_class_instance()->get_unit_string_from_number(n)};
  }
};

TEST_F(InsertUnit, AUnitInFreeSpaceStartsAnEquationHoldingItsName) {
  const auto [number, name] = some_unit();
  ASSERT_FALSE(name.empty());
  // The engine's unit system decides, not the one the units object was left in.
  units_class_instance()->set_unit_system(0);
  doc->insertunit_cmd(0, number);
  auto* eq = dynamic_cast<UnitEq*>(doc->current_region());
  ASSERT_NE(eq, nullptr);
  EXPECT_EQ(eq->held, name);
  EXPECT_EQ(eq->getBox().alignPtY(), 96);
  EXPECT_EQ(framework.undo_manager().units().back().name, "CRgnCreateUndoUnit");
}

TEST_F(InsertUnit, NothingForAnUnnamedUnitOrALockedCursor) {
  doc->insertunit_cmd(0, -987654);
  EXPECT_TRUE(doc->empty());
  doc->locked_areas().lock(doc->locked_areas().add_area({0, 80}, {8000, 120}), "pw", 0);
  doc->insertunit_cmd(0, some_unit().first);
  EXPECT_TRUE(doc->empty());
}

}  // namespace
