// A value expressed in a display unit.
#include <cfloat>
#include <cmath>

#include "value_fixture.h"
#include "valueops/units.h"

namespace {

using xfn_test::any;
using xfn_test::key_of;

// Quotients are correctly rounded to within a few units in the last place.
constexpr double kQuotientTolerance = 4 * DBL_EPSILON;

class DivideOut : public xfn_test::ValueTest {
 protected:
  Anyval* with_unit(Anyval* v, aUnit* u) { return any(aUnitedValue::mk(gc(), any(u), v)); }
  static const sPair* pair(const Anyval* v) {
    EXPECT_TRUE(v != nullptr && (v->type == APair || v->type == UnitedValue));
    return reinterpret_cast<const sPair*>(v);
  }
  static scalar_val number_in(const sAnyval* v) {
    if (v == nullptr || v->type != Num) return {NAN, NAN};
    return reinterpret_cast<const sComplex*>(v)->data;
  }
};

TEST_F(DivideOut, NumberInADisplayUnit) {
  // 10 m shown in feet: a foot is 0.3048 of the length unit.
  Anyval* r =
      DivideOutUnits(gc(), with_unit(number(10), metre()), with_unit(number(0.3048), metre()));
  ASSERT_EQ(r->type, APair);
  EXPECT_NEAR(number_in(pair(r)->_first).rp, 10 / 0.3048, 10 / 0.3048 * kQuotientTolerance);
  EXPECT_EQ(pair(r)->_second, any(sUnitZero));

  // (1+2i) m / (3+4i) s: 0.44+0.08i m/s.
  r = DivideOutUnits(gc(), with_unit(number(1, 2), metre()), with_unit(number(3, 4), second()));
  const scalar_val q = number_in(pair(r)->_first);
  EXPECT_NEAR(q.rp, 0.44, 0.44 * kQuotientTolerance);
  EXPECT_NEAR(q.ip, 0.08, 0.08 * kQuotientTolerance);
  const auto* u = reinterpret_cast<const sUnit*>(pair(r)->_second);
  ASSERT_EQ(u->type, Unit);
  EXPECT_EQ(u->_powers.dims[0], 1.0);
  EXPECT_EQ(u->_powers.dims[2], -1.0);
}

TEST_F(DivideOut, MatrixInADisplayUnit) {
  Anyval* m = any(column({1, 2, 4}));
  Anyval* r = DivideOutUnits(gc(), with_unit(m, metre()), with_unit(number(2), metre()));
  EXPECT_EQ(real_column(any(pair(r)->_first)), (std::vector<double>{0.5, 1, 2}));
  EXPECT_EQ(pair(r)->_second, any(sUnitZero));
  // By exactly one dimensionless unit: the matrix itself.
  aUnit* length = metre();
  r = DivideOutUnits(gc(), with_unit(m, length), with_unit(number(1), unit({})));
  EXPECT_EQ(pair(r)->_first, m);
  EXPECT_EQ(pair(r)->_second, any(length));
  // Nested elements are refused.
  aMatrix* nested = column({1, 2});
  embed(nested, 1, 0, text("x"));
  r = DivideOutUnits(gc(), with_unit(any(nested), metre()), with_unit(number(2), metre()));
  EXPECT_EQ(key_of(r), "may not be nested");
}

TEST_F(DivideOut, IllegalFactorsAndContexts) {
  EXPECT_EQ(key_of(DivideOutUnits(gc(), number(5), number(0))), "illegal factor");
  EXPECT_EQ(key_of(DivideOutUnits(gc(), number(5), text("ft"))), "illegal factor");
  Anyval* no_unit = any(aPair::mk(gc(), number(2), number(1)));
  EXPECT_EQ(key_of(DivideOutUnits(gc(), number(5), no_unit)), "illegal factor");
  EXPECT_EQ(key_of(DivideOutUnits(gc(), range(1, 2, 3), number(2, 1))), "illegal context");
  EXPECT_EQ(key_of(DivideOutUnits(gc(), lambda(), number(2))), "illegal context");
  // A function by exactly 1 is kept; so is a string.
  Anyval* f = function();
  Anyval* r = DivideOutUnits(gc(), f, number(1, 0));
  EXPECT_EQ(pair(r)->_first, f);
  Anyval* s = text("label");
  aUnit* length = metre();
  r = DivideOutUnits(gc(), with_unit(s, length), with_unit(number(2), metre()));
  EXPECT_EQ(pair(r)->_first, s);
  EXPECT_EQ(pair(r)->_second, any(length));
}

TEST_F(DivideOut, DivisorOfOneAndMissingValues) {
  // A lambda with the divisor 1: the pair of the lambda and the dimensionless unit.
  Anyval* l = lambda();
  Anyval* r = DivideOutUnits(gc(), l, number(1));
  ASSERT_EQ(r->type, APair);
  EXPECT_EQ(pair(r)->_first, l);
  EXPECT_EQ(pair(r)->_second, any(sUnitZero));
  // The imaginary part of the divisor is not looked at.
  Anyval* five = number(5);
  EXPECT_EQ(pair(DivideOutUnits(gc(), five, number(1, 3)))->_first, five);

  EXPECT_EQ(DivideOutUnits(gc(), static_cast<Anyval*>(nullptr), static_cast<Anyval*>(nullptr)),
            nullptr);
  EXPECT_EQ(pair(DivideOutUnits(gc(), five, static_cast<Anyval*>(nullptr)))->_first, five);
  Anyval* divisor = number(3);
  r = DivideOutUnits(gc(), static_cast<Anyval*>(nullptr), divisor);
  EXPECT_EQ(pair(r)->_first, divisor);

  // A pair holding an error value comes back as it is.
  Anyval* failed = any(aPair::mk(gc(), any(mkError(gc(), "overflow", 0, 0)), any(sUnitZero)));
  EXPECT_EQ(DivideOutUnits(gc(), failed, number(2)), failed);
}

TEST_F(DivideOut, FormsOnPairsAndValuesWithUnits) {
  aPair* v = aPair::mk(gc(), number(6), any(metre()));
  aPair* d = aPair::mk(gc(), number(3), any(metre()));
  Anyval* r = DivideOutUnits(gc(), v, d);
  ASSERT_EQ(r->type, APair);
  EXPECT_EQ(number_in(pair(r)->_first).rp, 2.0);

  auto* uv = reinterpret_cast<aUnitedValue*>(with_unit(number(6), metre()));
  auto* ud = reinterpret_cast<aUnitedValue*>(with_unit(number(3), second()));
  r = DivideOutUnits(gc(), uv, ud);
  ASSERT_EQ(r->type, UnitedValue);
  EXPECT_EQ(number_in(pair(r)->_first).rp, 2.0);
  EXPECT_EQ(reinterpret_cast<const sUnit*>(pair(r)->_second)->_powers.dims[2], -1.0);
  auto* zero = reinterpret_cast<aUnitedValue*>(with_unit(number(0), second()));
  EXPECT_EQ(key_of(DivideOutUnits(gc(), uv, zero)), "illegal factor");
}

}  // namespace
