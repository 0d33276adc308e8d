// The power entry (numbers, vectors, square matrices), the n-th root and the square root.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "arithmetic_fixture.h"
#include "matrixkernels/inverse.h"
#include "valueops/arithmetic.h"
#include "valueops/powers.h"

namespace {

using arith_test::cplx;
using arith_test::EPS;
using arith_test::FEW_ROUNDINGS;
using arith_test::near;
using Rows = std::vector<std::vector<cplx>>;

class Powers : public arith_test::ValuesTest {
 protected:
  Rows random_rows(int n, cplx scale, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(-1, 1);
    Rows rows(n, std::vector<cplx>(n));
    for (auto& row : rows)
      for (cplx& z : row) z = {scale.real() * d(gen), scale.imag() * d(gen)};
    return rows;
  }
  aMatrix* as_matrix(Anyval* v) { return reinterpret_cast<aMatrix*>(v); }

 public:
  // Operands of the dispatch table.
  Anyval* a_number() { return num(2); }
  Anyval* a_vector() { return col({1, 2}); }
  Anyval* a_matrix() { return mat({{1, 2}, {3, 4}}); }
  Anyval* a_lambda() { return lambda(); }
  Anyval* a_string() { return str("s"); }
};

TEST_F(Powers, KindErrors) {
  const struct {
    Anyval* (Powers::*base)();
    Anyval* (Powers::*exponent)();
    const char* expected;
  } cases[] = {
      {&Powers::a_number, &Powers::a_matrix, "XfnMustBeScalarOrVector@2"},
      {&Powers::a_number, &Powers::a_lambda, "illegal context@2"},
      {&Powers::a_number, &Powers::a_string, "XfnMustBeScalarOrArray@2"},
      {&Powers::a_vector, &Powers::a_vector, "non-scalar value@2"},
      {&Powers::a_vector, &Powers::a_matrix, "non-scalar value@2"},
      {&Powers::a_vector, &Powers::a_lambda, "illegal context@2"},
      {&Powers::a_vector, &Powers::a_string, "non-scalar value@2"},
      {&Powers::a_matrix, &Powers::a_vector, "non-scalar value@2"},
      {&Powers::a_matrix, &Powers::a_string, "non-scalar value@2"},
      {&Powers::a_matrix, &Powers::a_lambda, "illegal context@2"},
      {&Powers::a_lambda, &Powers::a_number, "illegal context@1"},
      {&Powers::a_string, &Powers::a_lambda, "XfnMustBeScalarOrArray@1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(failure(pwr(&ctx_, (this->*c.base)(), (this->*c.exponent)())), c.expected)
        << c.expected;
}

TEST_F(Powers, NumbersAndVectors) {
  EXPECT_EQ(number(pwr(&ctx_, num(0), num(0))), cplx(1, 0));
  EXPECT_EQ(failure(pwr(&ctx_, num(0), num(-1))), "singularity@0");
  EXPECT_EQ(failure(pwr(&ctx_, num(10), num(400))), "overflow@0");
  EXPECT_TRUE(near(number(pwr(&ctx_, num(-8), num(1.0 / 3))), {1, std::sqrt(3.0)}, FEW_ROUNDINGS));
  EXPECT_TRUE(matrices_near(pwr(&ctx_, col({1, 2, 3}), num(2)), {{1}, {4}, {9}}, 0));
  EXPECT_TRUE(matrices_near(pwr(&ctx_, num(2), col({1, 2, 3})), {{2}, {4}, {8}}, 0));
  // Real results stay real.
  EXPECT_FALSE(has_imag(pwr(&ctx_, col({1, 2}), num(0.5))));
  EXPECT_FALSE(has_imag(pwr(&ctx_, col({{0, 1}, {0, 2}}), num(2))));
  // A 1 x n row is a matrix: a matrix power.
  EXPECT_EQ(failure(pwr(&ctx_, mat({{1, 2, 3}}), num(2))), "must be square@1");
}

// A real negative element to a fractional power is complex in a vector as it is alone.
TEST_F(Powers, ElementWisePowersKeepComplexResults) {
  Anyval* r = pwr(&ctx_, col({-8, 8}), num(1.0 / 3));
  EXPECT_TRUE(near(at(r, 0), {1, std::sqrt(3.0)}, FEW_ROUNDINGS)) << at(r, 0);
  EXPECT_TRUE(near(at(r, 1), 2, FEW_ROUNDINGS)) << at(r, 1);
  Anyval* s = pwr(&ctx_, num(-4), col({0.5, 2}));
  EXPECT_TRUE(near(at(s, 0), {0, 2}, FEW_ROUNDINGS)) << at(s, 0);
  EXPECT_TRUE(near(at(s, 1), 16, FEW_ROUNDINGS)) << at(s, 1);
}

TEST_F(Powers, MatrixExponentChecks) {
  Anyval* m = mat({{1, 2}, {3, 4}});
  EXPECT_EQ(failure(pwr(&ctx_, m, num(10001))), "domain error@1");
  EXPECT_EQ(failure(pwr(&ctx_, m, num(2.5))), "must be integer@2");
  EXPECT_EQ(failure(pwr(&ctx_, m, num(2, 1))), "must be integer@2");
  EXPECT_EQ(failure(pwr(&ctx_, m, num(16000001))), "must be integer@2");
  EXPECT_EQ(failure(pwr(&ctx_, m, num(NAN))), "must be integer@2");
  EXPECT_EQ(failure(pwr(&ctx_, mat({{1, 2, 3}, {4, 5, 6}}), num(2))), "must be square@1");
  // Within 1e-10 of a whole number counts as whole.
  EXPECT_TRUE(matrices_near(pwr(&ctx_, m, num(2 + 1e-11)), {{7, 10}, {15, 22}}, 0));
  EXPECT_EQ(failure(any(mx_power(&ctx_, as_matrix(nested_column()), 2, false))),
            "may not be nested@0");
  EXPECT_EQ(failure(any(mx_power(&ctx_, as_matrix(mat({{1, 2}})), 2, false))), "must be square@0");
}

TEST_F(Powers, ZeroFirstAndMinusFirstPowers) {
  Anyval* m = mat({{1, 2}, {3, 4}});
  EXPECT_TRUE(matrices_near(pwr(&ctx_, m, num(0)), {{1, 0}, {0, 1}}, 0));
  EXPECT_EQ(pwr(&ctx_, m, num(1)), m) << "the argument itself";
  Anyval* expected = inv(&ctx_, as_matrix(m));
  EXPECT_TRUE(matrices_near(pwr(&ctx_, m, num(-1)), elements(expected), 0));
  EXPECT_EQ(key(pwr(&ctx_, mat({{1, 2}, {2, 4}}), num(-2))), "singular matrix");
}

// Fibonacci: [[1, 1], [1, 0]]^n = [[F(n+1), F(n)], [F(n), F(n-1)]], exactly.
TEST_F(Powers, IntegerMatrixPowersAreExact) {
  double f[40] = {0, 1};
  for (int k = 2; k < 40; ++k) f[k] = f[k - 1] + f[k - 2];
  for (int n = 2; n < 39; ++n) {
    Anyval* p = pwr(&ctx_, mat({{1, 1}, {1, 0}}), num(n));
    EXPECT_TRUE(matrices_near(p, {{f[n + 1], f[n]}, {f[n], f[n - 1]}}, 0)) << n;
  }
}

// Powers by squaring against multiplying one factor at a time, for real, imaginary and
// complex matrices; negative powers against powers of the inverse.
TEST_F(Powers, MatchRepeatedMultiplication) {
  const cplx scales[] = {{1, 0}, {0, 1}, {1, 1}};
  unsigned seed = 3;
  for (cplx scale : scales) {
    const Rows a = random_rows(4, scale, seed++);
    for (int n : {2, 3, 4, 5, 7, 8, 13, -2, -3}) {
      Anyval* m = mat(a);
      Anyval* factor = n > 0 ? m : inv(&ctx_, as_matrix(m));
      Anyval* expected = factor;
      for (int k = 1; k < std::abs(n); ++k) expected = mult(&ctx_, expected, factor);
      Anyval* p = pwr(&ctx_, m, num(n));
      // Results whose elements are of order 1 to 1e3; products round once per element.
      double scale_of_result = 1;
      for (const auto& row : elements(expected))
        for (cplx z : row) scale_of_result = std::max(scale_of_result, std::abs(z));
      const double tol = 64 * EPS * scale_of_result * std::abs(n);
      EXPECT_TRUE(matrices_near(p, elements(expected), tol)) << scale << "^" << n;
      // An imaginary matrix: even powers are real, odd ones imaginary.
      if (scale == cplx(0, 1) && n > 0) {
        EXPECT_EQ(has_real(p), n % 2 == 0) << n;
        EXPECT_EQ(has_imag(p), n % 2 != 0) << n;
      }
    }
  }
}

TEST_F(Powers, MatrixPowerOverflows) {
  EXPECT_EQ(failure(pwr(&ctx_, mat({{1e200, 0}, {0, 1e200}}), num(2))), "overflow@0");
  EXPECT_EQ(failure(pwr(&ctx_, mat({{{0, 1e200}, 1}, {1, 0}}), num(3))), "overflow@0");
}

TEST_F(Powers, SquareRoot) {
  EXPECT_EQ(number(sqrt(&ctx_, num(-4))), cplx(0, 2));
  EXPECT_EQ(number(sqrt(&ctx_, num(9))), cplx(3, 0));
  EXPECT_EQ(number(sqrt(&ctx_, num(0, 2))), cplx(1, 1));
  EXPECT_EQ(number(sqrt(&ctx_, num(0, -2))), cplx(1, -1));
  const cplx samples[] = {{3, 4}, {-3, 4}, {-3, -4}, {3, -4}, {1e-3, 7}, {-5, 1e-8}};
  for (cplx z : samples)
    EXPECT_TRUE(near(number(sqrt(&ctx_, num(z))), std::sqrt(z), FEW_ROUNDINGS)) << z;
  Anyval* v = sqrt(&ctx_, col({4, -9}));
  EXPECT_TRUE(matrices_near(v, {{2}, {{0, 3}}}, 0));
  EXPECT_FALSE(has_imag(sqrt(&ctx_, col({4, 9}))));
  EXPECT_EQ(failure(sqrt(&ctx_, mat({{1, 2}, {3, 4}}))), "XfnMustBeScalarOrVector@1");
  EXPECT_EQ(failure(sqrt(&ctx_, str("s"))), "XfnMustBeScalarOrVector@1");
  EXPECT_EQ(failure(sqrt(&ctx_, lambda())), "illegal context@1");
}

TEST_F(Powers, NthRoot) {
  EXPECT_EQ(number(NTHROOTOP(&ctx_, num(3), num(-8))), cplx(-2, 0));
  EXPECT_TRUE(near(number(NTHROOTOP(&ctx_, num(2), num(-4))), {0, 2}, FEW_ROUNDINGS));
  EXPECT_TRUE(near(number(NTHROOTOP(&ctx_, num(4), num(16))), 2, FEW_ROUNDINGS));
  // An index within 1e-10 of 3 counts as 3, so odd: a real root (of exponent 1 / index).
  EXPECT_TRUE(near(number(NTHROOTOP(&ctx_, num(3 - 1e-11), num(-8))), -2, 1e-10));
  Anyval* v = NTHROOTOP(&ctx_, num(2), col({4, -9}));
  EXPECT_TRUE(near(at(v, 0), 2, FEW_ROUNDINGS));
  EXPECT_TRUE(near(at(v, 1), {0, 3}, FEW_ROUNDINGS));
  for (double bad : {0.0, 2.5, -2.0})
    EXPECT_EQ(failure(NTHROOTOP(&ctx_, num(bad), num(8))), "must be positive integer@1") << bad;
  EXPECT_EQ(failure(NTHROOTOP(&ctx_, num(2, 1), num(8))), "must be positive integer@1");
  EXPECT_EQ(failure(NTHROOTOP(&ctx_, num(0), col({1, 2}))), "must be positive integer@1");
  EXPECT_EQ(failure(NTHROOTOP(&ctx_, col({2}), num(8))), "non-scalar value@1");
  EXPECT_EQ(failure(NTHROOTOP(&ctx_, lambda(), num(8))), "illegal context@1");
  EXPECT_EQ(failure(NTHROOTOP(&ctx_, num(2), mat({{1, 2}}))), "XfnMustBeScalarOrVector@2");
  EXPECT_EQ(failure(NTHROOTOP(&ctx_, num(2), range(1, 2, 3))), "illegal context@2");
  // The index 1 is the power 1 with its overflow test, on the root of -z for a negative z.
  EXPECT_EQ(number(NTHROOTOP(&ctx_, num(1), num(-5e306))), cplx(-5e306, 0));
  EXPECT_EQ(failure(NTHROOTOP(&ctx_, num(1), num(-2e307))), "overflow@0");
  EXPECT_EQ(failure(NTHROOTOP(&ctx_, num(1 + 1e-11), num(1.7e308))), "overflow@0");
  EXPECT_EQ(number(NTHROOTOP(&ctx_, num(5), num(0))), cplx(0, 0));
}

}  // namespace
