// The format lines and data record lines of old 3-D plots: defaults of each kind, the upgrades
// of the older generations, the plot's size in grid cells, the record count of the line, and
// the data record lines with their counts and the upgrading mark.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "graphs/plot3d_data_lines.h"
#include "graphs/plot3d_format_line.h"
#include "graphs/plot_data_records.h"
#include "record_lines.h"
#include "testsupport/skip.h"

namespace {

struct Plot3DState : testing::Test {
  void SetUp() override { reset_3d_plot_state(); }
  void TearDown() override { reset_3d_plot_state(); }
};

// A 256-byte block holding the line.
struct LineBlock {
  explicit LineBlock(const std::string& text) {
    std::strncpy(bytes, text.c_str(), sizeof bytes - 1);
  }
  char bytes[kPlot3DLineSize] = {};
};

using Plot3DLines = Plot3DState;

TEST_F(Plot3DLines, DefaultLinesParseAndRemembertheKind) {
  for (int kind = 3; kind <= 7; ++kind) {
    Plot3DFormat f;
    ASSERT_TRUE(parse_plot3d_format(default_3d_plot_format_of(kind), f)) << kind;
    EXPECT_EQ(f.kind, kind);
    char line[kPlot3DLineSize];
    write_plot3d_format(f, line, sizeof line);
    EXPECT_STREQ(line, default_3d_plot_format_of(kind));
  }
  EXPECT_EQ(default_3d_plot_format_of(8), nullptr);
  Plot3DFormat f;
  ASSERT_TRUE(parse_plot3d_format(default_3d_plot_format(), f));
  EXPECT_EQ(f.kind, 4);
  remember_3d_plot_kind(7);
  ASSERT_TRUE(parse_plot3d_format(default_3d_plot_format(), f));
  EXPECT_EQ(f.kind, 7);
  EXPECT_EQ(f.view1, 30);
  EXPECT_EQ(f.box_flags, 6);
  reset_3d_plot_state();
  EXPECT_EQ(remembered_3d_plot_kind(), 0);
}

TEST_F(Plot3DLines, NewSurfaceWritesItsCountAndThreeRecordLines) {
  auto data = threeDgraphData::with_default_records();
  LineBlock line(default_3d_plot_format());
  update_3d_format_data_count(line.bytes, sizeof line.bytes, data.get());
  Plot3DFormat f;
  ASSERT_TRUE(parse_plot3d_format(line.bytes, f));
  EXPECT_EQ(f.record_count, 3);
  EXPECT_EQ(f.kind, 4);

  RecordFilePtr file = begun_memory_record_file();
  ASSERT_TRUE(write_3d_plot_data(file.get(), line.bytes, data.get()));
  const auto lines = records_of(file.get());
  const std::vector<std::string> expected = {"2 5 21 21 0 1 1.5 7", "1 5 4 3 0 4 1 0",
                                             "3 1 2 0.1"};
  EXPECT_EQ(lines, expected);

  // Read back into a fresh list after the upgrade of a current line.
  ASSERT_EQ(upgrade_3d_plot_format(line.bytes, sizeof line.bytes), 3);
  EXPECT_FALSE(upgrading_3d_plot());
  threeDgraphData back;
  read_records(file.get(), back, 3);
  ASSERT_EQ(back.count(), 3);
  EXPECT_EQ(back.records[0]->type, GRIDDER_DATA);
  EXPECT_EQ(back.records[1]->type, XYZ_TRACE_DATA);
  EXPECT_EQ(back.records[2]->type, BAR_DATA);
  EXPECT_EQ(static_cast<gridderData*>(back.records[0].get())->method, 5);
  EXPECT_EQ(static_cast<barData*>(back.records[2].get())->spacing, 0.1);
}

TEST_F(Plot3DLines, RecordCountFollowsTheRecords) {
  auto data = threeDgraphData::with_default_records();
  std::string text = default_3d_plot_format_of(5);
  text[4] = '2';  // field 3
  LineBlock line(text);
  update_3d_format_data_count(line.bytes, sizeof line.bytes, data.get());
  Plot3DFormat f;
  ASSERT_TRUE(parse_plot3d_format(line.bytes, f));
  EXPECT_EQ(f.record_count, 3);
  // No records, or a line that is not current: unchanged; nothing written for them.
  threeDgraphData empty;
  LineBlock other(text);
  update_3d_format_data_count(other.bytes, sizeof other.bytes, &empty);
  EXPECT_STREQ(other.bytes, text.c_str());
  RecordFilePtr file = begun_memory_record_file();
  EXPECT_TRUE(write_3d_plot_data(file.get(), "10 35 0 0", data.get()));
  EXPECT_TRUE(write_3d_plot_data(file.get(), other.bytes, &empty));
  EXPECT_TRUE(records_of(file.get()).empty());
}

TEST_F(Plot3DLines, OlderGenerationsUpgrade) {
  struct Case {
    const char* line;
    int kind, width, height;
    double x_lower, x_upper;
    int title_flags;
    const char* title;
    int drawing_flags, box_flags, kept;
  };
  const Case cases[] = {
      {"1 1 1 4 0 20 30 1 1 4 0 0 1 1 1 5 -2 2 -1 1 3 T", 3, 30, 20, -2, 2, 3, "T", 0, 0, 90},
      {"1 1 1 4 0 20 30 1 1 4 0 0 1 1 1 5 -2 2 -1 1", 3, 30, 20, -2, 2, 3, "NO-TITLE", 0, 0, 90},
      {"1 1 1 4 0 20 30 1 1 4 0 0 1 1 1 5 -2 2 -1 1 1 two words", 3, 30, 20, -2, 2, 1,
       "two words", 0, 0, 90},
      {"15 40 0 0 77 12 18 1 6 0 1 5 Wave", 4, 18, 12, -1, 1, 5, "Wave", 3, 6, 77},
      {"15 40 0 0 77 12 18 0 1 1 1", 4, 18, 12, -1, 1, 3, "NO-TITLE", 0, 0, 77},
      {"15 40 0 0 77 12 18 1 0 1", 4, 18, 12, -1, 1, 3, "NO-TITLE", 1, 4, 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    reset_3d_plot_state();
    LineBlock line(c.line);
    EXPECT_EQ(upgrade_3d_plot_format(line.bytes, sizeof line.bytes), 0);
    EXPECT_TRUE(upgrading_3d_plot());
    Plot3DFormat f;
    ASSERT_TRUE(parse_plot3d_format(line.bytes, f)) << line.bytes;
    EXPECT_EQ(f.kind, c.kind);
    EXPECT_EQ(f.record_count, 0);
    EXPECT_EQ(f.width, c.width);
    EXPECT_EQ(f.height, c.height);
    EXPECT_EQ(f.x.lower, c.x_lower);
    EXPECT_EQ(f.x.upper, c.x_upper);
    EXPECT_EQ(f.title_flags, c.title_flags);
    EXPECT_STREQ(f.title, c.title);
    EXPECT_EQ(f.drawing_flags, c.drawing_flags);
    EXPECT_EQ(f.box_flags, c.box_flags);
    EXPECT_EQ(f.kept, c.kept);
    EXPECT_EQ(f.fill_colour, 16777215);
    EXPECT_EQ(f.x.autoscale, 1);
    // An upgraded line stays current.
    EXPECT_EQ(upgrade_3d_plot_format(line.bytes, sizeof line.bytes), 0);
    EXPECT_FALSE(upgrading_3d_plot());
  }
  // The 22-field upgrade keeps the axes it carries.
  LineBlock line(cases[0].line);
  upgrade_3d_plot_format(line.bytes, sizeof line.bytes);
  Plot3DFormat f;
  ASSERT_TRUE(parse_plot3d_format(line.bytes, f));
  EXPECT_EQ(f.x.grid_count, 4);
  EXPECT_EQ(f.z.grid_count, 5);
  EXPECT_EQ(f.y.lower, -1);
  EXPECT_EQ(f.z.lower, -1);
  EXPECT_EQ(f.view1, 10);
  EXPECT_EQ(f.view2, 35);

  // The oldest upgrade takes any line as 13 fields.
  LineBlock current(default_3d_plot_format_of(3));
  upgrade_oldest_3d_plot_format(current.bytes, sizeof current.bytes);
  ASSERT_TRUE(parse_plot3d_format(current.bytes, f));
  EXPECT_EQ(f.kind, 4);
  EXPECT_EQ(f.view1, 1);
}

TEST_F(Plot3DLines, RewritesStayInTheirBlock) {
  const std::string long_title(600, 't');
  std::string text = "1 1 1 4 0 20 30 1 1 4 0 0 1 1 1 5 -2 2 -1 1 3 " + long_title;
  char block[kPlot3DLineSize + 16];
  std::memset(block, 'G', sizeof block);  // guard bytes after the block
  std::strncpy(block, text.c_str(), kPlot3DLineSize - 1);
  block[kPlot3DLineSize - 1] = '\0';
  upgrade_3d_plot_format(block, kPlot3DLineSize);
  EXPECT_LT(std::strlen(block), kPlot3DLineSize);
  for (size_t i = kPlot3DLineSize; i < sizeof block; ++i) EXPECT_EQ(block[i], 'G');
  Plot3DFormat f;
  ASSERT_TRUE(parse_plot3d_format(block, f));
  EXPECT_EQ(f.title[0], 't');

  const GridUnits grid{10, 20};
  set_3d_plot_format_size(block, kPlot3DLineSize, 2147483647, -2147483647, grid);
  EXPECT_LT(std::strlen(block), kPlot3DLineSize);
  for (size_t i = kPlot3DLineSize; i < sizeof block; ++i) EXPECT_EQ(block[i], 'G');
}

TEST_F(Plot3DLines, SizeInGridCells) {
  const GridUnits grid{12, 16};
  LineBlock line(default_3d_plot_format_of(4));
  int32_t w = 0, h = 0;
  ASSERT_TRUE(read_3d_plot_size(line.bytes, sizeof line.bytes, grid, w, h));
  EXPECT_EQ(w, 360);
  EXPECT_EQ(h, 480);
  set_3d_plot_format_size(line.bytes, sizeof line.bytes, 131, 50, grid);
  ASSERT_TRUE(read_3d_plot_size(line.bytes, sizeof line.bytes, grid, w, h));
  EXPECT_EQ(w, 120);  // 10 columns, rounded down
  EXPECT_EQ(h, 48);
  // An older line is upgraded first; a grid of 0 counts as one pixel.
  LineBlock old("1 1 1 4 0 20 30 1 1 4 0 0 1 1 1 5 -2 2 -1 1 3 T");
  ASSERT_TRUE(read_3d_plot_size(old.bytes, sizeof old.bytes, grid, w, h));
  EXPECT_EQ(w, 360);
  EXPECT_EQ(h, 320);
  set_3d_plot_format_size(old.bytes, sizeof old.bytes, 40, 50, GridUnits{0, 0});
  ASSERT_TRUE(read_3d_plot_size(old.bytes, sizeof old.bytes, GridUnits{1, 1}, w, h));
  EXPECT_EQ(w, 40);
}

TEST_F(Plot3DLines, RecordLinesAreReadIntoThreeSlotsAtMost) {
  RecordFilePtr file = file_of_records({"3 2 1 0.25", "9 9 9", "1 2 3 4 5 6 7 1", "2 5 8 9 2 1",
                                        "3 3 3 0.5", "1 1 1 1 1 1 1 1", "3 1 1 0.1"});
  auto data = threeDgraphData::with_default_records();
  read_records(file.get(), *data, 6);  // more than the slots
  ASSERT_EQ(data->count(), 3);
  ASSERT_EQ(data->records[0]->type, BAR_DATA);
  EXPECT_EQ(static_cast<barData*>(data->records[0].get())->spacing, 0.25);
  // The unknown line left slot 1 as it was (the default trace record).
  EXPECT_EQ(data->records[1]->type, XYZ_TRACE_DATA);
  EXPECT_EQ(static_cast<xyzTraceData*>(data->records[1].get())->symbol, 5);
  ASSERT_EQ(data->records[2]->type, XYZ_TRACE_DATA);
  const auto* t = static_cast<xyzTraceData*>(data->records[2].get());
  EXPECT_EQ(t->symbol, 2);
  EXPECT_EQ(t->connect, 1);
  // The six lines were taken from the file; the seventh is next.
  std::string next;
  readrec_cstring(file.get(), next);
  EXPECT_EQ(next, "3 1 1 0.1");

  // An empty record ends the reading; short lines keep their defaults.
  RecordFilePtr early = file_of_records({"2 5 8", "", "3 3 3 0.5"});
  threeDgraphData list;
  read_records(early.get(), list, 3);
  ASSERT_EQ(list.count(), 1);
  const auto* g = static_cast<gridderData*>(list.records[0].get());
  EXPECT_EQ(g->rows, 8);
  EXPECT_EQ(g->columns, 21);
}

TEST_F(Plot3DLines, NoRecordLinesAreReadWhileUpgrading) {
  LineBlock old("15 40 0 0 77 12 18 1 6 0 1 5 Wave");
  EXPECT_EQ(upgrade_3d_plot_format(old.bytes, sizeof old.bytes), 0);
  RecordFilePtr file = file_of_records({"3 2 1 0.25"});
  threeDgraphData list;
  read_records(file.get(), list, 1);
  EXPECT_EQ(list.count(), 0);
  LineBlock current(default_3d_plot_format_of(6));
  EXPECT_EQ(upgrade_3d_plot_format(current.bytes, sizeof current.bytes), 0);
  read_records(file.get(), list, 1);
  EXPECT_EQ(list.count(), 1);
}

// The lines are C-locale text whatever the process locale says.
TEST_F(Plot3DLines, DecimalPointsUnderACommaLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
    TS_SKIP_WITHOUT("the de_DE locale");
  auto data = threeDgraphData::with_default_records();
  static_cast<barData*>(data->records[2].get())->spacing = 0.25;
  LineBlock line("1 1 1 4 0 20 30 1 1 4 0 0 1 1 1 5 -2.5 2 -1 1 3 T");
  upgrade_3d_plot_format(line.bytes, sizeof line.bytes);
  RecordFilePtr file = begun_memory_record_file();
  update_3d_format_data_count(line.bytes, sizeof line.bytes, data.get());
  write_3d_plot_data(file.get(), line.bytes, data.get());
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_NE(std::string(line.bytes).find(" -2.5 2 "), std::string::npos) << line.bytes;
  const auto lines = records_of(file.get());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "3 1 2 0.25");
}

}  // namespace
