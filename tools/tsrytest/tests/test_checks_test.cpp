// The comparisons of a test case over engine values made in the test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "testsupport/collector_test.h"
#include "tsrytest/test_case.h"
#include "values/embedded.h"

namespace {

using tsrytest::docTestCase;

class TestChecks : public ts::testing::CollectorTest {
 protected:
  docTestCase fresh(double precision, int number = 7) {
    docTestCase t;
    t.number = number;
    t.precision = precision;
    return t;
  }
  const sComplex* z(double re, double im = 0) { return number(re, im); }
  const sAnyval* text(const char* s) { return reinterpret_cast<const sAnyval*>(aString::mk(gc_, s)); }
  const sAnyval* unit(std::initializer_list<std::pair<int, double>> powers) {
    UnitPowers p{};
    for (auto [i, v] : powers) p.dims[i] = v;
    return reinterpret_cast<const sAnyval*>(aUnit::mk(gc_, p));
  }
};

TEST(TestNumbers, RelativeErrorAndPrinting) {
  EXPECT_NEAR(tsrytest::test_relative_error(1, 0, 1.0000001, 0), 1e-7, 1e-15);
  EXPECT_DOUBLE_EQ(tsrytest::test_relative_error(0, 0, 1e-16, 0), 1e-16);  // absolute at 0
  EXPECT_NEAR(tsrytest::test_relative_error(3, 4, 3, 4.1), 0.02, 1e-12);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isinf(tsrytest::test_relative_error(inf, 0, 1, 0)));
  EXPECT_TRUE(std::isnan(tsrytest::test_relative_error(1, 0, nan, 0)));
  EXPECT_EQ(tsrytest::format_test_number(1.5, 0), "1.500000000000000");
  EXPECT_EQ(tsrytest::format_test_number(3, -4), "3.000000000000000 + -4.000000000000000i");
  EXPECT_EQ(tsrytest::format_test_number(0, 2), "2.000000000000000i");
}

TEST_F(TestChecks, Scalars) {
  struct Case {
    double ar, ai, tr, ti, precision;
    const char* log;  // "" when equal
  };
  const Case cases[] = {
      {1, 0, 1.0000001, 0, 1e-6, ""},
      {0, 0, 1e-16, 0, 1e-15, ""},
      // The relative error is 1, but both print as zero with fifteen decimals.
      {1e-20, 0, 2e-20, 0, 1e-15, ""},
      {3, 4, 3, 4.1, 1e-3,
       "ERROR: Test case 7, scalars not equal.\n"
       "ERROR:\t\tAnswer Scalar == 3.000000000000000 + 4.000000000000000i, Test Scalar == 3.000000000000000 + "
       "4.100000000000000i.\n"
       "ERROR:\t\tRelative Error == 0.020000000000000, Precision == 0.001000000000000.\n"},
      {1, 0, std::numeric_limits<double>::infinity(), 0, 1e-3,
       "ERROR: Test case 7, equation test results in overflow.\n"},
  };
  for (const Case& c : cases) {
    docTestCase t = fresh(c.precision);
    EXPECT_EQ(t.check_scalars(reinterpret_cast<const sAnyval*>(z(c.ar, c.ai)),
                              reinterpret_cast<const sAnyval*>(z(c.tr, c.ti))),
              *c.log == '\0' ? 1 : 0)
        << c.ar << " vs " << c.tr;
    EXPECT_EQ(t.error_log, c.log);
  }
}

TEST_F(TestChecks, RegionTypesComeFirst) {
  const sAnyval* one = reinterpret_cast<const sAnyval*>(z(1));
  struct Case {
    const sAnyval *answer, *test;
    const char* log;
  };
  const Case cases[] = {
      {nullptr, one, "ERROR: Test case 7, required answer equation region is missing.\n"},
      {one, nullptr, "ERROR: Test case 7, required test equation region is missing.\n"},
      {one, text("1"), "ERROR: Test case 7, region type mismatch.\n"},
  };
  for (const Case& c : cases) {
    docTestCase t = fresh(1e-3);
    EXPECT_EQ(t.check_scalars(c.answer, c.test), 0);
    EXPECT_EQ(t.error_log, c.log);
  }
  docTestCase t = fresh(1e-3);
  EXPECT_EQ(t.check_arrays(one, one), 0);
  EXPECT_EQ(t.error_log, "ERROR: Test case 7, required answer region is not an array.\n");
  t = fresh(1e-3);
  EXPECT_EQ(t.check_strings(one, one), 0);
  EXPECT_EQ(t.error_log, "ERROR: Test case 7, required answer region is not a string.\n");
}

TEST_F(TestChecks, ArraysShapesElementsAndNesting) {
  docTestCase t = fresh(1e-6);
  EXPECT_EQ(t.compare_arrays(matrix(2, 3, {1, 2, 3, 4, 5, 6}), matrix(3, 2, {1, 2, 3, 4, 5, 6}), 0), 0);
  EXPECT_EQ(t.error_log,
            "ERROR: Test case 7, number of rows in matrices not equal.\n"
            "ERROR:\t\tAnswer Number Rows == 2, Test Number Rows == 3.\n");

  t = fresh(1e-6);
  EXPECT_EQ(t.compare_arrays(matrix(2, 2, {1, 2, 3, 4}), matrix(2, 2, {1, 2, 3, 4.5}), 0), 0);
  EXPECT_EQ(t.error_log.substr(0, t.error_log.find('\n') + 1),
            "ERROR: Test case 7, scalars not equal at row 1 and col 1.\n");

  // Imaginary planes count; an absent plane reads as 0.
  t = fresh(1e-6);
  EXPECT_EQ(t.compare_arrays(matrix(1, 2, {1, 2}, {0, 0}), matrix(1, 2, {1, 2}), 0), 1);
  EXPECT_EQ(t.compare_arrays(matrix(1, 2, {1, 2}, {0, 1}), matrix(1, 2, {1, 2}), 0), 0);

  // Nested values: a string against a number, a matrix against a string, and a nested string
  // that differs (its lines carry the recursion level).
  aMatrix* inner = matrix(1, 1, {5});
  const auto nested = [&](const void* v) {
    aMatrix* m = matrix(1, 2, {1, 0});
    m->data.rvp[1] = make_embedded(static_cast<const sAnyval*>(v));
    return m;
  };
  t = fresh(1e-6);
  EXPECT_EQ(t.compare_arrays(nested(text("a")), matrix(1, 2, {1, 0}), 0), 0);
  EXPECT_EQ(t.error_log, "ERROR: Test case 7, Answer array has nested info at row 0 and col 1, and Test array does not.\n");
  t = fresh(1e-6);
  EXPECT_EQ(t.compare_arrays(nested(inner), nested(text("a")), 0), 0);
  EXPECT_EQ(t.error_log,
            "ERROR: Test case 7, Answer array has nested array at row 0 and col 1, and Test array has nested string.\n");
  t = fresh(1e-6);
  EXPECT_EQ(t.compare_arrays(nested(text("a")), nested(text("b")), 0), 0);
  EXPECT_EQ(t.error_log,
            "ERROR: Test case 7, strings not equal.\n"
            "ERROR:\t\tAnswer String == \"a\", Test String == \"b\".\n"
            "ERROR:\t\t[Recursion Level 1].\n");
  t = fresh(1e-6);
  EXPECT_EQ(t.compare_arrays(nested(inner),
                             nested(matrix(1, 1, {5})), 0),
            1);
  EXPECT_EQ(t.compare_arrays(nested(inner), nested(z(5)), 0), 0);
  EXPECT_NE(t.error_log.find("Test array has nested info at row 0 and col 1that is neither"), std::string::npos)
      << t.error_log;
}

TEST_F(TestChecks, StringsErrorsAndUnits) {
  docTestCase t = fresh(0);
  EXPECT_EQ(t.check_strings(text("Abc"), text("abc")), 0);  // letter case counts in strings
  EXPECT_EQ(t.error_log,
            "ERROR: Test case 7, strings not equal.\n"
            "ERROR:\t\tAnswer String == \"Abc\", Test String == \"abc\".\n");

  t = fresh(0);
  t.expected_error = "Incompatible Units";
  EXPECT_EQ(t.check_error("incompatible units"), 1);  // ... but not in error messages
  EXPECT_EQ(t.check_error(nullptr), 0);
  EXPECT_EQ(t.check_error("must be real"), 0);
  EXPECT_EQ(t.error_log,
            "ERROR: Test case 7, missing error.\n"
            "ERROR: Test case 7, incorrect error message.\n"
            "ERROR:\t\tDesired error == \"Incompatible Units\", Test error == \"must be real\".\n");

  const sAnyval* metre = unit({{1, 1}});
  struct Case {
    const sAnyval *answer, *test;
    const char* log;
  };
  const Case cases[] = {
      {nullptr, nullptr, ""},
      {metre, unit({{1, 1}}), ""},
      {metre, unit({{1, 2}}), "ERROR: Test case 7, units do not match.\n"},
      {nullptr, metre, "ERROR: Test case 7, answer region unit missing.\n"},
      {metre, nullptr, "ERROR: Test case 7, test region unit missing.\n"},
      {text("m"), metre, "ERROR: Test case 7, answer region unit missing.\n"},
      {metre, text("m"), "ERROR: Test case 7, test region unit missing.\n"},
  };
  for (const Case& c : cases) {
    t = fresh(0);
    EXPECT_EQ(t.check_units(c.answer, c.test), *c.log == '\0' ? 1 : 0);
    EXPECT_EQ(t.error_log, c.log);
  }
}

TEST(TestCaseEvaluate, RulesBeforeTheComparison) {
  docTestCase t;
  t.number = 4;
  EXPECT_EQ(t.evaluate(), 0);
  EXPECT_EQ(t.error_log, "ERROR: Test case 4, is of unknown type.\n");

  t = docTestCase{};
  t.number = 4;
  t.kind = tsrytest::TK_SCALAR;
  t.calculation_disabled = true;
  t.multiple_test_regions = true;
  EXPECT_EQ(t.evaluate(), 0);
  EXPECT_EQ(t.error_log, "WARNING: Test case 4, calculation disabled.\n");

  t = docTestCase{};
  t.number = 4;
  t.kind = tsrytest::TK_SCALAR;
  t.multiple_test_regions = true;
  EXPECT_EQ(t.evaluate(), 0);
  EXPECT_EQ(t.error_log, "ERROR: Test case 4, has multiple test regions.\n");

  t = docTestCase{};
  t.performance = true;
  t.multiple_test_regions = true;
  EXPECT_EQ(t.evaluate(), 1);  // performance only
  EXPECT_TRUE(t.error_log.empty());

  t = docTestCase{};
  t.number = 4;
  t.kind = tsrytest::TK_ERROR;
  EXPECT_EQ(t.evaluate(), 0);
  EXPECT_EQ(t.error_log, "ERROR: Test case 4, required test equation region is missing.\n");
}

}  // namespace
