// The table layout against a brute-force grid on random boxes, its bands, and the table text.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "htmlexport/html_table_layout.h"
#include "htmlwriter/html_writer.h"
#include "sheetcore/region.h"

namespace {

// A content that writes its name.
class Named final : public htmlReg {
 public:
  explicit Named(std::string name) : name_(std::move(name)) {}
  void write(HTMLWriter& w, const HtmlRegionContext&) const override { w.write_direct(name_ + "\n"); }

 private:
  std::string name_;
};

// Grid lines the slow way: walk the sorted distinct positions, opening a line whenever a
// position lies more than the tolerance past the position that opened the current one.
int brute_line(const std::vector<int32_t>& all, int32_t p, int tolerance) {
  std::vector<int32_t> sorted(all);
  std::sort(sorted.begin(), sorted.end());
  int line = -1;
  int32_t opened = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (i == 0 || sorted[i] - opened > tolerance) {
      ++line;
      opened = sorted[i];
    }
    if (sorted[i] == p) return line;
  }
  return -1;
}

struct Expected {
  std::vector<CellBlock> blocks;
  bool overlap = false;
};

Expected brute_force(const std::vector<LayoutBox>& boxes, int tolerance) {
  std::vector<int32_t> rows, cols;
  for (const LayoutBox& b : boxes) {
    rows.insert(rows.end(), {b.top, b.bottom});
    cols.insert(cols.end(), {b.left, b.right});
  }
  Expected e;
  std::set<std::pair<int, int>> taken;
  for (const LayoutBox& b : boxes) {
    const CellBlock c{brute_line(rows, b.top, tolerance), brute_line(rows, b.bottom, tolerance),
                      brute_line(cols, b.right, tolerance), brute_line(cols, b.left, tolerance)};
    e.blocks.push_back(c);
    if (c.rows() <= 0 || c.cols() <= 0) e.overlap = true;
    for (int r = c.row0; r < c.row1; ++r)
      for (int k = c.col0; k < c.col1; ++k)
        if (!taken.insert({r, k}).second) e.overlap = true;
  }
  return e;
}

std::vector<LayoutBox> random_boxes(std::mt19937& rng, int count, int span) {
  std::uniform_int_distribution<int> pos(0, span), size(1, span / 3);
  std::vector<LayoutBox> boxes;
  for (int i = 0; i < count; ++i) {
    const int top = pos(rng), left = pos(rng);
    boxes.push_back({top, top + size(rng), left, left + size(rng)});
  }
  return boxes;
}

std::vector<const htmlReg*> contents_for(std::vector<std::unique_ptr<Named>>& keep, size_t n) {
  std::vector<const htmlReg*> out;
  for (size_t i = 0; i < n; ++i) {
    keep.push_back(std::make_unique<Named>("R" + std::to_string(i)));
    out.push_back(keep.back().get());
  }
  return out;
}

TEST(TableLayout, GridLinesJoinPositionsWithinTheToleranceOfTheLineOpener) {
  struct Case {
    std::vector<int32_t> positions;
    int tolerance;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {{100, 103, 104, 105}, 4, {0, 0, 0, 1}},
      {{105, 100, 104, 103}, 4, {1, 0, 0, 0}},
      {{0, 4, 8, 9, 9, 20}, 4, {0, 0, 1, 1, 1, 2}},
      {{-10, -6, -5, 0}, 4, {0, 0, 1, 2}},
      {{7, 7, 8}, 0, {0, 0, 1}},
      {{}, 4, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map_positions_to_grid_lines(c.positions, c.tolerance), c.lines);
  }
}

TEST(TableLayout, SplittingGivesQuadrantsHalvesOrTheCell) {
  auto pieces = split_cell_block({0, 4, 6, 0});
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[3].row0, 2);
  EXPECT_EQ(pieces[3].col0, 3);
  EXPECT_EQ(split_cell_block({2, 3, 5, 0}).size(), 2u);
  EXPECT_EQ(split_cell_block({0, 5, 1, 0}).size(), 2u);
  EXPECT_EQ(split_cell_block({1, 2, 4, 3}).size(), 1u);
}

TEST(TableLayout, RandomBoxesMatchTheBruteForceGridAndTileIt) {
  std::mt19937 rng(20261214);
  int laid_out = 0, refused = 0;
  for (int round = 0; round < 400; ++round) {
    const int count = 1 + round % 9;
    const int tolerance = round % 3 == 0 ? 0 : 4;
    const std::vector<LayoutBox> boxes = random_boxes(rng, count, 60 + round % 5 * 40);
    const Expected expected = brute_force(boxes, tolerance);
    mathml::block_alloc arena(4096);
    std::vector<std::unique_ptr<Named>> keep;
    const auto contents = contents_for(keep, boxes.size());
    const htmlTable* table = nullptr;
    try {
      table = static_cast<const htmlTable*>(
          arrange_elements(arena, make_grid_elements(arena, boxes, tolerance, contents), false));
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "HTMLRegionOverlap");
      EXPECT_TRUE(expected.overlap) << "round " << round;
      ++refused;
      continue;
    }
    ASSERT_FALSE(expected.overlap) << "round " << round;
    ++laid_out;
    std::map<std::pair<int, int>, int> cover;
    int rows = 0, cols = 0;
    for (const tableElement* e : table->elements()) {
      rows = std::max(rows, e->block.row1);
      cols = std::max(cols, e->block.col1);
      if (e->content != nullptr) {
        const size_t i = static_cast<size_t>(std::find(contents.begin(), contents.end(), e->content) - contents.begin());
        ASSERT_LT(i, boxes.size());
        const CellBlock& want = expected.blocks[i];
        EXPECT_EQ(std::tie(e->block.row0, e->block.row1, e->block.col0, e->block.col1),
                  std::tie(want.row0, want.row1, want.col0, want.col1))
            << "round " << round << " region " << i;
      }
      for (int r = e->block.row0; r < e->block.row1; ++r)
        for (int k = e->block.col0; k < e->block.col1; ++k) ++cover[{r, k}];
    }
    int min_row = rows, min_col = cols;
    for (const tableElement* e : table->elements()) {
      min_row = std::min(min_row, e->block.row0);
      min_col = std::min(min_col, e->block.col0);
    }
    EXPECT_EQ(cover.size(), static_cast<size_t>((rows - min_row) * (cols - min_col))) << "round " << round;
    for (const auto& [cell, n] : cover) EXPECT_EQ(n, 1) << "round " << round;
    // Sorted by first row, then first column.
    const auto& els = table->elements();
    for (size_t k = 1; k < els.size(); ++k) {
      EXPECT_LE(std::tie(els[k - 1]->block.row0, els[k - 1]->block.col0), std::tie(els[k]->block.row0, els[k]->block.col0));
    }
  }
  EXPECT_GT(laid_out, 100);
  EXPECT_GT(refused, 50);
}

TEST(TableLayout, RegionsWithinTheToleranceOfEachOtherOverlap) {
  mathml::block_alloc arena(4096);
  std::vector<std::unique_ptr<Named>> keep;
  const std::vector<LayoutBox> boxes = {{100, 140, 50, 150}, {102, 130, 53, 120}};
  EXPECT_THROW(arrange_elements(arena, make_grid_elements(arena, boxes, 4, contents_for(keep, 2)), false),
               std::runtime_error);
}

TEST(TableLayout, ListsOfAnyLengthComeFromTheBlockAllocator) {
  // A diagonal of 1,500 regions: element lists far beyond one 4,096-byte block.
  mathml::block_alloc arena(4096);
  std::vector<std::unique_ptr<Named>> keep;
  std::vector<LayoutBox> boxes;
  for (int i = 0; i < 1500; ++i) boxes.push_back({i * 20, i * 20 + 10, i * 20, i * 20 + 10});
  const auto* table = static_cast<const htmlTable*>(
      arrange_elements(arena, make_grid_elements(arena, boxes, 4, contents_for(keep, boxes.size())), false));
  size_t regions = 0;
  for (const tableElement* e : table->elements()) regions += e->content != nullptr ? 1 : 0;
  EXPECT_EQ(regions, 1500u);
  EXPECT_GT(arena.block_count(), 1u);
}

TEST(TableLayout, ARegionReachesDownToItsBaselineBelowItsBox) {
  // The first region's baseline (40) lies below its box (bottom 20) and level with the second
  // region's bottom: both end on the same grid line.
  docRegion low(shpBox(0, 0, 50, 20, 0, 40));
  docRegion beside(shpBox(60, 0, 100, 40, 60, 30));
  mathml::block_alloc arena(4096);
  const auto* table = static_cast<const htmlTable*>(make_html_layout(arena, {&low, &beside}, 4, false));
  ASSERT_EQ(table->elements().size(), 3u);  // two regions and the filler between them
  for (const tableElement* e : table->elements()) {
    EXPECT_EQ(e->block.row0, 0);
    EXPECT_EQ(e->block.row1, 1);
  }
  EXPECT_EQ(static_cast<const tsRegionWrapper*>(table->elements()[0]->content)->region(), &low);
  EXPECT_EQ(table->elements()[1]->content, nullptr);
}

class TableText : public ::testing::Test {
 protected:
  std::string write(const std::vector<LayoutBox>& boxes, bool multiple, htmlExportOptions o = {}) {
    o.no_template = false;
    std::ostringstream out;
    {
      HTMLFileStream stream(out);
      HTMLWriter writer(stream, nullptr, o, true, 600);
      mathml::block_alloc arena(4096);
      std::vector<std::unique_ptr<Named>> keep;
      const htmlReg* layout =
          arrange_elements(arena, make_grid_elements(arena, boxes, o.pixel_tolerance, contents_for(keep, boxes.size())),
                           multiple);
      layout->write(writer, HtmlRegionContext{});
    }
    return out.str();
  }
};

TEST_F(TableText, OneRegionIsOneCell) {
  EXPECT_EQ(write({{10, 30, 10, 90}}, false), "<table cellspacing=\"2\" width=\"600\">\n<tr>\n<td>\nR0\n</td>\n</tr>\n</table>\n");
}

TEST_F(TableText, RegionsSideBySideShareARowWithFillerCells) {
  htmlExportOptions o;
  o.border = 1;
  o.cell_spacing = 0;
  o.filler = "&nbsp;";
  o.align = "left";
  o.valign = "top\"";
  const std::string text = write({{10, 30, 10, 50}, {10, 40, 60, 90}}, false, o);
  EXPECT_EQ(text,
            "<table border=\"1\" width=\"600\">\n<tr>\n"
            "<td align=\"left\" valign=\"top&quot;\">\nR0\n</td>\n"
            "<td align=\"left\" valign=\"top&quot;\">\n&nbsp;</td>\n"
            "<td rowspan=\"2\" align=\"left\" valign=\"top&quot;\">\nR1\n</td>\n"
            "</tr>\n<tr>\n"
            "<td align=\"left\" valign=\"top&quot;\">\n&nbsp;</td>\n"
            "<td align=\"left\" valign=\"top&quot;\">\n&nbsp;</td>\n"
            "</tr>\n</table>\n");
}

TEST_F(TableText, AWideRegionAloneOnItsRowsEndsABandAndABandOfOneHasNoTable) {
  // A heading across two columns, then two regions side by side, then one alone.
  const std::string text =
      write({{0, 20, 0, 100}, {30, 50, 0, 40}, {30, 50, 60, 100}, {60, 80, 0, 40}}, true);
  EXPECT_EQ(text.find("R0"), 0u) << text;
  EXPECT_NE(text.find("<table"), std::string::npos);
  const size_t table = text.find("<table");
  EXPECT_LT(text.find("R1"), text.find("R2"));
  EXPECT_GT(text.find("R1"), table);
  // Two bands: the heading alone, then the rest in one table.
  EXPECT_EQ(text.find("<table", table + 1), std::string::npos) << text;
  ElementList list = [&] {
    static mathml::block_alloc arena(4096);
    return make_grid_elements(arena, {{0, 20, 0, 100}, {30, 50, 0, 40}, {30, 50, 60, 100}, {60, 80, 0, 40}}, 4, {});
  }();
  const auto bands = split_into_bands(list);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].size(), 1u);
  EXPECT_EQ(bands[1].size(), 3u);
}

}  // namespace
