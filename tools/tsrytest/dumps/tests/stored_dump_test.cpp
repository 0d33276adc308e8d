#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tsrytest/stored_dump.h"

namespace {

using tsrytest::DumpEntry;
using tsrytest::StoredDump;

StoredDump dump_of(const std::string& text) {
  StoredDump d;
  std::string problem;
  EXPECT_TRUE(tsrytest::read_stored_dump(text, d, problem)) << problem;
  return d;
}

std::vector<std::string> keys(const StoredDump& d) {
  std::vector<std::string> out;
  for (const DumpEntry& e : d.entries) out.push_back(e.key);
  return out;
}

TEST(StoredDump, LinesGroupIntoTheirTestCases) {
  const StoredDump d = dump_of(
      "WARNING /w/a.tsd has its document display precision set to 1 or 0.\n"
      "PERFORMANCE: Test case 3, Test region 1, Time == 12 milliseconds\n"
      "ERROR: Test case 3, scalars not equal.\n"
      "ERROR:\t\tAnswer Scalar == 1.000000000000000, Test Scalar == 2.000000000000000.\n"
      "WARNING: Test case 4, calculation disabled.\n"
      "ERROR: Test case 3, strings not equal.\n");
  EXPECT_EQ(keys(d), (std::vector<std::string>{"worksheet", "test case 3", "test case 4", "test case 3 (2)"}));
  EXPECT_EQ(d.entries[1].lines.size(), 3u);
  EXPECT_EQ(d.entries[1].lines[2].substr(0, 8), "ERROR:\t\t");
}

TEST(StoredDump, LineEndsOfEveryKindAndAMissingLastOne) {
  for (const char* text : {"ERROR: Test case 1, a.\r\nERROR: Test case 2, b.",
                           "ERROR: Test case 1, a.\rERROR: Test case 2, b.\r",
                           "ERROR: Test case 1, a.\nERROR: Test case 2, b.\n"}) {
    const StoredDump d = dump_of(text);
    ASSERT_EQ(d.entries.size(), 2u) << text;
    EXPECT_EQ(d.entries[0].lines, std::vector<std::string>{"ERROR: Test case 1, a."});
    EXPECT_EQ(d.entries[1].lines, std::vector<std::string>{"ERROR: Test case 2, b."});
  }
  // A blank line is a line of the worksheet entry; the empty text has no entry.
  EXPECT_TRUE(dump_of("").entries.empty());
  EXPECT_EQ(dump_of("\n").entries.size(), 1u);
}

TEST(StoredDump, NegativeNumbersAndLinesWithoutANumber) {
  const StoredDump d = dump_of("ERROR: Test case -2, x.\nERROR: Test case , y.\nERROR:\t\tdetail\n");
  EXPECT_EQ(keys(d), (std::vector<std::string>{"test case -2", "worksheet"}));
  EXPECT_EQ(d.entries[1].lines.size(), 2u);
}

TEST(StoredDump, RefusesNulBytesAndOversizedTexts) {
  StoredDump d;
  std::string problem;
  EXPECT_FALSE(tsrytest::read_stored_dump(std::string("ERROR: a\0b", 10), d, problem));
  EXPECT_NE(problem.find("NUL"), std::string::npos);
  const std::string huge(tsrytest::kLargestStoredDump + 1, 'x');
  EXPECT_FALSE(tsrytest::read_stored_dump(huge, d, problem));
  EXPECT_NE(problem.find("larger"), std::string::npos);
}

TEST(StoredDump, TimingsAreNotCompared) {
  EXPECT_EQ(tsrytest::comparable_line("PERFORMANCE: Test case 1, Test region 2, Time == 15 milliseconds"),
            tsrytest::comparable_line("PERFORMANCE: Test case 1, Test region 2, Time == 3 milliseconds"));
  EXPECT_NE(tsrytest::comparable_line("PERFORMANCE: Test case 1, Test region 2, Time == 15 milliseconds"),
            tsrytest::comparable_line("PERFORMANCE: Test case 1, Test region 3, Time == 15 milliseconds"));
  EXPECT_EQ(tsrytest::comparable_line("ERROR: Time == 5"), "ERROR: Time == 5");
}

TEST(StoredDump, ComparisonNamesChangedNewAndVanishedEntries) {
  const StoredDump stored = dump_of(
      "ERROR: Test case 1, scalars not equal.\n"
      "ERROR:\t\tRelative Error == 0.5, Precision == 0.001.\n"
      "ERROR: Test case 2, strings not equal.\n"
      "PERFORMANCE: Test case 5, Test region 1, Time == 9 milliseconds\n");
  const StoredDump now = dump_of(
      "ERROR: Test case 1, scalars not equal.\n"
      "ERROR:\t\tRelative Error == 0.25, Precision == 0.001.\n"
      "ERROR: Test case 3, missing error.\n"
      "PERFORMANCE: Test case 5, Test region 1, Time == 11 milliseconds\n");
  const auto diffs = tsrytest::compare_dumps(stored, now);
  ASSERT_EQ(diffs.size(), 3u);
  EXPECT_EQ(diffs[0].key, "test case 1");
  EXPECT_EQ(diffs[1].key, "test case 3");
  EXPECT_TRUE(diffs[1].expected.empty());
  EXPECT_EQ(diffs[2].key, "test case 2");
  EXPECT_TRUE(diffs[2].found.empty());
  const std::string report = tsrytest::describe_differences(diffs);
  EXPECT_NE(report.find("test case 1: differs\n  - ERROR: Test case 1, scalars not equal.\n  - ERROR:\\t\\tRelative "
                        "Error == 0.5"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("test case 3: new\n  + ERROR: Test case 3, missing error."), std::string::npos);
  EXPECT_NE(report.find("test case 2: no longer reported"), std::string::npos);
  EXPECT_TRUE(tsrytest::compare_dumps(stored, stored).empty());
}

}  // namespace
