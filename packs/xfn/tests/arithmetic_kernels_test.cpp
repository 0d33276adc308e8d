// The scalar kernels of the arithmetic operators, alone and against the value entries.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "arithmetic_fixture.h"
#include "platform/fp_guard.h"
#include "valueops/arithmetic.h"

namespace {

using arith_test::cplx;
using arith_test::FEW_ROUNDINGS;
using arith_test::near;

cplx run(void (*kernel)(scalar_val&, const scalar_val&, const scalar_val&), cplx a, cplx b) {
  scalar_val r{};
  kernel(r, {a.real(), a.imag()}, {b.real(), b.imag()});
  return {r.rp, r.ip};
}

// Quotients with a long double reference: a conj(b) / |b|^2 done with scaling by hand.
cplx reference_quotient(cplx a, cplx b) {
  const std::complex<long double> x(a.real(), a.imag());
  const std::complex<long double> y(b.real(), b.imag());
  const long double d = std::norm(y);
  const std::complex<long double> q = x * std::conj(y) / d;
  return {static_cast<double>(q.real()), static_cast<double>(q.imag())};
}

TEST(ArithmeticKernels, SumsDifferencesProducts) {
  const struct {
    cplx a, b, sum, difference, product;
  } cases[] = {
      {{1, 2}, {3, 4}, {4, 6}, {-2, -2}, {-5, 10}},
      {{0, 1}, {0, 1}, {0, 2}, {0, 0}, {-1, 0}},
      {{-2.5, 0}, {4, 0}, {1.5, 0}, {-6.5, 0}, {-10, 0}},
      {{1e300, 0}, {1e300, 0}, {2e300, 0}, {0, 0}, {INFINITY, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(tsadd, c.a, c.b), c.sum) << c.a << c.b;
    EXPECT_EQ(run(tssub, c.a, c.b), c.difference) << c.a << c.b;
    EXPECT_EQ(run(tsmult, c.a, c.b), c.product) << c.a << c.b;
  }
}

TEST(ArithmeticKernels, OutputMayBeAnOperand) {
  scalar_val a{1, 2};
  const scalar_val b{3, 4};
  tsmult(a, a, b);
  EXPECT_EQ(a.rp, -5);
  EXPECT_EQ(a.ip, 10);
  scalar_val c{1, 2};
  tsdiv(c, c, b);
  EXPECT_TRUE(near(cplx(c.rp, c.ip), cplx(0.44, 0.08), FEW_ROUNDINGS));
}

TEST(ArithmeticKernels, Quotients) {
  const struct {
    cplx a, b, expected;
  } cases[] = {
      {{1, 2}, {3, 4}, {0.44, 0.08}},
      {{1, 2}, {4, 3}, {0.4, 0.2}},  // the divisor's real part the larger
      {{6, -4}, {2, 0}, {3, -2}},
      {{6, -4}, {0, 2}, {-2, -3}},
      {{0, 0}, {0, 0}, {0, 0}},  // 0 / 0 is 0
      {{0, 5}, {2, 0}, {0, 2.5}},
      {{3, 3}, {3, 3}, {1, 0}},  // parts of equal size
  };
  for (const auto& c : cases)
    EXPECT_TRUE(near(run(tsdiv, c.a, c.b), c.expected, FEW_ROUNDINGS)) << c.a << " / " << c.b;
}

// Divisors whose parts lie far apart in magnitude: the ratio of the parts overflows a double
// (1e300 / 1e-300), yet the quotient is an ordinary number.
TEST(ArithmeticKernels, QuotientOfPartsFarApartDoesNotOverflow) {
  const struct {
    cplx a, b;
  } cases[] = {
      {{1e300, 1e300}, {1e-300, 1e300}},
      {{1e300, -2e299}, {1e300, 1e-300}},
      {{3, 4}, {1e-310, 1e300}},
      {{1e-300, 1e-300}, {1e300, 5e-324}},
  };
  for (const auto& c : cases) {
    ts::FpGuard guard;
    const cplx q = run(tsdiv, c.a, c.b);
    EXPECT_FALSE(ts::any_fault(guard.check())) << c.a << " / " << c.b;
    EXPECT_TRUE(near(q, reference_quotient(c.a, c.b), FEW_ROUNDINGS))
        << c.a << " / " << c.b << " = " << q;
  }
}

TEST(ArithmeticKernels, NonZeroOverZeroRaisesDivisionByZero) {
  for (cplx a : {cplx(1, 2), cplx(1, 0), cplx(0, 1)}) {
    ts::FpGuard guard;
    run(tsdiv, a, {0, 0});
    EXPECT_EQ(guard.check(), ts::FpFault::divbyzero) << a;
  }
}

TEST(ArithmeticKernels, NegationAndConjugate) {
  scalar_val r{};
  tsneg(r, {0.0, 2.0});
  EXPECT_TRUE(std::signbit(r.rp)) << "0 becomes -0";
  EXPECT_EQ(r.ip, -2.0);
  tsconjugate(r, {3.0, 2.0});
  EXPECT_EQ(r.rp, 3.0);
  EXPECT_EQ(r.ip, -2.0);
}

class KernelsAgainstEntries : public arith_test::ValuesTest {};

// The entries on numbers and element by element on arrays give exactly the kernels' results.
TEST_F(KernelsAgainstEntries, SameResults) {
  using Kernel = void (*)(scalar_val&, const scalar_val&, const scalar_val&);
  using Entry = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);
  const struct {
    const char* name;
    Kernel kernel;
    Entry entry;
  } ops[] = {{"add", tsadd, add}, {"sub", tssub, sub}, {"mult", tsmult, mult}, {"div", tsdiv, div}};
  const cplx operands[] = {{1, 2}, {-3.5, 0}, {0, 0.25}, {1e-3, -7}, {2, 0}};
  for (const auto& op : ops)
    for (cplx a : operands)
      for (cplx b : operands) {
        const cplx expected = run(op.kernel, a, b);
        EXPECT_EQ(number(op.entry(&ctx_, num(a), num(b))), expected) << op.name << a << b;
        // A vector with a number: element by element.
        Anyval* v = op.entry(&ctx_, col({a, a}), num(b));
        EXPECT_EQ(at(v, 1), expected) << op.name << " [" << a << "] " << b;
      }
}

}  // namespace
