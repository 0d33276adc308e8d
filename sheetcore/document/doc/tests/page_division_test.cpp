#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "doc_fixture.h"
#include "sheetcore/coordinate_space.h"
#include "sheetcore/page_bound.h"

namespace {

class PageTest : public DocTest {
 protected:
  void SetUp() override { doc->set_page_model(std::make_unique<tsPageModel>(600, 900)); }
  void page_break_at(int y) {
    auto* pb = region_at<PageBreak>(0, y, 600, y + 2, y);
    doc->insert_region(pb, 1, false, false);
  }
};

TEST_F(PageTest, EmptyWorksheetHasOnePage) {
  doc->divide_into_pages(0);
  EXPECT_EQ(doc->page_list(), (std::vector<std::pair<int, int>>{{0, 0}}));
  int across = 0, down = 0;
  doc->get_number_of_pages(across, down);
  EXPECT_EQ(across, 1);
  EXPECT_EQ(down, 1);
}

TEST_F(PageTest, StandardDivisionRestartsAtPageBreaks) {
  page_break_at(500);
  page_break_at(2000);
  doc->initialize_vert_boundary_array(false);
  EXPECT_EQ(doc->vertical_boundaries(), (std::vector<int>{0, 500, 1400, 2000}));
  EXPECT_EQ(doc->find_v_index(2500), 3);
  EXPECT_EQ(doc->find_v_index(2000 + 900 * 2 + 1), 5);
  EXPECT_EQ(doc->find_v_dist(2), 1400);
  EXPECT_EQ(doc->find_v_dist(5), 2000 + 2 * 900);
  EXPECT_EQ(doc->find_h_index(1250), 2);
  EXPECT_EQ(doc->find_h_dist(2), 1200);
  EXPECT_EQ(doc->get_page_number_of(1399), 2);
}

// A region whose printed lines are its own (a text region's lines, a table's rows).
class LinedRegion : public docRegion {
 public:
  std::vector<std::pair<int, int>> lines;
  std::vector<std::pair<int, int>> page_spans() override { return lines; }
};

TEST_F(PageTest, SmartDivisionAvoidsCuttingALineUnlessTooCostly) {
  auto* lined = region_at<LinedRegion>(0, 0, 100, 1000);
  doc->insert_region(lined, 1, false, false);
  lined->lines = {{880, 905}};
  doc->initialize_vert_boundary_array(true);
  ASSERT_GE(doc->vertical_boundaries().size(), 2u);
  EXPECT_EQ(doc->vertical_boundaries()[1], 880);
  lined->lines = {{300, 950}};
  doc->initialize_vert_boundary_array(true);
  EXPECT_EQ(doc->vertical_boundaries()[1], 900);
}

TEST_F(PageTest, DivisionEndsForEveryPageModelAndBreakSet) {
  // Margins larger than the paper: a printable height of 0 or below.
  for (int height : {0, -50, 1}) {
    doc->set_page_model(std::make_unique<tsPageModel>(height, height));
    for (int y : {0, 0, 40, 40, 2000}) page_break_at(y);
    doc->insert_region(region_at(0, 30, 10, 60), 1, false, false);
    doc->initialize_vert_boundary_array(false);
    doc->initialize_vert_boundary_array(true);
    doc->divide_into_pages(0);
    EXPECT_FALSE(doc->page_list().empty());
    EXPECT_EQ(doc->vertical_boundaries().front(), 0);
    EXPECT_TRUE(std::is_sorted(doc->vertical_boundaries().begin(), doc->vertical_boundaries().end()));
    doc->delete_regions();
  }
}

TEST_F(PageTest, RegionAcrossTwoColumnsFillsColumnZero) {
  doc->insert_region(region_at(500, 1900, 700, 1950), 1, false, false);
  doc->initialize_vert_boundary_array(false);
  doc->divide_into_pages(0);
  EXPECT_EQ(doc->page_list(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 2}}));
  EXPECT_EQ(doc->get_printed_page_number_of(650, 1920), 4);
  EXPECT_EQ(doc->get_printed_page_number_of(650, 10), 0);
  doc->page_model()->set_first_column_only(true);
  doc->divide_into_pages(0);
  EXPECT_EQ(doc->page_list().size(), 3u);
}

// Pages follow the boxes up to the page bound, whatever the boxes and the page model say; a
// division cut short says so, and one within the bound does not.
TEST_F(PageTest, PagesAreBoundedWhateverTheBoxesSay) {
  struct Case {
    const char* name;
    int paper;  // printable width and height
    shpBox box;
    bool cut_short;
  } cases[] = {
      {"far down", 900, shpBox(0, kCoordinateLimit - 10, 10, kCoordinateLimit, 0, 0), false},
      {"far right and down", 900, shpBox(kCoordinateLimit - 10, kCoordinateLimit - 10, kCoordinateLimit, kCoordinateLimit, 0, 0), false},
      {"one box over the whole space", 900, shpBox(-kCoordinateLimit, -kCoordinateLimit, kCoordinateLimit, kCoordinateLimit, 0, 0), true},
      {"pages of one unit", 1, shpBox(0, 0, 200, 200, 0, 0), true},
      {"the ends of the int range", 900, shpBox(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc->set_page_model(std::make_unique<tsPageModel>(c.paper, c.paper));
    auto* r = region_at(0, 0, 10, 10);
    r->setBox(c.box);
    doc->insert_region(r, 1, false, false);
    doc->initialize_vert_boundary_array(false);
    doc->divide_into_pages(0);
    EXPECT_LE(doc->page_list().size(), kMaxPages);
    EXPECT_EQ(pages_cut_short(*doc), c.cut_short);
    doc->delete_regions();
  }
}

TEST_F(PageTest, RemovingAPageBreakRepaginates) {
  page_break_at(500);
  doc->initialize_vert_boundary_array(false);
  ASSERT_EQ(doc->vertical_boundaries(), (std::vector<int>{0, 500}));
  framework.hints().clear();
  doc->remove_region(reading_order(*doc).front());
  EXPECT_EQ(doc->vertical_boundaries(), std::vector<int>{0});
  EXPECT_EQ(framework.hints(), std::vector<int>{HINT_PAGES});
}

TEST_F(PageTest, DeletingEveryRegionRepaginatesOnce) {
  for (int y : {500, 2000, 3000}) page_break_at(y);
  doc->insert_region(region_at(0, 30, 10, 60), 1, false, false);
  doc->initialize_vert_boundary_array(false);
  ASSERT_GT(doc->vertical_boundaries().size(), 3u);
  framework.hints().clear();
  doc->delete_regions();
  EXPECT_EQ(doc->vertical_boundaries(), std::vector<int>{0});
  EXPECT_EQ(framework.hints(), std::vector<int>{HINT_PAGES});
  // Later removals repaginate one by one again.
  page_break_at(500);
  doc->initialize_vert_boundary_array(false);
  framework.hints().clear();
  doc->remove_region(reading_order(*doc).front());
  EXPECT_EQ(doc->vertical_boundaries(), std::vector<int>{0});
  EXPECT_EQ(framework.hints(), std::vector<int>{HINT_PAGES});
}

}  // namespace
