// Page pictures: each page a PNG of the paper's size at 96 dpi with every region drawn in its
// box, read back by a PNG reader of the standard Python library (tests/data/png_ink.py).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sheet_fixture.h"
#include "testsupport/skip.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/header_footer.h"
#include "sheetcore/page_model.h"
#include "sheetmath/eq_region.h"
#include "tsrysheet/page_pictures.h"
#include "tsrysheet/script_sheet.h"

namespace tsrysheet::testing {
namespace {

namespace fs = std::filesystem;

// Width, height, then the ink (pixels not white; with `colour` pixels of a colour) of each box.
std::vector<int> ink(const std::string& png, const std::vector<int>& boxes, bool colour = false) {
  std::vector<std::string> args{std::string(TS_TEST_DATA_DIR) + "/png_ink.py"};
  if (colour) args.push_back("--colour");
  args.push_back(png);
  for (int v : boxes) args.push_back(std::to_string(v));
  const ProgramRun r = run_program("/usr/bin/python3", args);
  EXPECT_EQ(r.status, 0) << r.err;
  std::istringstream in(r.out);
  std::vector<int> out;
  for (int v = 0; in >> v;) out.push_back(v);
  return out;
}

// Regions of a script are laid out on the screen and drawn on paper, where an error's frame at
// a region's foot comes out taller: laid out again for a page picture, no region reaches into
// the next one (which would paint over the frame).
TEST_F(SheetTest, RegionsOfAScriptStayApartWhenLaidOutForPaper) {
  build_sheet(*doc, tsrycalc::read_script(doc->allocator(),
                                          "(-EVAL (-div 1 (-plus 3 nothere)))\n(-EVAL 5)\n(-EVAL (-plus y 1))\n"
                                          "(-EVAL (-div (-plus 1 2) (-plus 3 4)))\n(-EVAL (ln 0))\n(-EVAL 6)\n"));
  doc->Recalculate();
  separate_laid_out(*doc);
  std::unique_ptr<winGraphicsContext> paper(winGraphicsContext::create_image_gc(816, 1056));
  docRegion* above = nullptr;
  int regions = 0;
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r), ++regions) {
    r->pack(paper.get());
    if (above != nullptr) {
      EXPECT_GT(r->getBox().top(), above->getBox().bottom()) << "region " << regions + 1;
    }
    above = r;
  }
  EXPECT_EQ(regions, 6);
}

TEST_F(SheetTest, EveryRegionIsDrawnInItsBoxOnItsPage) {
  if (access("/usr/bin/python3", X_OK) != 0) TS_SKIP_WITHOUT("/usr/bin/python3");
  std::string script = "(-DEFINE M (-mkMatrix 3 1 1 2 3))\n(-EVAL (-mult M 2))\n";
  for (int i = 1; i <= 50; ++i) script += "(-EVAL (-plus 100 " + std::to_string(i) + "))\n";
  build_sheet(*doc, tsrycalc::read_script(doc->allocator(), script));
  doc->Recalculate();
  separate_laid_out(*doc);
  const fs::path folder = fs::path(::testing::TempDir()) / ("tsrysheet_pages_" + std::to_string(getpid()));
  fs::remove_all(folder);
  std::string problem;
  const int pages = write_page_pictures(*doc, folder.string(), problem, [] { return false; });
  ASSERT_GE(pages, 2) << problem;
  EXPECT_EQ(pages, static_cast<int>(doc->page_list().size()));
  // Each region's box in page pixels: the page's part of the worksheet starts at the margins.
  std::vector<std::vector<int>> boxes(static_cast<size_t>(pages) + 1);
  const tsPageModel& model = *doc->page_model();
  int regions = 0;
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r), ++regions) {
    const shpBox b = r->getBox();
    const int page = doc->get_printed_page_number_of(b.left(), b.top());
    ASSERT_GE(page, 1);
    const auto [column, row] = doc->page_list()[static_cast<size_t>(page - 1)];
    const int dx = model.left_margin_logical() - static_cast<int>(doc->find_h_dist(column));
    const int dy = model.top_margin_logical() - static_cast<int>(doc->find_v_dist(row));
    for (int v : {b.left() + dx, b.top() + dy, b.right() + dx, b.bottom() + dy}) boxes[static_cast<size_t>(page)].push_back(v);
  }
  EXPECT_EQ(regions, 52);
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    std::vector<int> asked = boxes[static_cast<size_t>(page)];
    // A strip along the right edge of the paper, where nothing is drawn.
    for (int v : {780, 0, 816, 1056}) asked.push_back(v);
    const std::vector<int> found = ink((folder / ("page-" + std::to_string(page) + ".png")).string(), asked);
    ASSERT_EQ(found.size(), 2 + asked.size() / 4);
    EXPECT_EQ(found[0], 816);  // Letter at 96 dpi
    EXPECT_EQ(found[1], 1056);
    for (size_t i = 2; i + 1 < found.size(); ++i) EXPECT_GT(found[i], 0) << "region box " << i - 1;
    EXPECT_EQ(found.back(), 0);
  }
  EXPECT_FALSE(fs::exists(folder / ("page-" + std::to_string(pages + 1) + ".png")));
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos) << entry.path();
  fs::remove_all(folder);
}

TEST_F(SheetTest, PagePicturesCarryTheHeadersAndFootersWithTheirRunsFormats) {
  if (access("/usr/bin/python3", X_OK) != 0) TS_SKIP_WITHOUT("/usr/bin/python3");
  build_sheet(*doc, tsrycalc::read_script(doc->allocator(), "(-EVAL 1)\n"));
  doc->Recalculate();
  doc->create_page_model();
  tsPageModel& model = *doc->page_model();
  CHeaderFooter& header = model.record(0);
  header.plain = 0;
  header.text[1] = R"({\rtf1{\colortbl ;\red255\green0\blue0;}\pard\qc\fs28 black {\cf1 red}})";
  CHeaderFooter& footer = model.record(1);
  footer.plain = 1;
  footer.text = {"", "foot {n}", ""};
  const fs::path folder = fs::path(::testing::TempDir()) / ("tsrysheet_headers_" + std::to_string(getpid()));
  fs::remove_all(folder);
  std::string problem;
  ASSERT_EQ(write_page_pictures(*doc, folder.string(), problem, [] { return false; }), 1) << problem;
  const int top = model.top_margin_logical(), bottom = top + model.body_height();
  // The header above the body, centred: its halves; the footer below the body.
  const std::vector<int> bands{0, 0, 408, top - 1, 408, 0, 816, top - 1, 0, bottom + 1, 816, 1056};
  const std::string page = (folder / "page-1.png").string();
  const std::vector<int> any = ink(page, bands), coloured = ink(page, bands, true);
  ASSERT_EQ(any.size(), 5u);
  ASSERT_EQ(coloured.size(), 5u);
  EXPECT_GT(any[2], 0) << "the black run, left of the middle";
  EXPECT_EQ(coloured[2], 0);
  EXPECT_GT(coloured[3], 0) << "the red run, right of the middle";
  EXPECT_GT(any[4], 0) << "the footer";
  EXPECT_EQ(coloured[4], 0);
  fs::remove_all(folder);
}

TEST_F(SheetTest, PagePicturesIntoAFolderThatCannotBeMade) {
  build_sheet(*doc, tsrycalc::read_script(doc->allocator(), "(-EVAL 1)\n"));
  doc->Recalculate();
  const fs::path plain = fs::path(::testing::TempDir()) / ("tsrysheet_plain_" + std::to_string(getpid()));
  { std::ofstream(plain) << "a file"; }
  std::string problem;
  EXPECT_EQ(write_page_pictures(*doc, (plain / "pages").string(), problem, [] { return false; }), -1);
  EXPECT_NE(problem.find("cannot make the folder"), std::string::npos) << problem;
  fs::remove(plain);
}

}  // namespace
}  // namespace tsrysheet::testing
