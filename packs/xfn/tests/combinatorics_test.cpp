// Binomial coefficients, gcd, lcm and the fold of array elements.
#include "xfn/combinatorics.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "value_fixture.h"
#include "xfn_records_lookup.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;
using xfn_test::thrown_key;

constexpr double EPS = std::numeric_limits<double>::epsilon();

// A number result's parts; NaN when the value is no number, so that a check fails.
scalar_val number_of(const Anyval* v) {
  if (v == nullptr || v->type != Num) return {NAN, NAN};
  return reinterpret_cast<const sComplex*>(v)->data;
}

class Combinatorics : public xfn_test::ValueTest {
 protected:
  // Expected result: a real number (key empty) or an error key with its argument number.
  struct Outcome {
    double value;
    const char* key;
    int argno;
  };

  void expect(Anyval* result, const Outcome& want) {
    if (want.key == nullptr) {
      ASSERT_EQ(result->type, Num) << key_of(result);
      const scalar_val z = number_of(result);
      EXPECT_NEAR(z.rp, want.value, 4 * EPS * std::fabs(want.value));
      EXPECT_EQ(z.ip, 0.0);
    } else {
      EXPECT_EQ(key_of(result), want.key);
      if (result->type == Err) {
        EXPECT_EQ(argno_of(result), want.argno);
      }
    }
  }

  Anyval* divisors(Anyval* (*entry)(XfnCallContext*, int32_t, Anyval**),
                   ts::gc_vector<Anyval*> args) {
    return entry(ctx(), static_cast<int32_t>(args.size()), args.data());
  }
};

TEST_F(Combinatorics, CombinOfNumbers) {
  struct Case {
    scalar_val n, k;
    Outcome want;
  };
  const Case cases[] = {
      {{5, 0}, {2, 0}, {10, nullptr, 0}},
      {{5, 0}, {5, 0}, {1, nullptr, 0}},
      {{5, 0}, {0, 0}, {1, nullptr, 0}},
      {{7, 0}, {1, 0}, {7, nullptr, 0}},
      {{7, 0}, {6, 0}, {7, nullptr, 0}},
      {{50, 0}, {25, 0}, {126410606437752.0, nullptr, 0}},
      // Past 2^53 the exact coefficient is rounded once.
      {{60, 0}, {30, 0}, {static_cast<double>(118264581564861424ULL), nullptr, 0}},
      {{5.00000000001, 0}, {2, 0}, {10, nullptr, 0}},
      {{2, 0}, {5, 0}, {0, "domain error", 0}},
      {{5.5, 0}, {2, 0}, {0, "must be integer", 1}},
      {{5, 0}, {2.5, 0}, {0, "must be integer", 2}},
      {{5, 1}, {2, 0}, {0, "must be integer", 1}},
      {{5, 0}, {2, -1}, {0, "must be integer", 2}},
      {{1e16, 0}, {2, 0}, {0, "significance lost", 0}},
      {{1e200, 0}, {2, 0}, {0, "overflow", 0}},
      {{5, 0}, {1e16, 0}, {0, "domain error", 0}},
      {{-1, 0}, {2, 0}, {0, "must be positive", 1}},
      {{5, 0}, {-1, 0}, {0, "must be positive", 2}},
      {{NAN, 0}, {2, 0}, {0, "must be integer", 1}},
      {{1030, 0}, {515, 0}, {0, "overflow", 0}},
      // Half of 9e15 steps would be needed without stopping at the first overflow.
      {{9e15, 0}, {4.5e15, 0}, {0, "overflow", 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n.rp) + " over " + std::to_string(c.k.rp));
    expect(combin(ctx(), number(c.n.rp, c.n.ip), number(c.k.rp, c.k.ip)), c.want);
  }
}

TEST_F(Combinatorics, CombinRefusesOtherKinds) {
  Anyval* r = combin(ctx(), text("5"), number(2));
  EXPECT_EQ(key_of(r), "non-scalar value");
  EXPECT_EQ(argno_of(r), 1);
  r = combin(ctx(), number(5), lambda());
  EXPECT_EQ(key_of(r), "illegal context");
  EXPECT_EQ(argno_of(r), 2);
  r = combin(ctx(), any(column({5, 6})), number(2));
  EXPECT_EQ(key_of(r), "non-scalar value");
  EXPECT_EQ(argno_of(r), 1);
}

TEST_F(Combinatorics, RealCombinForOtherPacks) {
  EXPECT_EQ(combin(10.0, 3.0), 120.0);
  EXPECT_EQ(combin(10.0, 7.0), 120.0);
  EXPECT_EQ(thrown_key([] { combin(2.0, 5.0); }), "domain error");
  EXPECT_EQ(thrown_key([] { combin(NAN, 1.0); }), "1.must be positive");
  EXPECT_EQ(thrown_key([] { combin(5.0, -1.0); }), "2.must be positive");
  EXPECT_EQ(thrown_key([] { combin(INFINITY, 2.0); }), "overflow");
}

TEST_F(Combinatorics, GcdAndLcm) {
  auto gcd_of = [&](ts::gc_vector<Anyval*> a) { return divisors(gcd, std::move(a)); };
  auto lcm_of = [&](ts::gc_vector<Anyval*> a) { return divisors(lcm, std::move(a)); };
  struct Case {
    const char* what;
    Anyval* result;
    Outcome want;
  };
  aMatrix* nested = column({4, 0});
  embed(nested, 1, 0, text("x"));
  const Case cases[] = {
      {"gcd(12, 18)", gcd_of({number(12), number(18)}), {6, nullptr, 0}},
      {"gcd(18, 12, 30)", gcd_of({number(18), number(12), number(30)}), {6, nullptr, 0}},
      {"gcd(0)", gcd_of({number(0)}), {0, "must be greater than zero", 1}},
      {"gcd(-3)", gcd_of({number(-3)}), {0, "must be greater than zero", 1}},
      {"gcd(2.5)", gcd_of({number(2.5)}), {0, "must be integer", 1}},
      {"gcd(3 + i)", gcd_of({number(3, 1)}), {0, "must be real", 1}},
      {"gcd(3e9 + 0.5)", gcd_of({number(3e9 + 0.5)}), {0, "must be integer", 1}},
      {"gcd(-3e9)", gcd_of({number(-3e9)}), {0, "must be greater than zero", 1}},
      {"gcd(4, 6, -8)", gcd_of({number(4), number(6), number(-8)}), {0, "must be positive", 2}},
      {"gcd(0, 6)", gcd_of({number(0), number(6)}), {0, "must be positive", 1}},
      {"gcd(12.5, 5)", gcd_of({number(12.5), number(5)}), {0, "must be integer", 1}},
      {"gcd(5, 2 + i)", gcd_of({number(5), number(2, 1)}), {0, "must be real", 2}},
      {"gcd(1, 77)", gcd_of({number(1), number(77)}), {1, nullptr, 0}},
      {"gcd(3e9, 6e9)", gcd_of({number(3e9), number(6e9)}), {3e9, nullptr, 0}},
      {"gcd([12; 18; 30])", gcd_of({any(column({12, 18, 30}))}), {6, nullptr, 0}},
      {"gcd([[12, 18], [24, 30]])", gcd_of({any(matrix({{12, 18}, {24, 30}}))}), {6, nullptr, 0}},
      {"gcd([12; 2.5])", gcd_of({any(column({12, 2.5}))}), {0, "must be integer", 2}},
      {"gcd([12; 18], 4)", gcd_of({any(column({12, 18})), number(4)}), {2, nullptr, 0}},
      {"gcd(4, [12; 18])", gcd_of({number(4), any(column({12, 18}))}), {2, nullptr, 0}},
      {"gcd(4, nested)", gcd_of({number(4), any(nested)}), {0, "may not be nested", 2}},
      {"gcd(nested)", gcd_of({any(nested)}), {0, "may not be nested", 0}},
      {"gcd(4, \"x\")", gcd_of({number(4), text("x")}), {0, "XfnMustBeScalarOrArray", 2}},
      {"gcd(4, f)", gcd_of({number(4), lambda()}), {0, "XfnMustBeScalarOrArray", 2}},
      {"gcd([-5])", gcd_of({any(column({-5}))}), {0, "must be greater than zero", 1}},
      {"gcd([7])", gcd_of({any(column({7}))}), {7, nullptr, 0}},
      {"gcd([1 + i])", gcd_of({any(matrix({{1}}, {{1}}))}), {0, "must be real", 1}},
      {"gcd(empty, 4)", gcd_of({any(matrix({})), number(4)}), {0, "empty matrix", 1}},
      {"lcm(4, 6)", lcm_of({number(4), number(6)}), {12, nullptr, 0}},
      {"lcm(3e9, 7)", lcm_of({number(3e9), number(7)}), {2.1e10, nullptr, 0}},
      {"lcm([2; 3], 4)", lcm_of({any(column({2, 3})), number(4)}), {12, nullptr, 0}},
      {"lcm(1e9, 1e9 + 1)", lcm_of({number(1e9), number(1e9 + 1)}), {0, "significance lost", 0}},
      {"lcm([1e9; 1e9 + 1])", lcm_of({any(column({1e9, 1e9 + 1}))}), {0, "significance lost", 0}},
      {"lcm([4; -6])", lcm_of({any(column({4, -6}))}), {0, "must be positive", 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect(c.result, c.want);
  }
  // A lone number argument is its own result.
  Anyval* seven = number(7);
  EXPECT_EQ(gcd_of({seven}), seven);
  Anyval* large = number(3e9);
  EXPECT_EQ(gcd_of({large}), large);
  EXPECT_EQ(lcm_of({seven}), seven);
  EXPECT_EQ(key_of(gcd_of({})), "too few arguments");
}

TEST_F(Combinatorics, ReduceFoldsColumnByColumn) {
  // A kernel that keeps the order: acc * 10 + element.
  auto digits = [](scalar_val& out, const scalar_val& acc, const scalar_val& x) {
    out = {acc.rp * 10 + x.rp, acc.ip * 10 + x.ip};
  };
  auto doubled = [](scalar_val& out, const scalar_val& x) { out = {2 * x.rp, 2 * x.ip}; };
  aMatrix* m = matrix({{1, 2}, {3, 4}}, {{0, 1}, {0, 0}});
  EXPECT_EQ(number_of(any(Reduce(ctx(), digits, m))).rp, 1324.0);
  EXPECT_EQ(number_of(any(Reduce(ctx(), digits, m))).ip, 10.0);  // element [0, 1] is 2 + i
  EXPECT_EQ(number_of(any(Reduce(ctx(), digits, m, doubled))).rp, 2648.0);
  EXPECT_EQ(number_of(any(gcd(ctx(), column({12, 18, 30})))).rp, 6.0);
  EXPECT_EQ(number_of(any(lcm(ctx(), column({4, 6, 10})))).rp, 60.0);

  aMatrix* nested = matrix({{1, 2}});
  embed(nested, 0, 1, any(column({1})));
  EXPECT_EQ(thrown_key([&] { Reduce(ctx(), digits, nested); }), "may not be nested");
  EXPECT_EQ(thrown_key([&] { Reduce(ctx(), digits, matrix({})); }), "empty matrix");
}

TEST_F(Combinatorics, KernelsNameTheirOperand) {
  scalar_val out{};
  EXPECT_EQ(thrown_key([&] { gcd_kernel(out, {4, 1}, {6, 0}); }), "1.must be real");
  EXPECT_EQ(thrown_key([&] { gcd_kernel(out, {4, 0}, {6.5, 0}); }), "2.must be integer");
  EXPECT_EQ(thrown_key([&] { lcm_kernel(out, {-4, 0}, {6, 0}); }), "1.must be positive");
  gcd_kernel(out, {12.00000000001, 0}, {18, 0});
  EXPECT_EQ(out.rp, 6.0);
}

TEST_F(Combinatorics, FaultsLeaveNoFlagsBehind) {
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(key_of(combin(ctx(), number(1030), number(515))), "overflow");
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
}

TEST_F(Combinatorics, RowsOfThePackTable) {
  const void* anchor = reinterpret_cast<const void*>(&gcd_kernel);
  const sXfnFuncInfo* row = xfn_test::pack_record(anchor, "combin", false);
  ASSERT_NE(row, nullptr);
  Anyval* args[] = {number(6), number(3)};
  EXPECT_EQ(number_of(xfn_invoke(*row, ctx(), 2, args)).rp, 20.0);
  for (const char* name : {"gcd", "lcm"}) {
    row = xfn_test::pack_record(anchor, name, false);
    ASSERT_NE(row, nullptr) << name;
    Anyval* pair[] = {number(4), number(6)};
    EXPECT_EQ(number_of(xfn_invoke(*row, ctx(), 2, pair)).rp, name[0] == 'g' ? 2.0 : 12.0);
  }
}

}  // namespace
