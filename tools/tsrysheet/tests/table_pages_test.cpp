// A 20-row matrix answer shown as a table near the end of a page, printed into a PDF and read
// back with poppler's pdftoppm: a table whose first line does not fit moves whole to the next
// page and leaves nothing on the page before; a table that reaches past the page is divided
// between two of its rows, each page closing the rows it shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "script.h"
#include "sheet_fixture.h"
#include "sheetcore/page_model.h"
#include "sheetcore/view_printing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"
#include "testsupport/skip.h"
#include "tsrysheet/script_sheet.h"

namespace tsrysheet::testing {
namespace {

namespace fs = std::filesystem;

constexpr char kTable[] =
    "(-DEFINE f (-lambda (i j) (-plus (-mult i 10) j)))\n"
    "(-DEFINE D (matrix 20 2 f))\n"
    "(-EVAL D)\n";

class TablePages : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    if (access("/usr/bin/pdftoppm", X_OK) != 0 || access("/usr/bin/python3", X_OK) != 0)
      TS_SKIP_WITHOUT("pdftoppm (poppler-utils) and /usr/bin/python3");
    folder = fs::path(::testing::TempDir()) / ("tsrysheet_table_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    build_sheet(*doc, tsrycalc::read_script(doc->allocator(), kTable));
    doc->Recalculate();
    separate_laid_out(*doc);
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r)) table = r->castToEq();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->view_as_table());
    doc->create_page_model();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    SheetTest::TearDown();
  }
  // The table's region moved so that the table's top lies at y.
  void table_at(int y) {
    const std::vector<std::pair<int, int>> spans = table->page_spans();
    ASSERT_FALSE(spans.empty());
    shpBox b = table->getBox();
    b.translate({0, y - spans.front().first});
    table->setBox(b);
  }
  // The PDF's pages at 96 dpi (one pixel a worksheet unit): their files.
  std::vector<std::string> printed_pages() {
    PrintRequest request;
    request.pdf_path = (folder / "table.pdf").string();
    std::string problem;
    const int pages = print_document_to_pdf(*doc, request, &problem);
    EXPECT_EQ(pages, 2) << problem;
    const ProgramRun r = run_program("/usr/bin/pdftoppm", {"-png", "-r", "96", request.pdf_path, (folder / "page").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> files;
    for (int page = 1; page <= pages; ++page) files.push_back((folder / ("page-" + std::to_string(page) + ".png")).string());
    return files;
  }
  // Pixels not white in each box x0 y0 x1 y1 (page pixels) of a page.
  static std::vector<int> ink(const std::string& png, const std::vector<int>& boxes) {
    std::vector<std::string> args{std::string(TS_TEST_DATA_DIR) + "/png_ink.py", png};
    for (int v : boxes) args.push_back(std::to_string(v));
    const ProgramRun r = run_program("/usr/bin/python3", args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream in(r.out);
    std::vector<int> out;
    for (int v = 0; in >> v;) out.push_back(v);
    EXPECT_EQ(out.size(), 2 + boxes.size() / 4);
    if (out.size() >= 2) out.erase(out.begin(), out.begin() + 2);  // the page's width and height
    return out;
  }
  // The table's cells from left to right, in page pixels (the page's part of the worksheet
  // starts at the margins).
  std::pair<int, int> table_columns() {
    const tree* gui = GetGuiNode(table->topNode());
    EXPECT_NE(gui, nullptr);
    const int left = doc->page_model()->left_margin_logical() + table->getBox().left();
    return gui != nullptr ? std::pair{left + gui->box.left(), left + gui->box.right()} : std::pair{0, 0};
  }

  eqRegion* table = nullptr;
  fs::path folder;
};

TEST_F(TablePages, ATableWhoseFirstLineDoesNotFitStartsTheNextPage) {
  const int body = doc->page_model()->body_height();
  const int top = doc->page_model()->top_margin_logical();
  table_at(body - 8);
  const std::vector<std::string> pages = printed_pages();
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_GE(doc->vertical_boundaries().size(), 2u);
  EXPECT_EQ(doc->vertical_boundaries()[1], body - 8);
  const auto [left, right] = table_columns();
  // Nothing of it on the first page's last lines; its top line heads the second page.
  EXPECT_EQ(ink(pages[0], {left - 40, top + body - 40, right + 2, top + body + 2}), std::vector<int>{0});
  EXPECT_GT(ink(pages[1], {left, top, right, top + 1})[0], (right - left) * 9 / 10);
}

TEST_F(TablePages, ATableReachingPastThePageIsDividedBetweenTwoRows) {
  const int body = doc->page_model()->body_height();
  const int top = doc->page_model()->top_margin_logical();
  table_at(body - 150);
  const std::vector<std::string> pages = printed_pages();
  ASSERT_EQ(pages.size(), 2u);
  // The page ends where a row starts, below the table's first rows.
  const std::vector<std::pair<int, int>> rows = table->page_spans();
  ASSERT_EQ(rows.size(), 17u);  // the column numbers, then the 16 rows the table's window shows
  const int boundary = doc->vertical_boundaries()[1];
  int at = -1;
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i].first == boundary) at = static_cast<int>(i);
  ASSERT_GT(at, 1) << "the page ends at " << boundary << " in a table from " << rows.front().first;
  const auto [left, right] = table_columns();
  // Each page closes its rows with a line across the table: page 1 below its last row, page 2
  // above its first.
  const int width = right - left;
  EXPECT_GT(ink(pages[0], {left, top + boundary, right, top + boundary + 1})[0], width * 9 / 10);
  EXPECT_GT(ink(pages[1], {left, top, right, top + 1})[0], width * 9 / 10);
  // The rows below the page's end are on page 2 only.
  EXPECT_EQ(ink(pages[0], {left, top + boundary + 2, right, top + body})[0], 0);
}

}  // namespace
}  // namespace tsrysheet::testing
