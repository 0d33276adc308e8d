// Means, kurtosis, skewness, mode, the standard error of a regression and the trimmed mean.
#include "xfn/statistics.h"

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

constexpr double EPS = std::numeric_limits<double>::epsilon();
// Sums over a handful of values: a few rounding steps each.
constexpr double SMALL_SUM_TOL = 16 * EPS;

scalar_val number_of(const Anyval* v) {
  if (v == nullptr || v->type != Num) return {NAN, NAN};
  return reinterpret_cast<const sComplex*>(v)->data;
}

using Entry = Anyval* (*)(XfnCallContext*, int32_t, Anyval**);

class Statistics : public xfn_test::ValueTest {
 protected:
  Anyval* call(Entry entry, ts::gc_vector<Anyval*> args) {
    return entry(ctx(), static_cast<int32_t>(args.size()), args.data());
  }
  ts::gc_vector<Anyval*> numbers(std::initializer_list<double> xs) {
    ts::gc_vector<Anyval*> out;
    for (double x : xs) out.push_back(number(x));
    return out;
  }
  // Relative closeness that a NaN fails.
  static void expect_close(double got, double want, double rel = SMALL_SUM_TOL) {
    EXPECT_NEAR(got, want, rel * std::max(1.0, std::fabs(want)));
  }
  static void expect_error(const Anyval* r, const char* key, int argno) {
    EXPECT_EQ(key_of(r), key);
    if (r->type == Err) {
      EXPECT_EQ(argno_of(r), argno);
    }
  }
  aMatrix* nested_column() {
    aMatrix* m = column({1, 0, 3});
    embed(m, 1, 0, any(column({2})));
    return m;
  }
};

TEST_F(Statistics, GeometricAndHarmonicMeans) {
  expect_close(number_of(call(gmean, numbers({1, 4}))).rp, 2);
  expect_close(number_of(call(hmean, numbers({1, 4}))).rp, 1.6);
  expect_close(number_of(call(gmean, {any(column({2, 8})), number(4)})).rp, 4);
  expect_close(number_of(call(hmean, {any(matrix({{3, 6}, {2, 1}}))})).rp,
               4 / (1 + 0.5 + 1.0 / 3 + 1.0 / 6));
  EXPECT_EQ(number_of(call(gmean, numbers({1, 4}))).ip, 0.0);

  struct Case {
    const char* what;
    Entry entry;
    ts::gc_vector<Anyval*> args;
    const char* key;
    int argno;
  };
  const ts::gc_vector<Case> cases = {
      {"gmean(1, -4)", gmean, numbers({1, -4}), "must be positive", 2},
      {"hmean(0)", hmean, numbers({0}), "must be positive", 1},
      {"gmean(1 + i)", gmean, {number(1, 1)}, "must be real", 1},
      {"hmean(2, complex array)", hmean, {number(2), any(matrix({{1}}, {{0}}))}, "must be real", 2},
      {"gmean(2, \"x\")", gmean, {number(2), text("x")}, "XfnMustBeScalarOrArray", 2},
      {"hmean(nested)", hmean, {any(nested_column())}, "may not be nested", 1},
      {"gmean(NaN)", gmean, numbers({NAN}), "must be positive", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_error(call(c.entry, c.args), c.key, c.argno);
  }
}

TEST_F(Statistics, Kurtosis) {
  expect_close(number_of(call(kurt, numbers({1, 2, 3, 4}))).rp, -1.2);
  expect_close(number_of(call(kurt, {any(column({1, 2})), number(3), number(4)})).rp, -1.2);
  expect_error(call(kurt, numbers({1, 2, 3})), "not enough sample points", 0);
  expect_error(call(kurt, {number(1), any(nested_column())}), "may not be nested", 2);
  expect_error(call(kurt, {number(1), any(aRange::mk(gc(), number(1), number(2), number(3)))}),
               "XfnMustBeScalarOrArray", 2);

  // Complex data (1 + i) x: every deviation is (1 + i) d, its fourth power -4 d^4 and its
  // squared magnitude 2 d^2, so S4 / s^4 changes sign: -(12.3) - 13.5.
  const scalar_val z =
      number_of(call(kurt, {number(1, 1), number(2, 2), number(3, 3), number(4, 4)}));
  expect_close(z.rp, -25.8);
  EXPECT_NEAR(z.ip, 0, SMALL_SUM_TOL);

  // Equal values have no spread: 0 / 0.
  std::feclearexcept(FE_ALL_EXCEPT);
  expect_error(call(kurt, numbers({2, 2, 2, 2})), "floating point error", 0);
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
}

TEST_F(Statistics, Skewness) {
  expect_error(call(skew, numbers({1, 2})), "not enough sample points", 0);
  const scalar_val even = number_of(call(skew, numbers({1, 2, 3})));
  EXPECT_NEAR(even.rp, 0, SMALL_SUM_TOL);
  EXPECT_EQ(even.ip, 0.0);

  // (1, 2, 10): deviations -10/3, -7/3, 17/3.
  const double s3 = std::pow(73.0 / 3, 1.5);
  const double expected = 3.0 / 2 * (3570.0 / 27) / s3;
  const scalar_val lopsided = number_of(call(skew, numbers({1, 2, 10})));
  expect_close(lopsided.rp, expected);
  EXPECT_GT(lopsided.rp, 0);

  // Scaling does not change skewness; a mean past 1e102 takes the standardised path.
  expect_close(number_of(call(skew, numbers({1e200, 2e200, 10e200}))).rp, expected, 64 * EPS);
  // i x: deviations i d, cubes -i d^3.
  const scalar_val turned = number_of(call(skew, {number(0, 1), number(0, 2), number(0, 10)}));
  EXPECT_NEAR(turned.rp, 0, SMALL_SUM_TOL);
  expect_close(turned.ip, -expected);

  expect_error(call(skew, {number(1), text("a"), number(2)}), "XfnMustBeScalarOrArray", 2);
  expect_error(call(skew, {any(nested_column())}), "may not be nested", 1);
}

TEST_F(Statistics, Mode) {
  expect_close(number_of(call(mode, numbers({1, 2, 2, 3}))).rp, 2);
  expect_close(number_of(call(mode, {any(column({3, 1})), number(3)})).rp, 3);
  expect_close(number_of(call(mode, {any(matrix({{5}}))})).rp, 5);
  // Neighbours one epsilon apart are one run; its last element is the result.
  const double next = std::nextafter(1.0, 2.0);
  EXPECT_EQ(number_of(call(mode, numbers({5, next, 1}))).rp, next);
  const scalar_val c = number_of(call(mode, {number(1, 1), number(2), number(1, 1)}));
  EXPECT_EQ(c.rp, 1.0);
  EXPECT_EQ(c.ip, 1.0);

  Anyval* five = number(5);
  EXPECT_EQ(call(mode, {five}), five);

  expect_error(call(mode, numbers({1, 2, 3})), "no duplicates", 1);
  expect_error(call(mode, numbers({1, 1, 2, 2})), "multimodal", 1);
  expect_error(call(mode, {number(1), text("a")}), "XfnMustBeScalarOrArray", 2);
  expect_error(call(mode, {number(1), any(nested_column())}), "may not be nested", 2);
  expect_error(call(mode, {any(matrix({}))}), "empty matrix", 0);
}

TEST_F(Statistics, ModeSortsLargeSamples) {
  // A long reversed sample with one value three times: the sort must bring the run together.
  std::vector<double> xs;
  for (int k = 0; k < 1000; ++k) xs.push_back(1000 - k + 0.5);
  xs[10] = xs[500] = xs[900] = 42.5;
  std::vector<std::vector<double>> rows;
  for (double x : xs) rows.push_back({x});
  EXPECT_EQ(number_of(call(mode, {any(matrix(rows))})).rp, 42.5);
}

TEST_F(Statistics, StandardError) {
  EXPECT_EQ(number_of(steyx(ctx(), any(column({1, 2, 3})), any(column({2, 4, 6})))).rp, 0.0);
  expect_close(number_of(steyx(ctx(), any(column({1, 2, 3, 4})), any(column({2, 3, 5, 4})))).rp,
               std::sqrt(0.9));
  // A perfect fit that rounding takes a hair below 0 is still 0, not a fault.
  const scalar_val fit =
      number_of(steyx(ctx(), any(column({0.1, 0.2, 0.3, 0.7})), any(column({0.3, 0.6, 0.9, 2.1}))));
  EXPECT_GE(fit.rp, 0);
  EXPECT_LT(fit.rp, 1e-7);

  struct Case {
    const char* what;
    Anyval* x;
    Anyval* y;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {"x constant", any(column({1, 1, 1})), any(column({1, 2, 3})), "singularity", 0},
      {"two points", any(column({1, 2})), any(column({1, 2})), "not enough sample points", 1},
      {"lengths", any(column({1, 2, 3})), any(column({1, 2})), "array size mismatch", 2},
      {"x a row", any(matrix({{1, 2, 3}})), any(column({1, 2, 3})), "must be real vector", 1},
      {"x a number", number(1), any(column({1, 2, 3})), "must be real vector", 1},
      {"y complex", any(column({1, 2, 3})), any(matrix({{1}, {2}, {3}}, {{0}, {1}, {0}})),
       "must be real vector", 2},
      {"x nested", any(nested_column()), any(column({1, 2, 3})), "may not be nested", 1},
      {"y nested", any(column({1, 2, 3})), any(nested_column()), "may not be nested", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_error(steyx(ctx(), c.x, c.y), c.key, c.argno);
  }
  // An imaginary plane of zeros is real.
  EXPECT_EQ(
      number_of(steyx(ctx(), any(matrix({{1}, {2}, {3}}, {{0}, {0}, {0}})), any(column({2, 4, 6}))))
          .rp,
      0.0);
}

TEST_F(Statistics, TrimmedMean) {
  Anyval* ten = any(matrix({{10, 1, 7, 3, 9}, {2, 8, 4, 6, 100}}));  // mean 15, 1 .. 10 and 100
  expect_close(number_of(trimmean(ctx(), ten, number(0))).rp, 15);
  // 0.2 and 0.25 of ten values both drop the smallest and the largest.
  const double inner = (2 + 3 + 4 + 6 + 7 + 8 + 9 + 10) / 8.0;
  expect_close(number_of(trimmean(ctx(), ten, number(0.2))).rp, inner);
  expect_close(number_of(trimmean(ctx(), ten, number(0.25))).rp, inner);
  // All of four values: c = 2 is reduced to 1.
  expect_close(number_of(trimmean(ctx(), any(column({4, 1, 3, 100})), number(1))).rp, 3.5);
  expect_close(number_of(trimmean(ctx(), any(column({8})), number(1))).rp, 8);

  aMatrix* complex_element = matrix({{1, 2}}, {{0, 3}});
  struct Case {
    const char* what;
    Anyval* m;
    Anyval* f;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {"m a number", number(1), number(0.1), "must be array", 1},
      {"f a string", ten, text("0.1"), "must be real", 2},
      {"f complex", ten, number(0.1, 0.1), "must be real", 2},
      {"f negative", ten, number(-0.1), "must be positive", 2},
      {"f above 1", ten, number(1.5), "domain error", 2},
      {"f NaN", ten, number(NAN), "domain error", 2},
      {"empty", any(matrix({})), number(0.1), "empty matrix", 1},
      {"nested", any(nested_column()), number(0.1), "may not be nested", 1},
      {"complex element", any(complex_element), number(0.1), "must be real", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_error(trimmean(ctx(), c.m, c.f), c.key, c.argno);
  }
}

TEST_F(Statistics, RowsOfThePackTable) {
  const void* anchor = reinterpret_cast<const void*>(xfn_entry(&gmean));
  const struct {
    const char* name;
    ts::gc_vector<Anyval*> args;
    double want;
  } rows[] = {{"gmean", numbers({1, 4}), 2},
              {"hmean", numbers({1, 4}), 1.6},
              {"mode", numbers({4, 4, 1}), 4},
              {"kurt", numbers({1, 2, 3, 4}), -1.2},
              {"skew", numbers({1, 2, 3, 4}), 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const sXfnFuncInfo* row = xfn_test::pack_record(anchor, r.name, false);
    ASSERT_NE(row, nullptr);
    ts::gc_vector<Anyval*> args = r.args;
    const scalar_val z =
        number_of(xfn_invoke(*row, ctx(), static_cast<int32_t>(args.size()), args.data()));
    EXPECT_NEAR(z.rp, r.want, 4 * SMALL_SUM_TOL);
  }
  const sXfnFuncInfo* row = xfn_test::pack_record(anchor, "stderr", false);
  ASSERT_NE(row, nullptr);
  Anyval* xy[] = {any(column({1, 2, 3})), any(column({2, 4, 6}))};
  EXPECT_EQ(number_of(xfn_invoke(*row, ctx(), 2, xy)).rp, 0.0);
  row = xfn_test::pack_record(anchor, "-trimmean", false);
  ASSERT_NE(row, nullptr);
  Anyval* mf[] = {any(column({1, 2, 30})), number(1)};
  EXPECT_EQ(number_of(xfn_invoke(*row, ctx(), 2, mf)).rp, 2.0);
}

}  // namespace
