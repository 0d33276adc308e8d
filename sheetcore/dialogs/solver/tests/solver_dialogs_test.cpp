#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "sheetdialogs/solver_dialogs.h"

namespace {

using solverdlg::SolverOptions;

TEST(SolverOptions, ButtonsShowAndSetTheirFields) {
  // Bits 5-7 hold 2: the "1" button is not checked; the other bits pass through.
  const uint32_t first = (2u << 5) | 0x1Fu | (1u << 12) | (3u << 8) | (1u << 14);
  SolverOptions o(first, 0xABCD);
  EXPECT_FALSE(o.checked(1090));
  EXPECT_TRUE(o.checked(1091));
  EXPECT_TRUE(o.checked(1093)) << "bits 8-10 not 0";
  EXPECT_FALSE(o.checked(1094));
  EXPECT_TRUE(o.checked(1095));
  EXPECT_TRUE(o.checked(1098));
  EXPECT_FALSE(o.checked(4711));
  SolverOptions untouched = o;
  EXPECT_EQ(untouched.first, first) << "confirming without clicks keeps the value 2";
  o.click(1091);
  EXPECT_EQ((o.first >> 5) & 7u, 0u);
  o.click(1090);
  EXPECT_EQ((o.first >> 5) & 7u, 1u);
  o.click(1092);
  EXPECT_EQ((o.first >> 8) & 7u, 0u);
  o.click(1094);
  o.click(1097);
  o.click(1099);
  EXPECT_TRUE(o.checked(1094));
  EXPECT_TRUE(o.checked(1097));
  EXPECT_TRUE(o.checked(1099));
  EXPECT_EQ(o.first & 0x1Fu, 0x1Fu) << "the method passes through";
  EXPECT_NE(o.first & (1u << 12), 0u) << "the automatic-choice bit passes through";
  EXPECT_EQ(o.second, 0xABCDu);
}

TEST(SolverReport, LineFeedsBecomeCarriageReturnLineFeed) {
  EXPECT_EQ(solverdlg::report_file_text(nullptr), "");
  EXPECT_EQ(solverdlg::report_file_text("a\nb\n"), "a\r\nb\r\n");
  const auto path = std::filesystem::temp_directory_path() / ("solver_report_" + std::to_string(getpid()) + ".txt");
  std::string problem;
  ASSERT_TRUE(solverdlg::save_report(path.string(), "x\ny", problem)) << problem;
  std::ifstream in(path, std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), "x\r\ny");
  ASSERT_TRUE(solverdlg::save_report(path.string(), nullptr, problem));
  EXPECT_EQ(std::filesystem::file_size(path), 0u) << "no report: an empty file";
  std::filesystem::remove(path);
  EXPECT_FALSE(solverdlg::save_report("/nonexistent-folder/x.txt", "x", problem));
  EXPECT_NE(problem.find("nonexistent-folder"), std::string::npos);
}

}  // namespace
