// The absolute value and its unit functions.
#include "xfn/absolute.h"

#include <gtest/gtest.h>

#include <cmath>

#include "arithmetic_fixture.h"
#include "values/constants.h"

namespace {

using arith_test::cplx;
using arith_test::FEW_ROUNDINGS;
using arith_test::near;

class Absolute : public arith_test::ValuesTest {
 protected:
  const double* exponents(const Anyval* u) {
    EXPECT_EQ(u->type, Unit) << key(u);
    return reinterpret_cast<const sUnit*>(u)->_powers.dims;
  }
};

TEST_F(Absolute, NumbersVectorsMatrices) {
  EXPECT_EQ(number(abs(&ctx_, num(3, -4))), cplx(5, 0));
  const cplx minus_zero = number(abs(&ctx_, num(-0.0)));
  EXPECT_EQ(minus_zero, cplx(0, 0));
  EXPECT_FALSE(std::signbit(minus_zero.real()));
  EXPECT_EQ(number(abs(&ctx_, col({3, 4}))), cplx(5, 0));
  EXPECT_EQ(number(abs(&ctx_, col({{0, 3}, {4, 0}}))), cplx(5, 0));
  // Squares beyond the double range are summed in extended precision.
  EXPECT_TRUE(near(number(abs(&ctx_, col({3e200, 4e200}))).real(), 5e200, FEW_ROUNDINGS));
  EXPECT_TRUE(near(number(abs(&ctx_, mat({{1, 2}, {3, 4}}))), -2, FEW_ROUNDINGS));
  EXPECT_TRUE(near(number(abs(&ctx_, mat({{{0, 1}, 0}, {0, {0, 1}}}))), -1, FEW_ROUNDINGS));
}

TEST_F(Absolute, ArgumentIsNotChanged) {
  Anyval* m = mat({{4, 3, 2}, {1, 5, 7}, {2, 8, 6}});
  const auto before = elements(m);
  abs(&ctx_, m);
  EXPECT_TRUE(matrices_near(m, before, 0));
}

TEST_F(Absolute, Errors) {
  EXPECT_EQ(failure(abs(&ctx_, str("s"))), "XfnMustBeScalarOrArray@1");
  EXPECT_EQ(failure(abs(&ctx_, lambda())), "illegal context@1");
  EXPECT_EQ(failure(abs(&ctx_, range(1, 2, 3))), "illegal context@1");
  EXPECT_EQ(failure(abs(&ctx_, nested_column())), "may not be nested@1");
  EXPECT_EQ(failure(abs(&ctx_, mat({{1, 2, 3}, {4, 5, 6}}))), "must be square@1");
  EXPECT_EQ(failure(abs(&ctx_, num(1.5e308, 1.5e308))), "overflow@0");
}

TEST_F(Absolute, UnitOfTheResult) {
  Anyval* metre = unit({1});
  const double* cube = exponents(AbsUnit(&ctx_, mat({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), metre));
  EXPECT_EQ(cube[0], 3);
  EXPECT_EQ(AbsUnit(&ctx_, mat({{1, 2, 3}, {4, 5, 6}}), metre), metre);
  EXPECT_EQ(AbsUnit(&ctx_, col({1, 2}), metre), metre);
  EXPECT_EQ(AbsUnit(&ctx_, num(2), metre), metre);
  Anyval* none = unit({});
  EXPECT_EQ(AbsUnit(&ctx_, mat({{1, 2}, {3, 4}}), none), none);

  Anyval* square = mat({{1, 2}, {3, 4}});
  Anyval* with_units = any(aUnitedValue::mk(gc_, metre, square));
  EXPECT_EQ(exponents(uvAbsUnit(&ctx_, with_units))[0], 2);
  Anyval* number_with_units = any(aUnitedValue::mk(gc_, metre, num(3)));
  EXPECT_EQ(uvAbsUnit(&ctx_, number_with_units), metre);
  EXPECT_EQ(uvAbsUnit(&ctx_, metre), metre);
  EXPECT_EQ(uvAbsUnit(&ctx_, num(3)), any(sUnitZero));
}

}  // namespace
