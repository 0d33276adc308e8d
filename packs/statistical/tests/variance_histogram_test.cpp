// Var, Stdev, cvar and corr; hist and histogram.
#include <cmath>

#include "statistical_fixture.h"
#include "testsupport/value_makers.h"
#include "values/embedded.h"
#include "values/records.h"

namespace stat_test {
namespace {

class Spread : public StatTest {
 protected:
  Anyval* value(aMatrix* m) { return ts::testing::value(m); }
  // An array whose element (0, 0) holds a nested array (or a string when text is given).
  Anyval* nested(const char* text = nullptr) {
    aMatrix* outer = mat(2, 1, {0, 1});
    const sAnyval* inner = text ? reinterpret_cast<const sAnyval*>(ts::testing::str(gc(), text))
                                : reinterpret_cast<const sAnyval*>(mat(1, 1, {1}));
    outer->data.rvp[0] = make_embedded(inner);
    outer->_flags |= MATRIX_HAS_EMBEDDED;
    return value(outer);
  }
};

TEST_F(Spread, SampleVarianceAndDeviationPoolTheirArguments) {
  Anyval* v = call("Var", {num(1), column({2, 3}), num(4)});
  EXPECT_DOUBLE_EQ(real_of(v), 1.6666666666666667);
  EXPECT_DOUBLE_EQ(real_of(call("Stdev", {num(1), num(2), num(3), num(4)})), std::sqrt(1.6666666666666667));
  EXPECT_EQ(real_of(call("Var", {num(5)})), 0);
  EXPECT_EQ(real_of(call("Stdev", {num(5)})), 0);
  // Differences below 2^-51 (relative above 1, absolute below 1) count as none.
  EXPECT_EQ(real_of(call("Var", {num(1000), num(1000 * (1 + 1e-16))})), 0);
  EXPECT_EQ(real_of(call("Var", {num(0.5), num(0.5 + 1e-16)})), 0);
  EXPECT_GT(real_of(call("Var", {num(0.5), num(0.5 + 1e-15)})), 0);
  // Complex data: the variance of the modulus of the deviations.
  Anyval* c = call("Var", {num(0, 1), num(0, -1)});
  EXPECT_DOUBLE_EQ(real_of(c), 2);
  EXPECT_EQ(imag_of(c), 0);
  // Against numpy.var(ddof=1) of [1+2j, 3-1j, -2+0.5j, 4, 0.25j]: sum |v - m|^2 / 4.
  const std::vector<double> re{1, 3, -2, 4, 0}, im{2, -1, 0.5, 0, 0.25};
  double mr = 0, mi = 0, s = 0;
  for (int i = 0; i < 5; ++i) mr += re[i] / 5, mi += im[i] / 5;
  for (int i = 0; i < 5; ++i) s += std::pow(re[i] - mr, 2) + std::pow(im[i] - mi, 2);
  EXPECT_NEAR(real_of(call("Var", {column(re, im)})), s / 4, 1e-15 * s);
}

// A NaN anywhere is an invalid operand, as in var: one NaN used to answer 0 like one number,
// and a NaN beside numbers failed the significance test and answered 0 as well.
TEST_F(Spread, NaNElementsAreInvalidOperands) {
  const double nan = std::nan("");
  for (const char* name : {"Var", "Stdev"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(error_of(call(name, {num(nan)})).key, "floating point error");
    EXPECT_EQ(error_of(call(name, {num(1), num(nan)})).key, "floating point error");
    EXPECT_EQ(error_of(call(name, {column({1, nan, 3})})).key, "floating point error");
    EXPECT_EQ(error_of(call(name, {num(2, nan)})).key, "floating point error");
  }
}

TEST_F(Spread, CovarianceAndCorrelation) {
  Anyval* x = column({1, 2, 3});
  EXPECT_DOUBLE_EQ(real_of(call("cvar", {x, x})), 0.6666666666666666);
  EXPECT_DOUBLE_EQ(real_of(call("corr", {x, x})), 1);
  EXPECT_DOUBLE_EQ(real_of(call("corr", {x, column({3, 2, 1})})), -1);
  // Complex data: the mean of dx times the conjugate of dy.
  Anyval* a = column({1, 2, 0}, {1, 0, -1});
  Anyval* b = column({0, 1, 3}, {2, 0, 1});
  const double ar[] = {1, 2, 0}, ai[] = {1, 0, -1}, br[] = {0, 1, 3}, bi[] = {2, 0, 1};
  double pr = 0, pi = 0;
  for (int i = 0; i < 3; ++i) {
    const double dxr = ar[i] - 1, dxi = ai[i] - 0, dyr = br[i] - 4.0 / 3, dyi = bi[i] - 1;
    pr += dxr * dyr + dxi * dyi;
    pi += dxi * dyr - dxr * dyi;
  }
  Anyval* cv = call("cvar", {a, b});
  EXPECT_NEAR(real_of(cv), pr / 3, 1e-15);
  EXPECT_NEAR(imag_of(cv), pi / 3, 1e-15);
  // A 2 x 2 shape is read element by element.
  EXPECT_DOUBLE_EQ(real_of(call("cvar", {value(mat(2, 2, {1, 2, 3, 4})), value(mat(2, 2, {1, 2, 3, 4}))})), 1.25);
}

TEST_F(Spread, ArgumentErrors) {
  Anyval* x = column({1, 2, 3});
  struct Case {
    Anyval* result;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {call("Var", {ts::testing::str(gc(), "a")}), "XfnMustBeScalarOrArray", 1},
      {call("Var", {num(1), nested()}), "may not be nested", 2},
      {call("corr", {column({2, 2, 2}), x}), "overflow", 1},
      {call("corr", {x, value(mat(1, 3, {1, 2, 3}))}), "array size mismatch", 0},
      {call("cvar", {x, value(mat(1, 3, {1, 2, 3}))}), "array size mismatch", 0},
      {call("cvar", {num(1), x}), "must be array", 1},
      {call("corr", {x, num(1)}), "must be array", 2},
      {call("corr", {column({1, 2}), nested("s")}), "cannot contain string", 2},
      {call("corr", {nested(), column({1, 2})}), "may not be nested", 1},
      {call("cvar", {column({1, 2}), nested()}), "may not be nested", 2},
  };
  for (const Case& c : cases) {
    const ErrorInfo e = error_of(c.result);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno) << c.key;
  }
}

TEST_F(Spread, AnInterruptionStopsTheVariance) {
  std::vector<double> big(100000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<double>(i % 7);
  Anyval* v = column(big);
  engine.stop_after = 5000;
  EXPECT_EQ(error_of(call("Var", {v})).key, "interrupted");
  engine.stop_after = 150000;  // during the second pass
  EXPECT_EQ(error_of(call("Stdev", {v})).key, "interrupted");
  engine.stop_after = 5000;
  EXPECT_EQ(error_of(call("corr", {v, v})).key, "interrupted");
}

class Histograms : public Spread {
 protected:
  std::vector<double> counts(Anyval* bins, const std::vector<double>& data) {
    return elements(call("hist", {bins, column(data)}));
  }
};

TEST_F(Histograms, EqualBinsSpanTheData) {
  EXPECT_EQ(counts(num(2), {0, 1, 2, 3}), (std::vector<double>{2, 2}));
  EXPECT_EQ(elements(call("histogram", {num(2), column({0, 1, 2, 3})})),
            (std::vector<double>{1, 3, 2, 2}));
  EXPECT_EQ(counts(num(3), {0.5, 2.5}), (std::vector<double>{1, 0, 1}));
  EXPECT_EQ(counts(num(2), {5, 5}), (std::vector<double>{2, 0}));
  // Non-whole data: L = floor(min), U = ceil(max), as numpy.histogram(range=(L, U)).
  EXPECT_EQ(counts(num(4), {0.2, 1.1, 1.9, 2.5, 3.7, 3.99}), (std::vector<double>{1, 2, 1, 2}));
  // A whole maximum is counted in the last bin (U = max + 1).
  EXPECT_EQ(counts(num(5), {0, 1, 2, 3, 4, 4}), (std::vector<double>{1, 1, 1, 1, 2}));
}

TEST_F(Histograms, EdgesMakeHalfOpenBins) {
  EXPECT_EQ(counts(column({0, 1, 2}), {0, 0.5, 1, 2, -1}), (std::vector<double>{2, 1}));
  EXPECT_EQ(elements(call("histogram", {column({0, 1, 3}), column({0, 0.5, 1, 2, 2.9})})),
            (std::vector<double>{0.5, 2, 2, 3}));
  // Many edges: the search finds every bin.
  std::vector<double> edges, data;
  for (int i = 0; i <= 40; ++i) edges.push_back(i * i);
  for (int i = 0; i < 1600; ++i) data.push_back(i + 0.5);
  const std::vector<double> c = counts(column(edges), data);
  ASSERT_EQ(c.size(), 40u);
  for (int k = 0; k < 40; ++k) EXPECT_EQ(c[k], 2 * k + 1) << k;
}

TEST_F(Histograms, ArgumentErrors) {
  Anyval* d = column({0, 1, 2});
  struct Case {
    Anyval* result;
    const char* key;
    int argno;
  };
  const Case cases[] = {
      {call("hist", {column({0, 0, 1}), d}), "must be increasing", 1},
      {call("hist", {column({3}), d}), "first vector must be longer than 1", 1},
      {call("hist", {num(0), d}), "must be positive integer", 1},
      {call("hist", {num(2.5), d}), "must be integer", 1},
      {call("hist", {num(3e9), d}), "integer too large", 1},
      {call("hist", {num(-3e9), d}), "integer too small", 1},
      {call("hist", {num(2, 1), d}), "must be real", 1},
      {call("hist", {value(mat(1, 2, {0, 1})), d}), "XfnMustBeScalarOrVector", 1},
      {call("hist", {num(2), num(1)}), "must be array", 2},
      {call("hist", {num(2), column({1, 2}, {0, 1})}), "must be real", 2},
      {call("histogram", {column({0, 1}), column({1, 2}, {0, 1})}), "must be real", 2},
      {call("hist", {num(2), nested()}), "may not be nested", 2},
      {call("hist", {num(2), column({1, 2}, {0, 0})}), "(not an error)", 0},
      // More bins than a matrix can hold: refused before anything is counted.
      {call("hist", {num(2e9), d}), "size too large", 0},
  };
  for (const Case& c : cases) {
    const ErrorInfo e = error_of(c.result);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.argno, c.argno) << c.key;
  }
}

}  // namespace
}  // namespace stat_test
