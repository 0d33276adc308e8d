// The entries: kind dispatch and its error values, flags as keys, vectors that keep the
// imaginary parts the scalar form gives, and the caller's floating-point state.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bessel/entries.h"
#include "bessel_fixture.h"

namespace {

using bessel_test::PackTest;
using bessel_test::value;

class Entries : public PackTest {};

TEST_F(Entries, KindErrorsNameTheirArgument) {
  const struct {
    const char* what;
    std::function<Anyval*(Entries&)> call;
    const char* key;
    int argno;
  } cases[] = {
      {"Jn(vector, 1)", [](Entries& t) { return ZJn(t.ctx(), t.column({1}), t.num(1)); },
       "non-scalar value", 1},
      {"Jn(1, 2x2)", [](Entries& t) { return ZJn(t.ctx(), t.num(1), t.two_by_two()); },
       "XfnMustBeScalarOrVector", 2},
      {"Jn(1, lambda)", [](Entries& t) { return ZJn(t.ctx(), t.num(1), t.lambda()); },
       "illegal context", 2},
      {"Jn(lambda, 1)", [](Entries& t) { return ZJn(t.ctx(), t.lambda(), t.num(1)); },
       "illegal context", 1},
      {"Jn(1+i, 1)", [](Entries& t) { return ZJn(t.ctx(), t.num(1, 1), t.num(1)); },
       "must be real", 1},
      {"Ai(lambda)", [](Entries& t) { return ZAi(t.ctx(), t.lambda()); }, "illegal context", 1},
      {"Ai(2x2)", [](Entries& t) { return ZAi(t.ctx(), t.two_by_two()); },
       "XfnMustBeScalarOrVector", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Anyval* r = c.call(*this);
    EXPECT_EQ(key_of(r), c.key);
    EXPECT_EQ(argno_of(r), c.argno);
  }
}

TEST_F(Entries, RoutineFlagsAsErrorValues) {
  EXPECT_EQ(key_of(ZY0(ctx(), num(0))), "domain error");
  EXPECT_EQ(key_of(EZIn(ctx(), num(-1), num(1))), "domain error");
  EXPECT_EQ(key_of(ZI0(ctx(), num(800))), "overflow");
  EXPECT_EQ(key_of(ZJn(ctx(), num(0.5), num(2e9))), "LossOfPrecision");
  EXPECT_EQ(key_of(ZAi(ctx(), num(0, 2e6))), "LossOfPrecision");
  EXPECT_EQ(key_of(Zys(ctx(), num(0), num(0))), "domain error");
  EXPECT_EQ(key_of(ZYn(ctx(), num(-1.5), num(0))), "singularity");
  // Flag 3 (|z| or the order of 32768 and above) returns the value.
  EXPECT_TRUE(is_number(ZJ0(ctx(), num(40000, 1))));
  EXPECT_TRUE(is_number(ZIn(ctx(), num(40000), num(3, 1))));
}

TEST_F(Entries, NonFiniteArgumentsGiveErrorValues) {
  EXPECT_EQ(key_of(ZJn(ctx(), num(0.5), num(NAN))), "domain error");
  EXPECT_EQ(key_of(ZKn(ctx(), num(NAN), num(1))), "domain error");
  EXPECT_EQ(key_of(ZAi(ctx(), num(NAN, 1))), "domain error");
  EXPECT_EQ(key_of(ZJ0(ctx(), num(INFINITY))), "significance lost");
  EXPECT_EQ(key_of(ZJn(ctx(), num(INFINITY), num(1, 1))), "LossOfPrecision");
  EXPECT_EQ(key_of(ZH1(ctx(), num(1), num(INFINITY, INFINITY))), "LossOfPrecision");
}

// The vector form gives every element the scalar form's value, imaginary part included.
TEST_F(Entries, VectorsKeepTheImaginaryParts) {
  const scalar_val scalar = number_of(ZY0(ctx(), num(-1)));
  ASSERT_NE(scalar.ip, 0.0);
  Anyval* v = ZY0(ctx(), column({-1, 2}));
  const std::vector<scalar_val> got = column_of(v);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].rp, scalar.rp);
  EXPECT_EQ(got[0].ip, scalar.ip);
  EXPECT_EQ(got[1].rp, ::y0(2.0));
  EXPECT_EQ(got[1].ip, 0.0);
  const scalar_val j = number_of(ZJn(ctx(), num(0.5), num(-2)));
  const std::vector<scalar_val> jv = column_of(ZJn(ctx(), num(0.5), column({-2})));
  ASSERT_EQ(jv.size(), 1u);
  EXPECT_EQ(jv[0].ip, j.ip);
  // Real results stay a real vector.
  EXPECT_FALSE(has_imaginary_plane(ZJ0(ctx(), column({1, 2}))));
  // A failing element fails the vector.
  EXPECT_EQ(key_of(ZY0(ctx(), column({1, 0}))), "domain error");
}

TEST_F(Entries, CallersFloatingPointStateComesBack) {
  const struct {
    const char* what;
    std::function<Anyval*(Entries&)> call;
    const char* key;  // null: a number
  } cases[] = {
      {"J0(1+i)", [](Entries& t) { return ZJ0(t.ctx(), t.num(1, 1)); }, nullptr},
      {"Yn(2, 0): yn divides by zero",
       [](Entries& t) { return ZYn(t.ctx(), t.num(2), t.num(0)); }, "singularity"},
      {"I0(800)", [](Entries& t) { return ZI0(t.ctx(), t.num(800)); }, "overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::fesetround(FE_UPWARD);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_INEXACT);
    Anyval* r = c.call(*this);
    const int round = std::fegetround();
    const int raised = std::fetestexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
    if (c.key != nullptr) {
      EXPECT_EQ(key_of(r), c.key);
    } else {
      EXPECT_TRUE(is_number(r));
    }
    EXPECT_EQ(round, FE_UPWARD);
    EXPECT_EQ(raised, FE_INEXACT);
  }
}

TEST_F(Entries, ScalarAndVectorOverloadsExported) {
  aComplex* z = number(1.5, 0.5);
  aComplex* a = number(2);
  const scalar_val s = number_of(ZJn(ctx(), a, z));
  const scalar_val v = number_of(ZJn(ctx(), value(a), value(z)));
  EXPECT_EQ(s.rp, v.rp);
  EXPECT_EQ(s.ip, v.ip);
  aVector* col = as<aVector>(column({1.5}, {0.5}));
  const std::vector<scalar_val> e = column_of(ZJn(ctx(), a, col));
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].rp, s.rp);
  EXPECT_TRUE(is_number(ZdAi(ctx(), number(1))));
  EXPECT_TRUE(is_number(EZdBi(ctx(), number(1, 1))));
}

}  // namespace
