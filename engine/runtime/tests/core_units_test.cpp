// The units class: the whole unit list of each system against independent definitions, the
// look-ups and enumerations, and the dimension tables of the three languages.
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "core/core_units_class.h"
#include "platform/registry.h"
#include "runtime_fixture.h"
#include "testsupport/scoped_home.h"
#include "unit_tables.h"

namespace runtime_test {
namespace {

class CoreUnitsTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    reset_core_units_state();
  }
  void TearDown() override { reset_core_units_state(); }
  ts::ComPtr<CoreUnits> units_ = ts::make_com<CoreUnits>();
};

constexpr int32_t SYSTEMS[] = {MKS_SYSTEM, CGS_SYSTEM, USCUST_SYSTEM, SI_SYSTEM};

// The size in SI units of a system's unit of mass, length and time.
double base_factor(int32_t system, const double exponents[9]) {
  const double mass = system == CGS_SYSTEM ? 1e-3 : system == USCUST_SYSTEM ? 0.45359237 : 1.0;
  const double length = system == CGS_SYSTEM ? 1e-2 : system == USCUST_SYSTEM ? 0.3048 : 1.0;
  return std::pow(mass, exponents[0]) * std::pow(length, exponents[1]);
}

bool relatively_equal(double a, double b, double tolerance) {
  return std::fabs(a - b) <= tolerance * std::fabs(b);
}

TEST_F(CoreUnitsTest, EveryUnitOfEverySystem) {
  const std::map<int32_t, size_t> counts = {
      {MKS_SYSTEM, 107}, {CGS_SYSTEM, 114}, {USCUST_SYSTEM, 107}, {SI_SYSTEM, 127}};
  // SI's own magnitudes where it departs from the MKS table.
  const std::map<std::string, double> si_own = {
      {"acre", 4046.8564224}, {"fl_oz", 2.95735295625e-05}, {"slug", 14.593902937206364},
      {"ton", 907.18474},     {"torr", 133.3223120222062},  {"yd", 0.9144},
      {"yr", 31556926.0}};
  const std::set<std::string> given = {"3slug", "3g", "3newton", "3joule", "3kV", "3mho"};
  const std::span<const UnitEntry> mks = unit_table(MKS_SYSTEM);
  for (int32_t system : SYSTEMS) {
    const std::span<const UnitEntry> table = unit_table(system);
    ASSERT_EQ(table.size(), counts.at(system));
    for (size_t i = 0; i < table.size(); ++i) {
      const UnitEntry& u = table[i];
      SCOPED_TRACE(std::to_string(system) + " " + u.name);
      if (i > 0) {
        EXPECT_LT(std::strcmp(table[i - 1].name, u.name), 0);
      }
      int32_t index = -2;
      units_->find_built_in_unit(system, u.name, &index);
      EXPECT_EQ(index, static_cast<int32_t>(i));
      units_->get_unit_number_of_string(system, u.name, &index);
      EXPECT_EQ(index, static_cast<int32_t>(i));
      sUnit unit{};
      double magnitude = 0;
      ASSERT_EQ(units_->getsunit(system, u.name, &unit, &magnitude), S_OK);
      EXPECT_TRUE(std::isfinite(magnitude) && magnitude > 0);
      EXPECT_GE(u.dimension, 0);
      EXPECT_LT(u.dimension, DIMENSION_COUNT);
      // A unit without charge is its MKS twin expressed in the system's base units; the
      // telling rows, which the tables give as they are, are checked against definitions.
      std::string twin = u.name;
      if (system != MKS_SYSTEM && twin.size() > 1 && twin[0] == 'K' && twin != "K")
        twin[0] = 'k';
      const UnitEntry* m = nullptr;
      for (const UnitEntry& candidate : mks)
        if (twin == candidate.name) m = &candidate;
      if (m == nullptr || m->exponents[3] != 0 || given.count(std::to_string(system) + twin))
        continue;
      const double si = magnitude * base_factor(system, unit._powers.dims);
      const double expected = system == SI_SYSTEM && si_own.count(u.name) ? si_own.at(u.name)
                                                                         : m->magnitude;
      EXPECT_TRUE(relatively_equal(si, expected, 1e-13)) << si << " " << expected;
      for (int k = 0; k < 9; ++k) EXPECT_EQ(u.exponents[k], m->exponents[k]);
      EXPECT_EQ(u.dimension, m->dimension);
    }
  }
}

TEST_F(CoreUnitsTest, ConversionsMatchIndependentDefinitions) {
  struct Definition {
    const char* name;
    double si;  // size in kg, m, s
  };
  // Exact or defined values (international yard and pound, standard gravity, atmosphere ...).
  const Definition definitions[] = {
      {"ft", 0.3048},          {"in", 0.0254},          {"mi", 1609.344},
      {"lb", 0.45359237},      {"oz", 0.028349523125},  {"lbf", 4.4482216152605},
      {"atm", 101325},         {"gal", 231 * 0.0254 * 0.0254 * 0.0254},
      {"hr", 3600},            {"day", 86400},          {"min", 60},
      {"kph", 1000.0 / 3600},  {"mph", 0.44704},        {"tonne", 1000},
      {"liter", 0.001},        {"erg", 1e-7},           {"dyne", 1e-5},
      {"poise", 0.1},          {"stokes", 1e-4},        {"cal", 4.1868},
      {"kgf", 9.80665},        {"g", 9.80665},          {"km", 1000},
      {"psi", 4.4482216152605 / (0.0254 * 0.0254)},
      {"hp", 550 * 0.3048 * 4.4482216152605},
      {"kcal", 4186.8},        {"hectare", 10000},      {"mm", 0.001},
  };
  for (int32_t system : SYSTEMS)
    for (const Definition& d : definitions) {
      sUnit unit{};
      double magnitude = 0;
      ASSERT_EQ(units_->getsunit(system, d.name, &unit, &magnitude), S_OK) << d.name;
      EXPECT_TRUE(relatively_equal(magnitude * base_factor(system, unit._powers.dims), d.si, 1e-13))
          << system << " " << d.name;
    }
  // Where SI departs from the MKS table, it has the defined values.
  for (const Definition& d : {Definition{"yd", 0.9144}, Definition{"acre", 4046.8564224},
                              Definition{"ton", 2000 * 0.45359237},
                              Definition{"slug", 4.4482216152605 / 0.3048},
                              Definition{"fl_oz", 231 * 0.0254 * 0.0254 * 0.0254 / 128}}) {
    sUnit unit{};
    double magnitude = 0;
    units_->getsunit(SI_SYSTEM, d.name, &unit, &magnitude);
    EXPECT_TRUE(relatively_equal(magnitude, d.si, 1e-13)) << d.name;
  }
  // The US customary telling rows as the tables give them: slug and g are 32.174... lb and
  // ft/s^2, a joule 23.73... lb ft^2/s^2. The newton's row, 7.233171720708524, is the
  // table's own (1 N is 7.2330138512 lb ft/s^2).
  const std::pair<const char*, double> customary[] = {
      {"slug", 9.80665 / 0.3048}, {"g", 9.80665 / 0.3048},
      {"joule", 1 / (0.45359237 * 0.3048 * 0.3048)}, {"KV", 1000 / (0.45359237 * 0.3048 * 0.3048)},
      {"mho", 0.45359237 * 0.3048 * 0.3048}, {"newton", 7.233171720708524}};
  for (const auto& [name, expected] : customary) {
    sUnit unit{};
    double magnitude = 0;
    units_->getsunit(USCUST_SYSTEM, name, &unit, &magnitude);
    EXPECT_TRUE(relatively_equal(magnitude, expected, 1e-13)) << name;
  }
  // CGS electricity: 1 coulomb is 2997924580 statcoulomb, 1 volt 1/299.792458 statvolt.
  double coul = 0, volt = 0;
  sUnit unit{};
  units_->getsunit(CGS_SYSTEM, "coul", &unit, &coul);
  EXPECT_EQ(coul, 2997924580.0);
  units_->getsunit(CGS_SYSTEM, "volt", &unit, &volt);
  EXPECT_TRUE(relatively_equal(volt, 1 / 299.792458, 1e-13));
  units_->getsunit(CGS_SYSTEM, "kA", &unit, &volt);
  EXPECT_TRUE(relatively_equal(volt, 1000 * 2997924580.0, 1e-15));
}

TEST_F(CoreUnitsTest, LookUps) {
  int32_t index = 0;
  units_->find_built_in_unit(MKS_SYSTEM, "BTU", &index);
  EXPECT_EQ(index, 0);
  units_->find_built_in_unit(MKS_SYSTEM, "yr", &index);
  EXPECT_EQ(index, 106);
  units_->find_built_in_unit(MKS_SYSTEM, "Kg", &index);
  EXPECT_EQ(index, -1);
  units_->find_built_in_unit(NO_UNITS, "m", &index);
  EXPECT_EQ(index, -1);
  units_->get_unit_number_of_string(MKS_SYSTEM, "nothing", &index);
  EXPECT_EQ(index, 0);

  sUnit unit{};
  double magnitude = 0;
  ASSERT_EQ(units_->getsunit(CGS_SYSTEM, "statvolt", &unit, &magnitude), S_OK);
  const double statvolt[9] = {0.5, 0.5, -1, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(unit._powers.dims[k], statvolt[k]);
  EXPECT_EQ(magnitude, 1.0);
  EXPECT_EQ(units_->getsunit(NO_UNITS, "m", &unit, &magnitude), S_FALSE);
  EXPECT_EQ(units_->getsunit(SI_SYSTEM, "furlong", &unit, &magnitude), S_FALSE);

  const char* name = nullptr;
  units_->get_unit_string_from_number(SI_SYSTEM, 0, &name);
  EXPECT_STREQ(name, "A");
  EXPECT_EQ(units_->find_unit(SI_SYSTEM, 127, &name), E_INVALIDARG);
  EXPECT_EQ(name, nullptr);
}

TEST_F(CoreUnitsTest, ScanForUnit) {
  struct Case {
    int32_t system;
    UnitPowers powers;
    const char* expected;
  };
  const Case cases[] = {
      {MKS_SYSTEM, {{1, 1, -2}}, "newton"},
      {MKS_SYSTEM, {{1, 2, -2}}, "joule"},
      {MKS_SYSTEM, {{0, 0, -1}}, "Hz"},
      {MKS_SYSTEM, {{0, 0.3}}, nullptr},
      {SI_SYSTEM, {{0, 0, 1}}, "s"},
      {CGS_SYSTEM, {{0.5, 0.5, -1}}, "statvolt"},
      {CGS_SYSTEM, {{1, 1, -2}}, "dyne"},
      {USCUST_SYSTEM, {{1}}, "lb"},
  };
  for (const Case& c : cases) {
    sUnit unit{};
    unit._powers = c.powers;
    const char* name = "x";
    units_->ScanForUnit(c.system, &unit, &name);
    if (c.expected == nullptr) {
      EXPECT_EQ(name, nullptr);
    } else {
      EXPECT_STREQ(name, c.expected);
    }
  }
  int32_t dimension = -1;
  const double force[9] = {1, 1, -2};
  EXPECT_EQ(units_->findWhatDim(MKS_SYSTEM, force, &dimension), S_OK);
  EXPECT_EQ(dimension, 11);
  const double half[9] = {0.5, 0.5, -1};
  EXPECT_EQ(units_->findWhatDim(CGS_SYSTEM, half, &dimension), S_FALSE);
}

TEST_F(CoreUnitsTest, DefaultsAndNames) {
  int32_t index = -1;
  units_->get_default_unit_dim(USCUST_SYSTEM, 10, 0, &index);
  const char* name = nullptr;
  units_->get_unit_string_from_number(USCUST_SYSTEM, index, &name);
  EXPECT_STREQ(name, "kcal");
  units_->get_default_unit_dim(MKS_SYSTEM, 1, 0, &index);
  EXPECT_EQ(index, 0);
  units_->get_default_unit_dim(MKS_SYSTEM, 1, 1, &index);
  units_->get_unit_string_from_number(MKS_SYSTEM, index, &name);
  EXPECT_STREQ(name, "g");

  struct Case {
    int32_t system, base;
    const char* expected;
  };
  const Case cases[] = {{NO_UNITS, 0, "M"},     {NO_UNITS, 7, ""},     {NO_UNITS, 10, nullptr},
                        {SI_SYSTEM, 3, "A"},    {MKS_SYSTEM, 3, "coul"}, {MKS_SYSTEM, 8, nullptr},
                        {CGS_SYSTEM, 1, "cm"},  {USCUST_SYSTEM, 0, "lb"}, {SI_SYSTEM, 2, "s"}};
  for (const Case& c : cases) {
    units_->NameForUnit(c.system, c.base, &name);
    if (c.expected == nullptr) {
      EXPECT_EQ(name, nullptr) << c.system << " " << c.base;
    } else {
      EXPECT_STREQ(name, c.expected) << c.system << " " << c.base;
    }
  }
}

TEST_F(CoreUnitsTest, Enumerations) {
  const char* name = nullptr;
  units_->get_first_unit(MKS_SYSTEM, 15, &name);
  std::string lengths;
  for (; name != nullptr; units_->get_next_unit(MKS_SYSTEM, 15, &name)) lengths += name + std::string(" ");
  EXPECT_EQ(lengths, "cm ft in km m mi mm yd ");
  int all = 0;
  for (units_->get_first_unit(SI_SYSTEM, 0, &name); name != nullptr;
       units_->get_next_unit(SI_SYSTEM, 0, &name))
    ++all;
  EXPECT_EQ(all, 127);
  units_->get_first_unit(NO_UNITS, 0, &name);
  EXPECT_EQ(name, nullptr);

  units_->get_first_dim(&name);
  EXPECT_STREQ(name, "Dimensionless");
  for (int k = 0; k < 31; ++k) units_->get_next_dim(&name);
  EXPECT_STREQ(name, "Volume");
  units_->get_next_dim(&name);
  EXPECT_EQ(name, nullptr);
}

TEST_F(CoreUnitsTest, LanguageOfTheDimensionTable) {
  ts::testing::ScopedHome home;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary 11\\Preferences", 0,
                            nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, "ResourceLanguage", 0, REG_SZ, reinterpret_cast<const BYTE*>("DE"), 3);
  RegCloseKey(key);
  const char* name = nullptr;
  units_->get_first_dim(&name);
  units_->get_next_dim(&name);
  EXPECT_STREQ(name, "Activity");
  units_->get_next_dim(&name);
  EXPECT_STREQ(name, "Acceleration");
  units_->NameForUnit(MKS_SYSTEM, 0, &name);  // the language followed: still mass
  EXPECT_STREQ(name, "kg");
}

TEST_F(CoreUnitsTest, CreatedByProgId) {
  void* object = nullptr;
  ASSERT_EQ(ts::create_object(PROGID_CoreUnits, ICoreUnits::iid, &object), S_OK);
  auto* units = static_cast<ICoreUnits*>(object);
  int32_t index = -1;
  units->find_built_in_unit(SI_SYSTEM, "m", &index);
  EXPECT_GE(index, 0);
  units->Release();
}

}  // namespace
}  // namespace runtime_test
