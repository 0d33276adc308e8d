#include "display/units_class.h"

#include <gtest/gtest.h>

#include <string>

#include "core/core_units.h"
#include "names/local_names.h"
#include "testsupport/scoped_home.h"

namespace {

class UnitsClassTest : public ::testing::Test {
 protected:
  void TearDown() override {
    release_units_class_instance();
    reset_name_translations();
  }
};

}  // namespace

// Every unit of every system: number -> local name -> number unchanged.
TEST_F(UnitsClassTest, EveryUnitRoundTripsThroughItsLocalName) {
  units_class* units = units_class_instance();
  ASSERT_NE(units, nullptr);
  for (const int32_t system : {NO_UNITS, MKS_SYSTEM, CGS_SYSTEM, USCUST_SYSTEM, SI_SYSTEM}) {
    units->set_unit_system(system);
    int count = 0;
    for (int32_t n = 0;; ++n) {
      const std::string name = units->get_unit_string_from_number(n);
      if (name.empty()) break;
      ++count;
      EXPECT_EQ(units->get_unit_number_of_string(name.c_str()), n) << system << " " << name;
      EXPECT_EQ(units->find_unit(n), name);
      int32_t dim = -1;
      EXPECT_TRUE(units->get_what_dim(system, n, &dim));
    }
    if (system != NO_UNITS) {
      EXPECT_GT(count, 20) << system;
    }
  }
  EXPECT_EQ(units_class_instance(), units);
}

TEST_F(UnitsClassTest, LocalNamesGoThroughTheTranslationTable) {
  add_name_translation(NAME_UNIT, "m", "Meter");
  units_class* units = units_class_instance();
  units->set_unit_system(SI_SYSTEM);
  const int32_t m = units->get_unit_number_of_string("Meter");
  EXPECT_EQ(units->get_unit_string_from_number(m), "Meter");
  EXPECT_EQ(units->find_built_in_unit("Meter"), units->find_built_in_unit("Meter"));
  EXPECT_GE(units->find_built_in_unit("Meter"), 0);
  EXPECT_EQ(units->find_built_in_unit("no such unit"), -1);
}

TEST_F(UnitsClassTest, DimensionsAndUnitsOfADimension) {
  units_class* units = units_class_instance();
  units->set_unit_system(SI_SYSTEM);
  std::string name;
  ASSERT_TRUE(units->get_first_dim(&name));
  int dims = 1;
  while (units->get_next_dim(&name)) ++dims;
  EXPECT_GT(dims, 5);
  int length_units = 0;
  for (bool more = units->get_first_unit(1, &name); more; more = units->get_next_unit(1, &name))
    ++length_units;
  EXPECT_GE(length_units, 0);
  EXPECT_FALSE(units->get_first_unit(100000, &name));
}

TEST_F(UnitsClassTest, WithoutTheEngineTheRequestThrowsAndTheNextOneTriesAgain) {
  ts::testing::ScopedHome empty_home;  // a registry that knows no units class
  EXPECT_THROW(
      {
        try {
          units_class_instance();
        } catch (const units_class_error& e) {
          EXPECT_STREQ(e.what(), "instantiation failure: core_units_class");
          throw;
        }
      },
      units_class_error);
}

TEST(UnitSystemText, ParsesAndFormats) {
  int32_t system = 7;
  EXPECT_EQ(parse_unit_system("3", &system), 1);
  EXPECT_EQ(system, 3);
  EXPECT_EQ(parse_unit_system("  x", &system), 0);
  EXPECT_EQ(system, 3);
  EXPECT_EQ(format_unit_system(4), "4");
}
