// Unit rules: dimensionless checks, products and quotients, common units, the literal rule and
// the list forms.
#include "valueops/units.h"

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "value_fixture.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;

class UnitRules : public xfn_test::ValueTest {
 protected:
  aUnit* indeterminate() { return aUnit::mk(gc(), any(sComplexZero)); }
  // The engines' zero marker: delayed 0, the marker pattern, ninth exponent 0.
  aUnit* zero_marker() {
    aUnit* u = unit({DBL_MAX, DBL_MIN, DBL_MAX, DBL_MAX, DBL_MIN, DBL_MAX, DBL_MIN, DBL_MAX, 0});
    u->_delayed = any(sComplexZero);
    return u;
  }
  static bool all_zero(const Anyval* v) {
    if (v == nullptr || v->type != Unit) return false;
    for (double e : reinterpret_cast<const sUnit*>(v)->_powers.dims)
      if (e != 0.0) return false;
    return true;
  }
  static double power(const Anyval* v, int k) {
    return reinterpret_cast<const sUnit*>(v)->_powers.dims[k];
  }
};

TEST_F(UnitRules, ProductOfInverseUnitsIsTheSharedDimensionlessUnit) {
  EXPECT_EQ(DimsLikeMult(gc(), metre(), unit({-1})), sUnitZero);
  // Exponents 1e-15 apart cancel.
  EXPECT_EQ(DimsLikeMult(gc(), metre(), unit({-1 + 1e-15})), sUnitZero);
  aUnit* m = metre();
  EXPECT_EQ(DimsLikeMult(gc(), sUnitZero, m), m);
  EXPECT_EQ(DimsLikeMult(gc(), m, sUnitZero), m);
  Anyval* area = DimsLikeMult(ctx(), any(m), any(unit({1, 0, 1e-15})));
  ASSERT_EQ(area->type, Unit);
  EXPECT_EQ(power(area, 0), 2.0);
  EXPECT_EQ(power(area, 2), 0.0);  // snapped
}

TEST_F(UnitRules, ProductRefusesValuesThatAreNotUnits) {
  Anyval* r = DimsLikeMult(ctx(), lambda(), any(metre()));
  EXPECT_EQ(key_of(r), "illegal context");
  EXPECT_EQ(argno_of(r), 1);
  r = DimsLikeMult(ctx(), any(metre()), text("m"));
  EXPECT_EQ(key_of(r), "Must be a unit");
  EXPECT_EQ(argno_of(r), 2);
  r = DimsLikeMult(ctx(), any(metre()), range(1, 2, 3));
  EXPECT_EQ(key_of(r), "illegal context");
  EXPECT_EQ(argno_of(r), 2);
}

TEST_F(UnitRules, QuotientByTheSameObjectLooksAtNoExponent) {
  aUnit* odd = unit({NAN, 1});
  EXPECT_EQ(DimsLikeDiv(gc(), odd, odd), sUnitZero);
  EXPECT_EQ(DimsLikeDiv(gc(), odd, sUnitZero), odd);
  EXPECT_EQ(DimsLikeDiv(gc(), metre(), metre()), sUnitZero);  // equal exponents, new objects
  Anyval* speed = DimsLikeDiv(ctx(), any(metre()), any(second()));
  ASSERT_EQ(speed->type, Unit);
  EXPECT_EQ(power(speed, 0), 1.0);
  EXPECT_EQ(power(speed, 2), -1.0);
  UnitPowers p{};
  p.dims[0] = 1 - 1e-15;
  EXPECT_EQ(DimsLikeDiv(gc(), metre(), p), sUnitZero);

  Anyval* r = DimsLikeDiv(ctx(), number(2), any(metre()));
  EXPECT_EQ(key_of(r), "must be a unit");
  EXPECT_EQ(argno_of(r), 1);
  r = DimsLikeDiv(ctx(), any(metre()), function());
  EXPECT_EQ(key_of(r), "illegal context");
  EXPECT_EQ(argno_of(r), 2);
}

TEST_F(UnitRules, SumNeedsExactlyEqualExponents) {
  aUnit* m = metre();
  EXPECT_EQ(DimsLikePlus(ctx(), m, metre()), any(m));
  EXPECT_EQ(key_of(DimsLikePlus(ctx(), m, unit({1 + 1e-15}))), "incompatible units");
}

TEST_F(UnitRules, DimensionlessChecks) {
  EXPECT_EQ(Dimless1(ctx(), sUnitZero), any(sUnitZero));
  EXPECT_EQ(Dimless1(ctx(), unit({})), any(sUnitZero));
  Anyval* r = Dimless1(ctx(), metre());
  EXPECT_EQ(key_of(r), "must be dimensionless");
  EXPECT_EQ(argno_of(r), 0);
  EXPECT_EQ(Dimless1(ctx(), number(3)), any(sUnitZero));

  // The table form reads the first argument only.
  Anyval* args[] = {any(unit({})), any(metre())};
  EXPECT_EQ(Dimless1(ctx(), 2, args), any(sUnitZero));
  EXPECT_EQ(Dimless1(ctx(), 0, args), any(sUnitZero));
  EXPECT_EQ(key_of(CurrencyUnit(ctx(), any(second()))), "must be dimensionless");

  EXPECT_EQ(Dimless2(ctx(), sUnitZero, unit({})), any(sUnitZero));
  EXPECT_EQ(key_of(Dimless2(ctx(), sUnitZero, metre())), "must be dimensionless");
  EXPECT_EQ(key_of(Dimless3(ctx(), sUnitZero, sUnitZero, metre())), "must be dimensionless");

  Anyval* with_metre = any(aUnitedValue::mk(gc(), any(metre()), number(2)));
  EXPECT_EQ(key_of(uvDimless1(ctx(), with_metre)), "must be dimensionless");
  Anyval* plain = any(aUnitedValue::mk(gc(), any(unit({})), number(2)));
  EXPECT_EQ(uvDimless1(ctx(), plain), any(sUnitZero));
  EXPECT_EQ(uvDimless1(ctx(), text("x")), any(sUnitZero));
}

TEST_F(UnitRules, VDimlessSkipsFunctionsAndNamesItsFailures) {
  Anyval* fine[] = {any(sUnitZero), lambda(), function(), any(unit({}))};
  EXPECT_EQ(VDimless(ctx(), 4, fine), any(sUnitZero));
  Anyval* with_length[] = {any(sUnitZero), any(metre())};
  EXPECT_EQ(key_of(VDimless(ctx(), 2, with_length)), "must be dimensionless");
  Anyval* with_text[] = {any(unit({})), text("m")};
  Anyval* r = VDimless(ctx(), 2, with_text);
  EXPECT_EQ(key_of(r), "Must be a unit");
  EXPECT_EQ(argno_of(r), 0);
  EXPECT_EQ(VDimless(ctx(), 0, nullptr), any(sUnitZero));
}

TEST_F(UnitRules, AllowAnydimsGivesTheFirstUnit) {
  Anyval* args[] = {any(metre()), text("x")};
  EXPECT_EQ(AllowAnydims(ctx(), 2, args), args[0]);
  Anyval* not_unit[] = {number(1)};
  Anyval* r = AllowAnydims(ctx(), 1, not_unit);
  EXPECT_EQ(key_of(r), "Must be a unit");
  EXPECT_EQ(argno_of(r), 1);
  Anyval* fn[] = {lambda()};
  EXPECT_EQ(key_of(AllowAnydims(ctx(), 1, fn)), "illegal context");
}

struct EqDimsCase {
  const char* what;
  std::vector<double> second_length;  // exponents of the second unit
  bool compatible;
};

TEST_F(UnitRules, EqDimsToleratesRoundingOnly) {
  const std::vector<EqDimsCase> cases = {
      {"equal", {1}, true},
      {"1e-15 apart", {1 + 1e-15}, true},
      {"1e-13 apart", {1 + 1e-13}, false},
      {"another dimension", {0, 1}, false},
      {"NaN", {NAN}, false},
  };
  for (const EqDimsCase& c : cases) {
    SCOPED_TRACE(c.what);
    aUnit* first = metre();
    UnitPowers p{};
    for (size_t k = 0; k < c.second_length.size(); ++k) p.dims[k] = c.second_length[k];
    Anyval* r = EqDims(ctx(), any(first), any(aUnit::mk(gc(), p)));
    if (c.compatible) {
      EXPECT_EQ(r, any(first));
    } else {
      EXPECT_EQ(key_of(r), "incompatible units");
      EXPECT_EQ(argno_of(r), 0);
    }
  }
}

TEST_F(UnitRules, EqDimsSkipsIndeterminateUnits) {
  aUnit* m = metre();
  EXPECT_EQ(EqDims(ctx(), any(indeterminate()), any(m)), any(m));
  aUnit* last = indeterminate();
  EXPECT_EQ(EqDims(ctx(), any(indeterminate()), any(last)), any(last));
  Anyval* three[] = {any(m), any(indeterminate()), any(unit({1 + 1e-15}))};
  EXPECT_EQ(EqDims(ctx(), 3, three), any(m));
}

TEST_F(UnitRules, EqDimsOfOneObjectAsksNothing) {
  EXPECT_EQ(EqDims(ctx(), 0, nullptr), any(sUnitZero));
  Anyval* five = number(5);
  Anyval* same[] = {five, five, five};
  EXPECT_EQ(EqDims(ctx(), 3, same), five);
  EXPECT_EQ(EqDims(ctx(), 1, same), five);

  Anyval* mixed[] = {any(metre()), text("m")};
  Anyval* r = EqDims(ctx(), 2, mixed);
  EXPECT_EQ(key_of(r), "Must be a unit");
  EXPECT_EQ(argno_of(r), 2);
  Anyval* fn_first[] = {lambda(), any(metre())};
  r = EqDims(ctx(), 2, fn_first);
  EXPECT_EQ(key_of(r), "illegal context");
  EXPECT_EQ(argno_of(r), 1);
}

TEST_F(UnitRules, EqDimsReplacesAListInFirstPlace) {
  aUnit* m = metre();
  Anyval* args[] = {any(list({any(m), any(metre())})), any(unit({1 + 1e-15}))};
  EXPECT_EQ(EqDims(ctx(), 2, args), any(m));
  EXPECT_EQ(args[0], any(m));  // written back

  aUnit* s = second();
  Anyval* single[] = {any(list({any(s)})), any(second())};
  EXPECT_EQ(EqDims(ctx(), 2, single), any(s));

  Anyval* clash[] = {any(list({any(metre()), any(second())})), any(metre())};
  Anyval* r = EqDims(ctx(), 2, clash);
  EXPECT_EQ(key_of(r), "Must be a unit");
  EXPECT_EQ(argno_of(r), 1);

  Anyval* empty[] = {any(list({})), any(metre())};
  EXPECT_EQ(key_of(EqDims(ctx(), 2, empty)), "Must be a unit");
}

TEST_F(UnitRules, EqDimsDimlessWantsExactEquality) {
  Anyval* close[] = {any(metre()), any(unit({1 + 1e-15}))};
  EXPECT_EQ(key_of(EqDimsDimless(ctx(), 2, close)), "incompatible units");
  Anyval* equal[] = {any(metre()), any(metre()), any(metre())};
  Anyval* r = EqDimsDimless(ctx(), 3, equal);
  EXPECT_TRUE(all_zero(r));
  EXPECT_NE(r, any(sUnitZero));
  Anyval* one[] = {any(second())};
  EXPECT_TRUE(all_zero(EqDimsDimless(ctx(), 1, one)));
  Anyval* bad[] = {any(metre()), number(2)};
  r = EqDimsDimless(ctx(), 2, bad);
  EXPECT_EQ(key_of(r), "Must be a unit");
  EXPECT_EQ(argno_of(r), 2);
}

TEST_F(UnitRules, RoundKeepsTheFirstUnit) {
  Anyval* args[] = {any(metre()), any(unit({})), any(sUnitZero)};
  EXPECT_EQ(DimsLikeRound(ctx(), 3, args), args[0]);
  Anyval* length_step[] = {any(metre()), any(metre())};
  Anyval* r = DimsLikeRound(ctx(), 2, length_step);
  EXPECT_EQ(key_of(r), "must be dimensionless");
  EXPECT_EQ(argno_of(r), 2);
  Anyval* text_step[] = {any(metre()), any(sUnitZero), text("x")};
  r = DimsLikeRound(ctx(), 3, text_step);
  EXPECT_EQ(key_of(r), "Must be a unit");
  EXPECT_EQ(argno_of(r), 3);
}

TEST_F(UnitRules, MatrixLiteralUnitSkipsZeroMarkers) {
  aUnit* m = metre();
  // A 1 x 2 literal: an indeterminate unit beside a length.
  Anyval* literal[] = {any(sUnitZero), any(sUnitZero), any(indeterminate()), any(m)};
  EXPECT_EQ(DimsLikemkMatrix(ctx(), 4, literal), any(m));
  Anyval* marked[] = {any(sUnitZero), any(sUnitZero), any(zero_marker()), any(m), any(metre())};
  EXPECT_EQ(DimsLikemkMatrix(ctx(), 5, marked), any(m));
  Anyval* zeros[] = {any(sUnitZero), any(sUnitZero), any(zero_marker()), any(indeterminate())};
  EXPECT_EQ(DimsLikemkMatrix(ctx(), 4, zeros), any(sUnitZero));

  Anyval* clash[] = {any(sUnitZero), any(sUnitZero), any(m), any(unit({1 + 1e-15}))};
  EXPECT_EQ(key_of(DimsLikemkMatrix(ctx(), 4, clash)), "incompatible units");
  Anyval* not_unit[] = {any(sUnitZero), any(sUnitZero), number(1)};
  EXPECT_EQ(key_of(DimsLikemkMatrix(ctx(), 3, not_unit)), "incompatible units");
  Anyval* length_rows[] = {any(sUnitZero), any(metre()), any(m)};
  Anyval* r = DimsLikemkMatrix(ctx(), 3, length_rows);
  EXPECT_EQ(key_of(r), "must be dimensionless");
  EXPECT_EQ(argno_of(r), 1);
  Anyval* first_not_unit[] = {number(1), any(sUnitZero), any(m)};
  r = DimsLikemkMatrix(ctx(), 3, first_not_unit);
  EXPECT_EQ(key_of(r), "Must be a unit");
  EXPECT_EQ(argno_of(r), 1);
}

TEST_F(UnitRules, StrippingGivesFreshDimensionlessUnits) {
  Anyval* args[] = {any(metre())};
  Anyval* a = StripUnits(ctx(), 1, args);
  Anyval* b = tsDummyUnit(ctx(), 0, nullptr);
  EXPECT_TRUE(all_zero(a));
  EXPECT_TRUE(all_zero(b));
  EXPECT_NE(a, any(sUnitZero));
  EXPECT_NE(a, b);
  EXPECT_EQ(reinterpret_cast<sUnit*>(a)->_delayed, nullptr);
}

TEST_F(UnitRules, ListsOfExponents) {
  ts::gc_vector<Anyval*> numbers;
  for (int k = 1; k <= 10; ++k) numbers.push_back(number(k, 7));
  auto chain_of = [&](size_t n) {
    Cons* c = nullptr;
    for (size_t k = n; k > 0; --k) c = Cons::mk(gc(), numbers[k - 1], c);
    return c;
  };
  aUnit* eight = ListToUnit(gc(), chain_of(8));
  EXPECT_TRUE(all_zero(any(eight)));
  EXPECT_NE(eight, sUnitZero);
  aUnit* ten = ListToUnit(gc(), aList::mk(gc(), chain_of(10), 0));
  for (int k = 0; k < 9; ++k) EXPECT_EQ(ten->_powers.dims[k], k + 1.0);
  Cons* broken = Cons::mk(gc(), number(1), Cons::mk(gc(), text("x"), chain_of(9)));
  EXPECT_TRUE(all_zero(any(ListToUnit(gc(), broken))));
  EXPECT_TRUE(all_zero(any(ListToUnit(gc(), static_cast<aList*>(nullptr)))));

  aList* back = UnitToList(ctx(), ten);
  EXPECT_EQ(back->_error, 0);
  int k = 0;
  for (const sCons* c = back->_list; c != nullptr; c = c->_tl, ++k) {
    ASSERT_EQ(c->_hd->type, Num);
    EXPECT_EQ(reinterpret_cast<const sComplex*>(c->_hd)->data.rp, k + 1.0);
    EXPECT_EQ(reinterpret_cast<const sComplex*>(c->_hd)->data.ip, 0.0);
  }
  EXPECT_EQ(k, 9);

  // The table entries hand their argument back unchanged.
  Anyval* l = any(list({number(1)}));
  EXPECT_EQ(ListToUnit(ctx(), l), l);
  EXPECT_EQ(VCopy(ctx(), l), l);
}

TEST_F(UnitRules, FirstOfARange) {
  Anyval* r = range(3, 4, 10);
  EXPECT_EQ(FirstOf(ctx(), r), any(reinterpret_cast<sRange*>(r)->_initial));
  Anyval* e = FirstOf(ctx(), number(3));
  EXPECT_EQ(key_of(e), "must be range");
  EXPECT_EQ(argno_of(e), 1);
  EXPECT_EQ(key_of(FirstOf(ctx(), lambda())), "illegal context");
}

}  // namespace
