// Values and units out of united values, definitions and lambdas; dimension tests; guards.
#include "cengxfn/units.h"
#include "cengxfn_fixture.h"
#include "entries.h"
#include "values/constants.h"
#include "values/identifier_tables.h"

namespace cengxfn_test {
namespace {

using Units = CengxfnTest;

Anyval* length_unit(ItsAllocator* gc) {
  UnitPowers p{};
  p.dims[0] = 1;
  return value(aUnit::mk(gc, p));
}

// An identifier defined with the computed value.
Anyval* defined(ItsAllocator* gc, const char* name, Anyval* computed, int32_t idtype = IDTYPE_GLOBAL) {
  Defn* d = Defn::mk(gc, nullptr, nullptr);
  d->_computed_value = computed;
  aIdentifier* id = aIdentifier::mk(gc, name);
  id->_idtype = idtype;
  id->_defn = d;
  return value(id);
}

TEST_F(Units, ValueAndUnitOfUnitedValues) {
  Anyval* unit = length_unit(gc());
  Anyval* united = value(aUnitedValue::mk(gc(), unit, number(3)));
  EXPECT_EQ(real_of(cengxfn::ValueOf(ctx(), united)), 3.0);
  EXPECT_EQ(cengxfn::ExtractUnits(ctx(), united), unit);
  EXPECT_EQ(cengxfn::ExtractUnits(ctx(), unit), unit);
  Anyval* plain = number(4);
  EXPECT_EQ(cengxfn::ValueOf(ctx(), plain), plain);
  Anyval* dimless = cengxfn::ExtractUnits(ctx(), text("s"));
  ASSERT_TRUE(ts::testing::is_kind(dimless, Unit));
  EXPECT_EQ(as<sUnit>(dimless)->_delayed, nullptr);
  EXPECT_EQ(cengxfn::Idd(ctx(), plain), plain);
}

TEST_F(Units, UnitsOfDefinitions) {
  Anyval* unit = length_unit(gc());
  Anyval* a = defined(gc(), "a", value(aUnitedValue::mk(gc(), unit, number(2))));
  EXPECT_EQ(cengxfn::ExtractUnits(ctx(), a), unit);
  EXPECT_EQ(key_of(cengxfn::ExtractUnits(ctx(), defined(gc(), "u", nullptr, IDTYPE_UNBOUND))),
            "undefined variable");
  EXPECT_EQ(key_of(cengxfn::ExtractUnits(ctx(), defined(gc(), "n", nullptr))),
            "Could not extract units");
  // A computed value that is no united value has no unit to give (and is not read as one).
  EXPECT_EQ(key_of(cengxfn::ExtractUnits(ctx(), defined(gc(), "p", number(1)))),
            "Could not extract units");

  Anyval* m = value(ts::testing::make_column(gc(), {1, 2}));
  Anyval* matrix = defined(gc(), "m", value(aUnitedValue::mk(gc(), unit, m)));
  EXPECT_EQ(cengxfn::ExtractMatrixUnits(ctx(), matrix), unit);
  Anyval* scalar = defined(gc(), "s", value(aUnitedValue::mk(gc(), unit, number(2))));
  Anyval* delayed = cengxfn::ExtractMatrixUnits(ctx(), scalar);
  ASSERT_TRUE(ts::testing::is_kind(delayed, Unit));
  EXPECT_EQ(real_of(as<sUnit>(delayed)->_delayed), 0.0);
  EXPECT_EQ(cengxfn::ExtractMatrixUnits(ctx(), value(aSymbolicSwitch::mk(gc(), number(1), number(2)))),
            delayed);
  EXPECT_EQ(key_of(cengxfn::ExtractMatrixUnits(ctx(), number(1))), "Could not extract units");
}

TEST_F(Units, DimensionTests) {
  EXPECT_EQ(real_of(cengxfn::is_dimless(ctx(), number(5))), 1.0);
  EXPECT_EQ(real_of(cengxfn::is_dimless(ctx(), length_unit(gc()))), 0.0);
  EXPECT_EQ(real_of(cengxfn::is_dimless(ctx(), value(sUnitZero))), 1.0);
  EXPECT_EQ(real_of(cengxfn::units_of(ctx(), number(5))), 1.0);
  EXPECT_EQ(real_of(cengxfn::units_of(ctx(), value(ts::testing::make_column(gc(), {1})))), 1.0);
  Anyval* e = cengxfn::units_of(ctx(), text("s"));
  EXPECT_EQ(key_of(e), "illegal context");
  EXPECT_EQ(argno_of(e), 1);
}

TEST_F(Units, IfBranchesAndGuards) {
  Anyval* f = run("(-lambda (x) x)");
  Anyval* g = run("(-lambda (y) y)");
  EXPECT_EQ(cengxfn::dims_like_if(ctx(), number(1), f, g), f);
  Anyval* mixed = cengxfn::dims_like_if(ctx(), number(1), f, number(2));
  EXPECT_EQ(key_of(mixed), "illegal context");
  EXPECT_EQ(argno_of(mixed), 2);
  Anyval* unit = length_unit(gc());
  EXPECT_TRUE(ts::testing::is_kind(cengxfn::dims_like_if(ctx(), number(1), unit, unit), Unit));

  for (Anyval* refused : {f, run("sin"), value(aRange::mk(gc(), number(1), number(2), number(3)))}) {
    Anyval* r = cengxfn::ensure_not_range(ctx(), refused);
    EXPECT_EQ(key_of(r), "illegal context");
    EXPECT_EQ(argno_of(r), 0);
  }
  Anyval* n = number(1);
  EXPECT_EQ(cengxfn::ensure_not_range(ctx(), n), n);
}

TEST_F(Units, AvailableComparesByIdentity) {
  EXPECT_EQ(real_of(cengxfn::available(ctx(), value(not_available_sUnIdent))), 0.0);
  EXPECT_EQ(real_of(cengxfn::available(ctx(), name("-not_available"))), 1.0);
  EXPECT_EQ(real_of(cengxfn::available(ctx(), number(0))), 1.0);
}

TEST_F(Units, QuillBitOnMatrices) {
  Anyval* m = value(ts::testing::make_column(gc(), {1}));
  EXPECT_EQ(cengxfn::set_quill_bit(ctx(), m), m);
  EXPECT_EQ(as<sMatrix>(m)->_flags & 0x100, 0x100);
  Anyval* n = number(1);
  EXPECT_EQ(cengxfn::set_quill_bit(ctx(), n), n);
}

TEST_F(Units, LambdasComposeWithTheExtractors) {
  Anyval* f = run("(-lambda (x) (-plus x 1))");
  Anyval* value_part = cengxfn::ValueOf(ctx(), f);
  ASSERT_TRUE(ts::testing::is_kind(value_part, Lam)) << show(value_part);
  EXPECT_NE(engine().compiled_sources.back().find("-ValueOf"), std::string::npos)
      << engine().compiled_sources.back();
  sAnyval* out = nullptr;
  engine().EvalLambda1(as<sLambda>(value_part), number(3), &out);
  EXPECT_EQ(real_of(out), 4.0);
  Anyval* unit_part = cengxfn::ExtractUnits(ctx(), f);
  ASSERT_TRUE(ts::testing::is_kind(unit_part, Lam)) << show(unit_part);
  EXPECT_NE(engine().compiled_sources.back().find("-ExtractUnit"), std::string::npos);
  engine().EvalLambda1(as<sLambda>(unit_part), number(3), &out);
  EXPECT_TRUE(ts::testing::is_kind(out, Unit));
}

}  // namespace
}  // namespace cengxfn_test
