// --pdf: the pages checked by poppler's own tools, pdfinfo and pdftotext.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "sheet_fixture.h"
#include "testsupport/skip.h"

namespace tsrysheet::testing {
namespace {

namespace fs = std::filesystem;

class PdfOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (access("/usr/bin/pdfinfo", X_OK) != 0 || access("/usr/bin/pdftotext", X_OK) != 0)
      TS_SKIP_WITHOUT("pdfinfo and pdftotext (poppler-utils)");
    dir = fs::path(::testing::TempDir()) / ("tsrysheet_pdf_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  fs::path dir;
};

int pages_of(const std::string& info) {
  std::smatch m;
  return std::regex_search(info, m, std::regex("Pages:\\s+([0-9]+)")) ? std::stoi(m[1]) : -1;
}

TEST_F(PdfOutput, PagesHoldEveryAnswer) {
  // Sixty evaluations with answers 101 ... 160 (three digits show in full), more than one page
  // holds.
  std::string script;
  for (int i = 1; i <= 60; ++i) script += "(-EVAL (-plus 100 " + std::to_string(i) + "))\n";
  const std::string file = write("many.req", script);
  const std::string pdf = (dir / "many.pdf").string();
  const ProgramRun r = run_program(TSRYSHEET_PROGRAM, {file, "--from-script", "--pdf", pdf});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");  // --pdf alone prints no lines
  const ProgramRun info = run_program("/usr/bin/pdfinfo", {pdf});
  const int pages = pages_of(info.out);
  EXPECT_GE(pages, 2) << info.out;
  EXPECT_NE(info.out.find("612 x 792 pts"), std::string::npos) << info.out;  // Letter
  std::string all;
  for (int page = 1; page <= pages; ++page) {
    const std::string text =
        run_program("/usr/bin/pdftotext", {"-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"}).out;
    EXPECT_NE(text.find("= "), std::string::npos) << "page " << page << " holds no answer";
    all += text;
  }
  for (int i = 1; i <= 60; ++i) {
    const std::string line = "100 + " + std::to_string(i) + " = " + std::to_string(100 + i) + "\n";
    EXPECT_NE(all.find(line), std::string::npos) << line;
  }
}

// Folders that cannot take the file even for root: a "folder" that is a plain file, and a
// target that is itself a folder with content. Nothing is written, nothing left behind.
TEST_F(PdfOutput, ATargetThatCannotTakeTheFileGetsNothing) {
  const std::string file = write("one.req", "(-EVAL 1)\n");
  const std::string plain = write("plain.txt", "a file, not a folder");
  fs::create_directories(dir / "taken" / "inside");
  const struct {
    std::string pdf;
    const char* message;
  } rows[] = {{plain + "/out.pdf", ": not a folder"}, {(dir / "taken").string(), ": not a regular file"}};
  for (const auto& row : rows) {
    const ProgramRun r = run_program(TSRYSHEET_PROGRAM, {file, "--from-script", "--pdf", row.pdf});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind(row.pdf + row.message, 0), 0u) << r.err;
  }
  std::ifstream kept(plain);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "a file, not a folder");
  EXPECT_TRUE(fs::exists(dir / "taken" / "inside"));
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace tsrysheet::testing
