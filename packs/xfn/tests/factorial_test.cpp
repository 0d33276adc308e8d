// The factorial and its table, the step, the Kronecker delta, the permutation symbol and
// mixed numbers.
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ulp_distance.h"
#include "value_fixture.h"
#include "values/errors.h"
#include "xfn/factorial.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;

// n! exactly, in decimal digits (base 10^9 limbs), read back by strtod: the double nearest
// to the true value, independent of any floating-point product.
double exact_factorial(int n) {
  std::vector<uint32_t> limbs{1};  // least significant first
  for (int k = 2; k <= n; ++k) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs) {
      const uint64_t v = uint64_t{limb} * static_cast<uint64_t>(k) + carry;
      limb = static_cast<uint32_t>(v % 1000000000u);
      carry = v / 1000000000u;
    }
    while (carry != 0) {
      limbs.push_back(static_cast<uint32_t>(carry % 1000000000u));
      carry /= 1000000000u;
    }
  }
  std::string digits = std::to_string(limbs.back());
  for (size_t i = limbs.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(limbs[i]);
    digits += std::string(9 - part.size(), '0') + part;
  }
  return std::strtod(digits.c_str(), nullptr);
}

class FactorialTest : public xfn_test::ValueTest {
 protected:
  void SetUp() override { reset_factorial_table(); }
  void TearDown() override { reset_factorial_table(); }

  static scalar_val number_of(const Anyval* v) {
    if (v == nullptr || v->type != Num) return {NAN, NAN};
    return reinterpret_cast<const sComplex*>(v)->data;
  }
};

TEST_F(FactorialTest, TableFillsOnDemand) {
  EXPECT_EQ(factorial_table_mark(), 4);
  EXPECT_EQ(factorial(0), 1.0);
  EXPECT_EQ(factorial(4), 24.0);
  EXPECT_EQ(factorial_table_mark(), 4);  // preset entries
  EXPECT_EQ(factorial(5), 120.0);
  EXPECT_EQ(factorial_table_mark(), 5);
  EXPECT_EQ(factorial(3), 6.0);
  EXPECT_EQ(factorial_table_mark(), 5);  // never lowered
  factorial(40);
  EXPECT_EQ(factorial_table_mark(), 32);
  reset_factorial_table();
  EXPECT_EQ(factorial_table_mark(), 4);
  EXPECT_EQ(factorial(5), 120.0);
}

TEST_F(FactorialTest, EveryValueIsTheNearestDouble) {
  // In any order of first use, so entries filled by different paths agree.
  for (int n : {170, 0, 33, 32, 7, 100}) EXPECT_EQ(factorial(n), exact_factorial(n)) << n;
  reset_factorial_table();
  for (int n = 0; n <= 170; ++n) EXPECT_EQ(factorial(n), exact_factorial(n)) << n;
}

TEST_F(FactorialTest, LargestAndBeyond) {
  const double f170 = factorial(170);
  EXPECT_EQ(f170, 7.257415615307999e306);
  // The figure of a product rounded at every step lies a few units away.
  EXPECT_LE(xfn_test::ulps(f170, 7.257415615307994e306L), 5);

  std::feclearexcept(FE_ALL_EXCEPT);
  const double f171 = factorial(171);
  EXPECT_TRUE(std::isinf(f171));
  EXPECT_NE(std::fetestexcept(FE_OVERFLOW), 0);
  // The loop stops once past the double range.
  EXPECT_TRUE(std::isinf(factorial(INT_MAX)));
  std::feclearexcept(FE_ALL_EXCEPT);

  EXPECT_EQ(xfn_test::thrown_key([] { factorial(-1); }), "1.domain error");
}

TEST_F(FactorialTest, FactorialOperator) {
  struct Case {
    double re, im;
    double value;       // NaN when an error is expected
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {0, 0, 1, "", 0},
      {4, 0, 24, "", 0},
      {5, 0, 120, "", 0},
      {170, 0, exact_factorial(170), "", 0},
      {3.00000000001, 0, 6, "", 0},  // whole within the tolerance
      {2.99999999995, 0, 6, "", 0},
      {171, 0, NAN, "overflow", 0},
      {3e9, 0, NAN, "overflow", 0},
      {-1, 0, NAN, "domain error", 1},
      {2.5, 0, NAN, "domain error", 1},
      {0.5, 0, NAN, "domain error", 1},
      {3, 1, NAN, "must be real", 1},
  };
  for (const Case& c : cases) {
    Anyval* r = fact(ctx(), number(c.re, c.im));
    if (std::isnan(c.value)) {
      EXPECT_EQ(key_of(r), c.key) << c.re;
      EXPECT_EQ(argno_of(r), c.argno) << c.re;
    } else {
      EXPECT_EQ(number_of(r).rp, c.value) << c.re;
      EXPECT_EQ(number_of(r).ip, 0.0) << c.re;
    }
  }
  EXPECT_EQ(real_column(fact(ctx(), any(column({0, 1, 5})))), (std::vector<double>{1, 1, 120}));
  EXPECT_EQ(key_of(fact(ctx(), any(column({1, 171})))), "overflow");
  EXPECT_EQ(key_of(fact(ctx(), any(matrix({{1, 2}})))), "XfnMustBeScalarOrVector");
  EXPECT_EQ(key_of(fact(ctx(), lambda())), "illegal context");
}

TEST_F(FactorialTest, Step) {
  EXPECT_EQ(number_of(heaviside(ctx(), number(0))).rp, 1.0);
  EXPECT_EQ(number_of(heaviside(ctx(), number(-0.0))).rp, 1.0);
  EXPECT_EQ(number_of(heaviside(ctx(), number(-1e-300))).rp, 0.0);
  EXPECT_EQ(number_of(heaviside(ctx(), number(5))).rp, 1.0);
  EXPECT_EQ(real_column(heaviside(ctx(), any(column({-1, 0, 2})))),
            (std::vector<double>{0, 1, 1}));
  Anyval* r = heaviside(ctx(), number(0, 1));
  EXPECT_EQ(key_of(r), "must be real");
  EXPECT_EQ(argno_of(r), 1);
  r = heaviside(ctx(), any(matrix({{1, 2}, {3, 4}})));
  EXPECT_EQ(key_of(r), "XfnMustBeScalarOrVector");
  EXPECT_EQ(argno_of(r), 1);
  r = heaviside(ctx(), range(1, 2, 3));
  EXPECT_EQ(key_of(r), "illegal context");
  EXPECT_EQ(argno_of(r), 1);
}

TEST_F(FactorialTest, KroneckerDelta) {
  EXPECT_EQ(number_of(delta(ctx(), number(3), number(3))).rp, 1.0);
  // Both pass the integer test; the comparison itself is exact.
  EXPECT_EQ(number_of(delta(ctx(), number(3), number(3 + 1e-12))).rp, 0.0);
  EXPECT_EQ(number_of(delta(ctx(), number(-4), number(4))).rp, 0.0);
  EXPECT_EQ(real_column(delta(ctx(), any(column({1, 2, 3})), number(2))),
            (std::vector<double>{0, 1, 0}));
  EXPECT_EQ(real_column(delta(ctx(), number(2), any(column({1, 2})))),
            (std::vector<double>{0, 1}));
  EXPECT_EQ(real_column(delta(ctx(), any(column({1, 2})), any(column({1, 5})))),
            (std::vector<double>{1, 0}));
  struct Case {
    Anyval* result;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {delta(ctx(), number(2.5), number(2)), "must be integer", 1},
      {delta(ctx(), number(2), number(2.5)), "must be integer", 2},
      {delta(ctx(), number(2), number(2, 1)), "must be integer", 2},
      {delta(ctx(), number(1e16), number(1e16)), "must be integer", 1},
      {delta(ctx(), any(column({1, 2})), any(column({1, 2, 3}))), "array size mismatch", 0},
      {delta(ctx(), any(matrix({{1, 2}})), number(1)), "XfnMustBeScalarOrVector", 1},
      {delta(ctx(), function(), number(1)), "illegal context", 1},
      {delta(ctx(), number(1), lambda()), "illegal context", 2},
      {delta(ctx(), number(1), text("x")), "XfnMustBeScalarOrVector", 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key_of(c.result), c.key);
    if (c.result->type == Err) {
      EXPECT_EQ(argno_of(c.result), c.argno) << c.key;
    }
  }
}

TEST_F(FactorialTest, PermutationSymbol) {
  struct Case {
    double i, j, k, origin;
    double value;
  };
  const Case values[] = {
      {0, 1, 2, 0, 1},  {1, 2, 0, 0, 1},  {2, 0, 1, 0, 1},  {1, 0, 2, 0, -1},
      {0, 2, 1, 0, -1}, {2, 1, 0, 0, -1}, {0, 0, 1, 0, 0},  {2, 2, 2, 0, 0},
      {1, 2, 3, 1, 1},  {2, 1, 3, 1, -1}, {1, 1, 3, 1, 0},  {-5, -4, -3, -5, 1},
  };
  for (const Case& c : values) {
    Anyval* r = permutation_symbol(ctx(), number(c.i), number(c.j), number(c.k), number(c.origin));
    EXPECT_EQ(number_of(r).rp, c.value) << c.i << c.j << c.k << " origin " << c.origin;
  }
  struct Error {
    Anyval* result;
    const char* key;
    int argno;
  };
  const Error errors[] = {
      {permutation_symbol(ctx(), number(0), number(1), number(3), number(0)), "domain error", 3},
      {permutation_symbol(ctx(), number(0), number(1), number(2), number(1)), "domain error", 1},
      {permutation_symbol(ctx(), number(0.5), number(1), number(2), number(0)),
       "must be integer", 1},
      {permutation_symbol(ctx(), number(0), number(1, 1), number(2), number(0)),
       "must be integer", 2},
      // Functions are looked for first, then values that are not numbers.
      {permutation_symbol(ctx(), text("x"), number(1), lambda(), number(0)), "illegal context", 3},
      {permutation_symbol(ctx(), number(0), any(column({1})), text("x"), number(0)),
       "non-scalar value", 2},
      // An origin far outside the int range: no index can reach it.
      {permutation_symbol(ctx(), number(0), number(1), number(2), number(-1e10)),
       "domain error", 1},
      {permutation_symbol(ctx(), number(2147483647), number(1), number(2), number(-2147483649.0)),
       "domain error", 1},
      {permutation_symbol(ctx(), number(0), number(1), number(2), text("x")),
       "non-scalar value", 4},
  };
  for (const Error& e : errors) {
    EXPECT_EQ(key_of(e.result), e.key);
    if (e.result->type == Err) {
      EXPECT_EQ(argno_of(e.result), e.argno) << e.key;
    }
  }
}

TEST_F(FactorialTest, MixedNumbers) {
  EXPECT_EQ(number_of(mixednum_op(ctx(), number(2), number(1), number(4))).rp, 2.25);
  EXPECT_EQ(number_of(mixednum_op(ctx(), number(-2), number(1), number(4))).rp, -2.25);
  EXPECT_EQ(number_of(mixednum_op(ctx(), number(0), number(1), number(3))).rp, 1.0 / 3);
  EXPECT_EQ(number_of(mixednum_op(ctx(), number(2), number(1), number(3))).rp, 7.0 / 3);
  const int a = ErrorNode(1, 1);
  const int numerator = ErrorNode(2, 2, 1);
  const int denominator = ErrorNode(2, 2, 2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(numerator, 6);
  EXPECT_EQ(denominator, 10);
  struct Error {
    Anyval* result;
    const char* key;
    int path;
  };
  const Error errors[] = {
      {mixednum_op(ctx(), number(2), number(-1), number(4)), "must be nonnegative", numerator},
      {mixednum_op(ctx(), number(2), number(1), number(-4)), "must be nonnegative", denominator},
      {mixednum_op(ctx(), number(2.5), number(1), number(4)), "must be integer", a},
      {mixednum_op(ctx(), number(2), number(1.5), number(4)), "must be integer", numerator},
      {mixednum_op(ctx(), number(2), number(1), number(4, 1)), "must be real", denominator},
      {mixednum_op(ctx(), text("x"), number(1), number(4)), "must be real", a},
      {mixednum_op(ctx(), number(2), any(column({1})), number(4)), "must be real", numerator},
      // Reality before wholeness, each in the order a, b, c.
      {mixednum_op(ctx(), number(2.5), number(1, 1), number(4)), "must be real", numerator},
      {mixednum_op(ctx(), number(2), number(1), number(0)), "singularity", 0},
      {mixednum_op(ctx(), number(2), number(0), number(0)), "floating point error", 0},
  };
  for (const Error& e : errors) {
    EXPECT_EQ(key_of(e.result), e.key);
    if (e.result->type == Err) {
      EXPECT_EQ(argno_of(e.result), e.path) << e.key;
    }
  }
}

}  // namespace
