// --pdf: the pages checked by poppler's own tools, pdfinfo and pdftotext.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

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

// The paper and orientation the options give reach the PDF and the page pictures; a worksheet
// saved with them keeps them, and later runs print on its paper.
TEST_F(PdfOutput, PaperAndOrientationFromTheOptionsAndTheWorksheet) {
  if (access("/usr/bin/python3", X_OK) != 0) TS_SKIP_WITHOUT("/usr/bin/python3");
  const std::string file = write("one.req", "(-EVAL (-plus 1 2))\n");
  const struct {
    std::vector<std::string> options;
    const char* size;  // pdfinfo's page size
    int width, height;  // page pictures at 96 dpi
  } rows[] = {
      {{}, "612 x 792 pts", 816, 1056},
      {{"--paper", "a4"}, "595 x 842 pts", 793, 1123},
      {{"--paper", "A4", "--orientation", "landscape"}, "842 x 595 pts", 1123, 793},
      {{"--orientation", "landscape"}, "792 x 612 pts", 1056, 816},
      {{"--paper", "legal", "--orientation", "portrait"}, "612 x 1008 pts", 816, 1344},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.size);
    const std::string pdf = (dir / "paper.pdf").string(), pages = (dir / "pages").string();
    std::vector<std::string> args{file, "--from-script", "--pdf", pdf, "--png", pages};
    args.insert(args.end(), row.options.begin(), row.options.end());
    const ProgramRun r = run_program(TSRYSHEET_PROGRAM, args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(run_program("/usr/bin/pdfinfo", {pdf}).out.find(row.size), std::string::npos);
    const ProgramRun png =
        run_program("/usr/bin/python3", {std::string(TS_TEST_DATA_DIR) + "/png_ink.py", pages + "/page-1.png"});
    EXPECT_EQ(png.out, std::to_string(row.width) + " " + std::to_string(row.height) + "\n");
    fs::remove_all(pages);
  }
  // Saved on A4 landscape, printed again without options: the worksheet's paper.
  const std::string saved = (dir / "a4.tsd").string(), pdf = (dir / "again.pdf").string();
  ASSERT_EQ(run_program(TSRYSHEET_PROGRAM, {file, "--from-script", "--paper", "a4", "--orientation", "landscape",
                                            "--save", saved})
                .status,
            0);
  const ProgramRun again = run_program(TSRYSHEET_PROGRAM, {saved, "--pdf", pdf});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(run_program("/usr/bin/pdfinfo", {pdf}).out.find("842 x 595 pts"), std::string::npos);
}

// The page pictures and the printed pages draw the same marks: the bold equals of solve
// constraints, fractions in parentheses and error callouts come out alike, band by band of
// rows (the PDF rasterised at the pictures' 96 dpi).
TEST_F(PdfOutput, PagePicturesAndPrintedPagesDrawAlike) {
  if (access("/usr/bin/python3", X_OK) != 0) TS_SKIP_WITHOUT("/usr/bin/python3");
  if (access("/usr/bin/pdftoppm", X_OK) != 0) TS_SKIP_WITHOUT("pdftoppm (poppler-utils)");
  const std::string file = write("drawn.req",
                                 "(-DEFINE x 1)\n(-DEFINE y 1)\nGiven\n"
                                 "(-EQUALS (-plus (-POWER x 2) (-POWER y 2)) 25)\n(-EQUALS (-sub x y) 1)\n"
                                 "(-DEFINE (-mkMatrix 2 1 xs ys) (Find 0 TOL CTOL x y))\n(-EVAL xs)\n"
                                 "(-EVAL (-POWER (-div 1 2) 2))\n(-EVAL (-mult 3 (-div (-plus x 1) 4)))\n"
                                 "(-EVAL (-plus nothere 1))\n(-EVAL (ln 0))\n(-EVAL (-div 1 (-plus 2 3)))\n");
  const std::string pdf = (dir / "drawn.pdf").string(), pages = (dir / "drawn").string();
  const ProgramRun r = run_program(TSRYSHEET_PROGRAM, {file, "--from-script", "--pdf", pdf, "--png", pages});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string raster = (dir / "printed").string();
  ASSERT_EQ(run_program("/usr/bin/pdftoppm", {"-r", "96", "-f", "1", "-l", "1", "-png", pdf, raster}).status, 0);
  const ProgramRun bands = run_program("/usr/bin/python3", {std::string(TS_TEST_DATA_DIR) + "/png_bands.py",
                                                            pages + "/page-1.png", raster + "-1.png", "16"});
  ASSERT_EQ(bands.status, 0) << bands.err;
  std::istringstream in(bands.out);
  int width = 0, height = 0;
  in >> width >> height;
  int band = 0, inked = 0;
  for (int picture = 0, printed = 0; in >> picture >> printed; ++band) {
    if (picture + printed > 0) ++inked;
    const int tolerance = 8 + std::max(picture, printed) / 5;
    EXPECT_LE(std::abs(picture - printed), tolerance) << "rows " << band * 16 << " to " << band * 16 + 15;
  }
  EXPECT_GE(inked, 12);
}

TEST_F(PdfOutput, UnknownPaperOrOrientationIsAUsageProblem) {
  const std::string file = write("one.req", "(-EVAL 1)\n");
  const struct {
    const char* option;
    const char* value;
    const char* message;
  } rows[] = {{"--paper", "b7", "tsrysheet: --paper takes one of letter, legal, a3, a4, a5\n"},
              {"--orientation", "sideways", "tsrysheet: --orientation takes portrait or landscape\n"},
              {"--orientation", nullptr, "tsrysheet: --orientation takes portrait or landscape\n"}};
  for (const auto& row : rows) {
    std::vector<std::string> args{file, "--from-script", row.option};
    if (row.value != nullptr) args.push_back(row.value);
    const ProgramRun r = run_program(TSRYSHEET_PROGRAM, args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind(row.message, 0), 0u) << r.err;
  }
}

}  // namespace
}  // namespace tsrysheet::testing
