// Test dumps of worksheets built in the test and calculated by the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "test_sheet.h"
#include "tsrytest/test_case.h"
#include "tsrytest/test_dump.h"

namespace {

using tsrytest::testing::TestSheet;

std::vector<eqRegion*> equations(docDocument& doc) {
  std::vector<eqRegion*> out;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (eqRegion* eq = r->castToEq()) out.push_back(eq);
  return out;
}

TEST_F(TestSheet, PassingCasesWriteNothingAndAFailureItsLines) {
  const std::string log = dump({
      "text:.testcase=1", "text:.scalar", "text:.prec=1e-6", "(-EVAL 2)", "(-EVAL (-plus 1 1))",
      "text:.TESTCASE=12", "text:.Scalar", "text:.PREC 0.001", "(-EVAL 3)", "(-EVAL 3.5)",
      "text:.testcase", "text:.string", "(-EVAL \"abc\")", "(-EVAL \"abc\")",
  });
  EXPECT_EQ(log,
            "ERROR: Test case 12, scalars not equal.\n"
            "ERROR:\t\tAnswer Scalar == 3.000000000000000, Test Scalar == 3.500000000000000.\n"
            "ERROR:\t\tRelative Error == 0.166666666666667, Precision == 0.001000000000000.\n");
}

TEST_F(TestSheet, GlobalPrecisionAndTheWorksheetsOwn) {
  const std::vector<std::string> sheet = {"text:.testcase=5", "text:.scalar", "(-EVAL 1)", "(-EVAL 1.0000000001)"};
  // Without options the worksheet's displayed precision (a few places) lets the test pass.
  EXPECT_EQ(dump(sheet), "");
  clear_sheet();
  const std::string log = dump(sheet, "UseGlobalPrecision=12");
  EXPECT_NE(log.find("ERROR: Test case 5, scalars not equal.\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Precision == 0.000000000001000.\n"), std::string::npos) << log;
}

TEST_F(TestSheet, PrecisionWarningNamesTheWorksheet) {
  doc().settings().format.SetDisplayPrecision(1);
  EXPECT_EQ(dump({"(-EVAL 1)"}), "WARNING sheet.tsd has its document display precision set to 1 or 0.\n");
}

TEST_F(TestSheet, ArraysStringsAndUnitsFromTheEngine) {
  const std::string log = dump({
      "text:.testcase=1", "text:.array", "(-EVAL (-mkMatrix 2 3 1 2 3 4 5 6))", "(-EVAL (-mkMatrix 3 2 1 2 3 4 5 6))",
      "text:.testcase=2", "text:.string", "(-EVAL \"Abc\")", "(-EVAL \"abc\")",
      "text:.testcase=3", "text:.scalar", "(-EVAL (-mult 2 m))", "(-EVAL (-mult 200 cm))",
      "text:.testcase=4", "text:.scalar", "(-EVAL 2)", "(-EVAL (-mult 2 m))",
  });
  EXPECT_EQ(log,
            "ERROR: Test case 1, number of rows in matrices not equal.\n"
            "ERROR:\t\tAnswer Number Rows == 2, Test Number Rows == 3.\n"
            "ERROR: Test case 2, strings not equal.\n"
            "ERROR:\t\tAnswer String == \"Abc\", Test String == \"abc\".\n"
            // The engine answers a plain number with a unit of no dimension.
            "ERROR: Test case 4, units do not match.\n");
}

TEST_F(TestSheet, ErrorCasesCompareTheMessageKey) {
  const std::string log = dump({"text:.testcase=9", "text:.error=No Such Key", "(-EVAL (-plus (-mult 2 m) (-mult 3 s)))",
                                "text:.testcase=10", "text:.error=x", "(-EVAL 1)"});
  const std::string wrong = "ERROR: Test case 9, incorrect error message.\nERROR:\t\tDesired error == \"No Such Key\", Test error == \"";
  ASSERT_EQ(log.rfind(wrong, 0), 0u) << log;
  EXPECT_NE(log.find("ERROR: Test case 10, missing error.\n"), std::string::npos) << log;
  // The key the region shows, in other letter case, passes.
  const size_t from = wrong.size();
  std::string key = log.substr(from, log.find('"', from) - from);
  ASSERT_FALSE(key.empty());
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  clear_sheet();
  EXPECT_EQ(dump({"text:.testcase=9", "text:.error=" + key, "(-EVAL (-plus (-mult 2 m) (-mult 3 s)))"}), "");
}

TEST_F(TestSheet, DisabledRegionsWarnUnlessComputed) {
  const std::vector<std::string> sheet = {"text:.testcase=3", "text:.scalar", "(-EVAL 4)", "off:(-EVAL (-plus 2 2))"};
  EXPECT_EQ(dump(sheet), "WARNING: Test case 3, calculation disabled.\n");
  EXPECT_EQ(equations(doc()).back()->GetUnitedAnswer(), nullptr);  // not calculated
  clear_sheet();
  EXPECT_EQ(dump(sheet, "ComputeDisabledRegions"), "");
  EXPECT_EQ(equations(doc()).back()->get_inhibit(), 0);  // it stays enabled
}

TEST_F(TestSheet, PerformanceCasesTimeEachTestRegion) {
  const std::string log = dump({"text:.testcase=6", "text:.performance", "(-EVAL 1)", "(-EVAL 2)", "(-EVAL 3)"});
  std::string masked;
  for (size_t at = 0; at < log.size();) {
    const size_t end = log.find('\n', at);
    std::string line = log.substr(at, end - at);
    const size_t time = line.find("Time == ");
    if (time != std::string::npos) line = line.substr(0, time) + "Time == T";
    masked += line + "\n";
    at = end + 1;
  }
  EXPECT_EQ(masked,
            "PERFORMANCE: Test case 6, Test region 1, Time == T\n"
            "PERFORMANCE: Test case 6, Test region 2, Time == T\n"
            "PERFORMANCE: Test case 6, Test region 3, Time == T\n");
  EXPECT_NE(log.find(" milliseconds\n"), std::string::npos);
}

TEST_F(TestSheet, MasksLeaveOutTheirLines) {
  tsrytest::testing::add_lines(doc(), {"text:.testcase=1", "text:.performance", "text:.scalar", "(-EVAL 1)", "(-EVAL 2)"});
  const std::string both = tsrytest::dump_test(doc(), "", {}, "s.tsd");
  ASSERT_NE(both.find("PERFORMANCE: Test case 1, Test region 1"), std::string::npos) << both;
  ASSERT_NE(both.find("ERROR: Test case 1, scalars not equal."), std::string::npos) << both;
  // The timing line comes before the error lines.
  EXPECT_LT(both.find("PERFORMANCE"), both.find("ERROR"));
  const std::string timings = tsrytest::dump_test(doc(), "", {true, false}, "s.tsd");
  EXPECT_EQ(timings.find("ERROR"), std::string::npos);
  EXPECT_NE(timings.find("PERFORMANCE"), std::string::npos);
  EXPECT_EQ(tsrytest::dump_test(doc(), "", {false, true}, "s.tsd").find("PERFORMANCE"), std::string::npos);
}

TEST_F(TestSheet, WhatCountsAndWhereTheDumpEnds) {
  // An equation between ".testcase" and the kind marker is neither counted nor calculated.
  EXPECT_EQ(dump({"text:.testcase=1", "(-EVAL 99)", "text:.scalar", "(-EVAL 5)", "(-EVAL 5)"}), "");
  EXPECT_EQ(equations(doc())[0]->GetUnitedAnswer(), nullptr);
  clear_sheet();

  // ".end" before the first test case, or directly before the marker that ends one, ends the
  // dump; elsewhere inside a test case it makes the regions behind it further test regions.
  EXPECT_EQ(dump({"text:.end", "text:.testcase=1", "text:.scalar", "(-EVAL 1)", "(-EVAL 2)"}), "");
  clear_sheet();
  EXPECT_EQ(dump({"text:.testcase=1", "text:.scalar", "(-EVAL 1)", "(-EVAL 1)", "text:.end", "text:.testcase=2",
                  "text:.scalar", "(-EVAL 1)", "(-EVAL 2)"}),
            "");
  clear_sheet();
  EXPECT_EQ(dump({"text:.testcase=1", "text:.scalar", "(-EVAL 1)", "text:.end", "(-EVAL 1)", "(-EVAL 1)"}),
            "ERROR: Test case 1, has multiple test regions.\n");
  clear_sheet();
  // A test case ended by a kind marker: the search goes on behind it for the next ".testcase".
  EXPECT_EQ(dump({"text:.testcase=1", "text:.scalar", "(-EVAL 1)", "(-EVAL 2)", "text:.string", "(-EVAL 7)",
                  "text:.testcase=2", "text:.scalar", "(-EVAL 1)", "(-EVAL 3)"}),
            "ERROR: Test case 1, scalars not equal.\n"
            "ERROR:\t\tAnswer Scalar == 1.000000000000000, Test Scalar == 2.000000000000000.\n"
            "ERROR:\t\tRelative Error == 1.000000000000000, Precision == 0.001000000000000.\n"
            "ERROR: Test case 2, scalars not equal.\n"
            "ERROR:\t\tAnswer Scalar == 1.000000000000000, Test Scalar == 3.000000000000000.\n"
            "ERROR:\t\tRelative Error == 2.000000000000000, Precision == 0.001000000000000.\n");
}

TEST(DumpOptions, KeywordsAnywhereInTheText) {
  struct Case {
    const char* text;
    bool global;
    int digits;
    bool disabled;
  };
  const Case cases[] = {
      {"", false, 0, false},
      {"UseGlobalPrecision=12", true, 12, false},
      {"x ComputeDisabledRegions UseGlobalPrecision 7", true, 7, true},
      {"UseGlobalPrecision", true, 0, false},
      {"useglobalprecision=3 computedisabledregions", false, 0, false},  // letter case counts
  };
  for (const Case& c : cases) {
    const tsrytest::DumpOptions o = tsrytest::parse_dump_options(c.text);
    EXPECT_EQ(o.use_global_precision, c.global) << c.text;
    EXPECT_EQ(o.global_digits, c.digits) << c.text;
    EXPECT_EQ(o.compute_disabled, c.disabled) << c.text;
  }
}

}  // namespace
