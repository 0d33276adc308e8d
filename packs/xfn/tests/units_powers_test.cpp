// Units of powers and roots.
#include <vector>

#include "gcext/gc_containers.h"
#include "value_fixture.h"
#include "valueops/units.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;

class UnitPowersTest : public xfn_test::ValueTest {
 protected:
  static std::vector<double> powers(const Anyval* v) {
    if (v == nullptr || v->type != Unit) return {};
    const auto* u = reinterpret_cast<const sUnit*>(v);
    return std::vector<double>(u->_powers.dims, u->_powers.dims + 9);
  }
  static std::vector<double> expect(std::vector<double> v) {
    v.resize(9, 0.0);
    return v;
  }
  Anyval* power(ts::gc_vector<Anyval*> args) {
    return DimsLikePower(ctx(), static_cast<int32_t>(args.size()), args.data());
  }
  Anyval* root(ts::gc_vector<Anyval*> args) {
    return DimsLikeRoot(ctx(), static_cast<int32_t>(args.size()), args.data());
  }
};

TEST_F(UnitPowersTest, RealPowersScaleTheExponents) {
  EXPECT_EQ(powers(power({any(unit({1, 0, -1})), number(2)})), expect({2, 0, -2}));
  EXPECT_EQ(powers(DimsLikePower(ctx(), metre(), 0.5)), expect({0.5}));
  // No snapping: a zeroth power is a new unit, not the shared one.
  Anyval* zero = power({any(metre()), number(0)});
  EXPECT_EQ(powers(zero), expect({}));
  EXPECT_NE(zero, any(sUnitZero));
}

TEST_F(UnitPowersTest, ComplexPowerOfADimension) {
  Anyval* r = power({any(metre()), number(2, 1)});
  EXPECT_EQ(key_of(r), "dimension to nonreal power");
  EXPECT_EQ(argno_of(r), 2);
  aUnit* none = unit({});
  EXPECT_EQ(power({any(none), number(2, 1)}), any(none));
  EXPECT_EQ(DimsLikePower(ctx(), none, reinterpret_cast<aComplex*>(number(2, 1))), any(none));
}

TEST_F(UnitPowersTest, TwoArgumentFormTakesValuesWithUnits) {
  Anyval* base = any(aUnitedValue::mk(gc(), any(metre()), number(3)));
  EXPECT_EQ(powers(power({base, number(3)})), expect({3}));
  // A base without units counts as dimensionless.
  Anyval* bare = power({number(4), number(3)});
  EXPECT_EQ(powers(bare), expect({}));
  // An exponent with a dimensionless unit is its value.
  Anyval* exponent = any(aUnitedValue::mk(gc(), any(unit({})), number(2)));
  EXPECT_EQ(powers(power({any(metre()), exponent})), expect({2}));
  Anyval* length_exponent = any(aUnitedValue::mk(gc(), any(metre()), number(2)));
  Anyval* r = power({any(metre()), length_exponent});
  EXPECT_EQ(key_of(r), "must be dimensionless");
  EXPECT_EQ(argno_of(r), 2);
  // A unit as exponent: both must be dimensionless.
  EXPECT_EQ(key_of(power({any(metre()), any(unit({}))})), "must be dimensionless");
  aUnit* none = unit({});
  EXPECT_EQ(power({any(none), any(sUnitZero)}), any(sUnitZero));
  // Any other exponent needs a dimensionless base.
  r = power({any(metre()), text("x")});
  EXPECT_EQ(key_of(r), "must be dimensionless");
  EXPECT_EQ(argno_of(r), 1);
  EXPECT_EQ(power({any(none), text("x")}), any(none));
}

TEST_F(UnitPowersTest, ThreeArgumentForm) {
  struct Case {
    const char* what;
    ts::gc_vector<Anyval*> args;
    const char* key;
    int argno;
  };
  const ts::gc_vector<Case> cases = {
      {"base not a unit", {number(1), number(2), any(sUnitZero)}, "Must be unit", 1},
      {"exponent unit not a unit", {any(metre()), number(2), number(1)}, "Must be unit", 2},
      {"exponent with a length",
       {any(metre()), number(2), any(metre())},
       "must be dimensionless",
       2},
      {"exponent not a number",
       {any(metre()), text("x"), any(sUnitZero)},
       "must be dimensionless",
       1},
      {"complex exponent",
       {any(metre()), number(1, 1), any(sUnitZero)},
       "dimension to nonreal power",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Anyval* r = power(c.args);
    EXPECT_EQ(key_of(r), c.key);
    EXPECT_EQ(argno_of(r), c.argno);
  }
  EXPECT_EQ(powers(power({any(second()), number(-1), any(unit({}))})), expect({0, 0, -1}));
  aUnit* none = unit({});
  EXPECT_EQ(power({any(none), text("x"), any(sUnitZero)}), any(none));
  EXPECT_EQ(key_of(power({any(metre()), any(metre()), any(sUnitZero)})), "must be dimensionless");
}

TEST_F(UnitPowersTest, ArgumentCounts) {
  EXPECT_EQ(key_of(power({any(metre())})), "too few arguments");
  EXPECT_EQ(key_of(power({any(metre()), number(1), any(sUnitZero), number(1)})),
            "too many arguments");
  EXPECT_EQ(key_of(root({any(metre())})), "too few arguments");
  ts::gc_vector<Anyval*> five(5, any(metre()));
  EXPECT_EQ(key_of(root(five)), "too many arguments");
}

TEST_F(UnitPowersTest, Roots) {
  EXPECT_EQ(powers(root({any(unit({2, 0, -4})), number(2)})), expect({1, 0, -2}));
  aUnit* none = unit({});
  EXPECT_EQ(root({any(none), text("x")}), any(none));
  struct Case {
    const char* what;
    ts::gc_vector<Anyval*> args;
    const char* key;
    int argno;
  };
  const ts::gc_vector<Case> cases = {
      {"not a unit", {number(4), number(2)}, "Must be unit", 0},
      {"index not a number", {any(metre()), text("x")}, "non-scalar value", 0},
      {"complex index", {any(metre()), number(2, 1)}, "dimension to nonreal power", 1},
      {"zeroth root", {any(metre()), number(0)}, "singularity", 1},
      {"index a unit", {any(metre()), any(sUnitZero)}, "must be dimensionless", 0},
      {"index unit not a unit", {any(metre()), number(2), number(1)}, "Must be unit", 0},
      {"index with a length", {any(metre()), number(2), any(metre())}, "must be dimensionless", 1},
      {"index not a number, three",
       {any(metre()), text("x"), any(sUnitZero)},
       "non-scalar value",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Anyval* r = root(c.args);
    EXPECT_EQ(key_of(r), c.key);
    EXPECT_EQ(argno_of(r), c.argno);
  }
  EXPECT_EQ(powers(root({any(unit({3})), number(3), any(unit({}))})), expect({1}));
}

}  // namespace
