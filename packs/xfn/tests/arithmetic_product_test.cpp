// Multiplication: scalar and element-wise products, the inner product, the blocked matrix
// product against a naive reference, and its errors.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "arithmetic_fixture.h"
#include "valueops/arithmetic.h"

namespace {

using arith_test::cplx;
using arith_test::EPS;
using arith_test::FEW_ROUNDINGS;
using arith_test::near;
using arith_test::Planes;
using Rows = std::vector<std::vector<cplx>>;

class Products : public arith_test::ValuesTest {
 protected:
  // Elements drawn from [-1, 1] in the parts the kind asks for.
  enum class Parts { Real, Imaginary, Complex };
  Rows random_rows(int m, int n, Parts parts, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(-1, 1);
    Rows rows(m, std::vector<cplx>(n));
    for (auto& row : rows)
      for (cplx& z : row) {
        const double re = parts == Parts::Imaginary ? 0 : d(gen);
        const double im = parts == Parts::Real ? 0 : d(gen);
        z = {re, im};
      }
    return rows;
  }

  // The textbook triple loop in long double.
  static Rows naive_product(const Rows& a, const Rows& b) {
    const size_t m = a.size(), k = b.size(), n = b[0].size();
    Rows c(m, std::vector<cplx>(n));
    for (size_t i = 0; i < m; ++i)
      for (size_t j = 0; j < n; ++j) {
        std::complex<long double> s = 0;
        for (size_t p = 0; p < k; ++p)
          s += std::complex<long double>(a[i][p].real(), a[i][p].imag()) *
               std::complex<long double>(b[p][j].real(), b[p][j].imag());
        c[i][j] = {static_cast<double>(s.real()), static_cast<double>(s.imag())};
      }
    return c;
  }
};

TEST_F(Products, ScalarAndElementWise) {
  EXPECT_EQ(number(mult(&ctx_, num(1, 2), num(3, 4))), cplx(-5, 10));
  EXPECT_TRUE(matrices_near(mult(&ctx_, num(2), mat({{1, 2}, {3, 4}})), {{2, 4}, {6, 8}}, 0));
  EXPECT_TRUE(matrices_near(mult(&ctx_, col({1, 2}), num(0, 1)), {{{0, 1}}, {{0, 2}}}, 0));
  EXPECT_EQ(number(opholder_mult(&ctx_, num(3), num(4))), cplx(12, 0));
}

TEST_F(Products, RowTimesColumnIsANumber) {
  Anyval* p = mult(&ctx_, mat({{1, 2, 3}}), col({4, 5, 6}));
  EXPECT_EQ(number(p), cplx(32, 0));
  EXPECT_EQ(number(mult(&ctx_, mat({{{0, 1}, 2}}), col({{0, 1}, 1}))), cplx(1, 0));
}

TEST_F(Products, ColumnsOfEqualLengthGiveTheInnerProduct) {
  // The second operand is conjugated.
  EXPECT_EQ(number(mult(&ctx_, col({{0, 1}, 0, 0}), col({{0, 1}, 0, 0}))), cplx(1, 0));
  EXPECT_EQ(number(mult(&ctx_, col({1, 2, 3}), col({4, 5, 6}))), cplx(32, 0));
  EXPECT_EQ(number(mult(&ctx_, col({1, 0}), col({{0, 1}, 5}))), cplx(0, -1));
  EXPECT_EQ(number(mult(&ctx_, col({{0, 2}, 1}), col({3, 1}))), cplx(1, 6));
  // Imaginary-only and real-only planes.
  EXPECT_EQ(number(mult(&ctx_, col({{0, 2}, {0, 3}}), col({{0, 1}, {0, 1}}))), cplx(5, 0));
}

TEST_F(Products, Errors) {
  EXPECT_EQ(failure(mult(&ctx_, mat({{1, 2, 3}, {4, 5, 6}}), mat({{1, 2, 3}, {4, 5, 6}}))),
            "array size mismatch@0");
  EXPECT_EQ(failure(mult(&ctx_, col({1, 2, 3}), col({1, 2}))), "array size mismatch@0");
  EXPECT_EQ(failure(mult(&ctx_, lambda(), num(1))), "illegal context@1");
  EXPECT_EQ(failure(mult(&ctx_, str("s"), lambda())), "illegal context@2");
  // Kinds that are neither numbers nor arrays name no argument.
  EXPECT_EQ(failure(mult(&ctx_, str("s"), num(1))), "XfnMustBeScalarOrArray@0");
  EXPECT_EQ(failure(mult(&ctx_, num(1), unit({1}))), "XfnMustBeScalarOrArray@0");
  EXPECT_EQ(failure(mult(&ctx_, nested_column(), num(2))), "may not be nested@0");
  EXPECT_EQ(failure(mult(&ctx_, mat({{1, 2}}), nested_column())), "may not be nested@0");
  EXPECT_EQ(failure(mult(&ctx_, mat({{1e300, 1e300}}), col({1e300, 1}))), "overflow@0");
}

TEST_F(Products, ResultPlanesFollowTheOperands) {
  const struct {
    Planes a_planes;
    cplx a, b;
    bool re, im;
  } cases[] = {
      {Planes::AsNeeded, 2, 3, true, false},
      {Planes::AsNeeded, {0, 2}, 3, false, true},
      {Planes::AsNeeded, {0, 2}, {0, 3}, true, false},
      {Planes::AsNeeded, {1, 2}, 3, true, true},
      {Planes::Both, 2, 3, true, true},  // a zero imaginary plane still counts
  };
  for (const auto& c : cases) {
    Anyval* a = mat({{c.a, c.a}, {c.a, c.a}}, c.a_planes);
    Anyval* p = mult(&ctx_, a, mat({{c.b, c.b}, {c.b, c.b}}));
    EXPECT_EQ(has_real(p), c.re) << c.a << c.b;
    EXPECT_EQ(has_imag(p), c.im) << c.a << c.b;
    const cplx expected = 2.0 * c.a * c.b;
    EXPECT_EQ(at(p, 1, 1), expected) << c.a << c.b;
  }
}

// Products of every plane combination and of sizes that run through full and partial blocks
// of the inner sum (45 = 20 + 20 + 5), against the triple loop in long double. Each element is
// rounded once per block of 20 terms.
TEST_F(Products, AgainstNaiveReference) {
  const struct {
    int m, k, n;
    Parts a, b;
  } cases[] = {
      {45, 45, 45, Parts::Real, Parts::Real},
      {45, 45, 45, Parts::Complex, Parts::Complex},
      {3, 41, 2, Parts::Imaginary, Parts::Complex},
      {20, 20, 20, Parts::Imaginary, Parts::Imaginary},
      {7, 1, 9, Parts::Complex, Parts::Real},
      {2, 60, 1, Parts::Real, Parts::Imaginary},
  };
  unsigned seed = 1;
  for (const auto& c : cases) {
    const Rows a = random_rows(c.m, c.k, c.a, seed++);
    const Rows b = random_rows(c.k, c.n, c.b, seed++);
    Anyval* p = mult(&ctx_, mat(a), mat(b));
    // |a|, |b| <= sqrt(2) and k terms: errors stay within a few roundings of the sum of
    // magnitudes, up to 2k.
    const double tol = 8 * EPS * 2 * c.k;
    EXPECT_TRUE(matrices_near(p, naive_product(a, b), tol)) << c.m << "x" << c.k << "x" << c.n;
  }
}

// 1 + 19 terms of 2^-54 (a quarter of 1's last place): summed in double each term would be
// lost; summed in extended precision and rounded once they give 1 + 5 ulp.
TEST_F(Products, InnerSumsRunInExtendedPrecision) {
  const double quarter_ulp = std::ldexp(1.0, -54);
  std::vector<cplx> row(20, quarter_ulp);
  row[0] = 1;
  Rows ones(20, std::vector<cplx>{1.0});
  const cplx p = number(mult(&ctx_, mat(Rows{row}), mat(ones)));
  EXPECT_EQ(p.real(), 1 + 5 * EPS);
}

// Planes above 64 KiB come from the ordinary heap; the product reads and writes them whole.
TEST_F(Products, LargePlanes) {
  const int n = 100;
  Rows a(n, std::vector<cplx>(n, 0.0));
  for (int i = 0; i < n; ++i) a[i][(i + 1) % n] = 1.0;  // a cyclic shift
  const Rows b = random_rows(n, n, Parts::Complex, 99);
  Anyval* p = mult(&ctx_, mat(a), mat(b));
  Rows shifted(n);
  for (int i = 0; i < n; ++i) shifted[i] = b[(i + 1) % n];
  EXPECT_TRUE(matrices_near(p, shifted, 0));
}

}  // namespace
