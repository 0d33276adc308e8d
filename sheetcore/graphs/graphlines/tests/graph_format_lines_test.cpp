// The 2-D graph format block in the legacy body: the lines a format writes, round trips with
// every field changed, the older generations read from hand-written blocks, names at the
// width of the block, the oldest descriptor and the configuration lines of the defaults.
#include <gtest/gtest.h>

#include <string>

#include "graphs/d2_graph_format.h"
#include "graphs/graph_defaults.h"
#include "graphs/graph_format_lines.h"
#include "graphs/plot_nodes.h"
#include "record_lines.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr unsigned kCurrent = 304020000;
constexpr unsigned kMiddle = 302100000;
constexpr unsigned kOldest = 302000000;

// PLOT(y side, x side), each side's left operand's left operand BIND(upper, lower).
struct PlotFixture {
  PlotFixture() {
    plot = buynode(nw::PLOT);
    for (int side = 0; side < 2; ++side) {
      tree* bind = buynode(nw::BIND);
      bind->hangLeft(buynullo());
      bind->hangRight(buynullo());
      tree* holder = buynode(nw::SEQUENCE);
      holder->hangLeft(bind);
      tree* axis = buynode(nw::SEQUENCE);
      axis->hangLeft(holder);
      if (side == 0) plot->hangLeft(axis);
      else plot->hangRight(axis);
    }
  }
  ~PlotFixture() {
    set_plot_node_format(plot, nullptr);
    selltree(plot);
  }
  tree* limit(int i) { return plot_limit_nodes(plot).node[i]; }
  tree* plot;
};

TEST(GraphFormatLines, DefaultFormatWritesTheDocumentedLines) {
  d2_graph_format f;
  RecordFilePtr file = begun_memory_record_file();
  ASSERT_TRUE(write_2d_graph_format(file.get(), &f, nullptr));
  const auto lines = records_of(file.get());
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[0], "0 0 1 1 1 0 0 1 1 ");
  EXPECT_EQ(lines[2 + 3], "0 4 3 0 1 1 NO-TRACE-STRING");
  EXPECT_EQ(lines[18], "0 1 1 21 15 0 0 3 ");
  EXPECT_EQ(lines[2], "0 1 0 0 1 1 " + std::string("NO-TRACE-STRING") + std::string(47, ' ') +
                          " 0 0 0 0 0");
  // Without a format nothing is written.
  RecordFilePtr none = begun_memory_record_file();
  EXPECT_TRUE(write_2d_graph_format(none.get(), nullptr, nullptr));
  EXPECT_TRUE(records_of(none.get()).empty());
}

void change_every_field(d2_graph_format& f) {
  int v = 2;
  for (axisFormat* a : {&f.x_axis, &f.y_axis}) {
    a->log_scale = 1; a->grid_lines = 1; a->numbered = 0; a->autoscale = 0;
    a->auto_grid = 0; a->grid_count = v++; a->show_markers = 1; a->show_label = 0;
    a->axis_option = 0;
    a->set_label(a == &f.x_axis ? "time in s" : "amplitude");
  }
  for (int n = 0; n < kTraceCount; ++n) {
    trace2D& t = f.get_trace(n);
    t.symbol = (n + 2) % 6; t.line_style = (n + 1) % 5; t.colour = (n + 5) % 8;
    t.type = n % 6; t.line_weight = n % 3 + 2; t.saved_weight = n % 4 + 1;
    if (n % 3 == 0) t.name = "curve " + std::to_string(n);
  }
  f.hide_arguments = 1; f.hide_legend = 0; f.axes_style = 2; f.width = 33; f.height = 44;
  f.left_indent = 7; f.kind = 1; f.title_flags = 5; f.equal_scales = 1;
  f.set_title("Pressure^curve");
}

TEST(GraphFormatLines, EveryFieldRoundTripsWithTheLimitFlags) {
  BodyVersion version(kCurrent);
  d2_graph_format f;
  change_every_field(f);
  PlotFixture written;
  written.limit(0)->setAttr(nattr::AUTO_FILLED);
  written.limit(3)->setAttr(nattr::AUTO_FILLED);
  RecordFilePtr file = begun_memory_record_file();
  ASSERT_TRUE(write_2d_graph_format(file.get(), &f, written.plot));
  file->position = 0;

  PlotFixture read;
  auto back = read_2d_graph_format(file.get(), read.plot);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x_axis, f.x_axis);
  EXPECT_EQ(back->y_axis, f.y_axis);
  for (int n = 0; n < kTraceCount; ++n) {
    SCOPED_TRACE(n);
    const trace2D& t = back->get_trace(n);
    const trace2D& w = f.get_trace(n);
    EXPECT_EQ(t.symbol, w.symbol);
    EXPECT_EQ(t.line_style, w.line_style);
    EXPECT_EQ(t.colour, w.colour);
    EXPECT_EQ(t.type, w.type);
    EXPECT_EQ(t.line_weight, w.line_weight);
    EXPECT_EQ(t.saved_weight, w.saved_weight);
    // Trace 0's name comes back padded to the block's width.
    if (n == 0) EXPECT_EQ(t.name, *w.name + std::string(62 - w.name->size(), ' '));
    else EXPECT_EQ(t.name, w.name);
  }
  EXPECT_EQ(back->hide_arguments, 1);
  EXPECT_EQ(back->hide_legend, 0);
  EXPECT_EQ(back->axes_style, 2);
  EXPECT_EQ(back->width, 33);
  EXPECT_EQ(back->height, 44);
  EXPECT_EQ(back->left_indent, 7);
  EXPECT_EQ(back->kind, 1);
  EXPECT_EQ(back->title_flags, 5);
  EXPECT_STREQ(back->title, "Pressure^curve");
  EXPECT_EQ(back->equal_scales, 1);
  const bool expected[4] = {true, false, false, true};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(read.limit(i)->tstAttr(nattr::AUTO_FILLED), expected[i]) << i;
}

TEST(GraphFormatLines, TraceZeroNamesStayWithinTheBlockWidth) {
  BodyVersion version(kCurrent);
  struct Case {
    std::string name;
    std::string read_back;
  };
  const std::string long62(62, 'n');
  const Case cases[] = {
      {"A", "A" + std::string(61, ' ')},
      {long62, long62},
      {long62 + "z", long62},           // 63 characters: cut when written
      {std::string(300, 'q'), std::string(62, 'q')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.size());
    d2_graph_format f;
    f.get_trace(0).name = c.name;
    f.equal_scales = 1;
    PlotFixture written;
    written.limit(2)->setAttr(nattr::AUTO_FILLED);
    RecordFilePtr file = begun_memory_record_file();
    ASSERT_TRUE(write_2d_graph_format(file.get(), &f, written.plot));
    for (const auto& line : records_of(file.get())) EXPECT_LE(line.size(), 254u);
    PlotFixture read;
    auto back = read_2d_graph_format(file.get(), read.plot);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->get_trace(0).name, c.read_back);
    EXPECT_EQ(back->equal_scales, 1);
    EXPECT_TRUE(read.limit(2)->tstAttr(nattr::AUTO_FILLED));
  }
  // A long name on a later trace keeps the block at 19 records.
  d2_graph_format f;
  f.get_trace(9).name = std::string(400, 'w');
  RecordFilePtr file = begun_memory_record_file();
  ASSERT_TRUE(write_2d_graph_format(file.get(), &f, nullptr));
  EXPECT_EQ(records_of(file.get()).size(), 19u);
  auto back = read_2d_graph_format(file.get(), nullptr);
  EXPECT_EQ(back->get_trace(9).name, std::string(62, 'w'));
  EXPECT_STREQ(back->title, "");
}

TEST(GraphFormatLines, StemAndSolidBarSpellings) {
  struct Case {
    int trace, type, style;
    const char* start;
  };
  const Case cases[] = {
      {0, TRACE_STEM, 3, "0 0 0 1 1 1 "},
      {4, TRACE_STEM, 3, "0 0 0 6 1 1 "},
      {0, TRACE_SOLIDBAR, 3, "0 3 0 3 1 1 "},
      {4, TRACE_SOLIDBAR, 2, "0 2 0 3 1 1 "},
  };
  for (const auto& c : cases) {
    d2_graph_format f;
    trace2D& t = f.get_trace(c.trace);
    t = trace2D();
    t.type = c.type;
    t.line_style = c.style;
    RecordFilePtr file = begun_memory_record_file();
    ASSERT_TRUE(write_2d_graph_format(file.get(), &f, nullptr));
    EXPECT_EQ(records_of(file.get())[2 + c.trace].rfind(c.start, 0), 0u)
        << c.trace << " " << c.type << ": " << records_of(file.get())[2 + c.trace];
  }
}

std::vector<std::string> older_block(const std::string& x, const std::string& y,
                                     const std::string& trace0, const std::string& graph) {
  std::vector<std::string> r = {x, y, trace0};
  for (int n = 1; n < kTraceCount; ++n) r.push_back("1 2 3 0 trace " + std::to_string(n));
  r.push_back(graph);
  return r;
}

TEST(GraphFormatLines, MiddleGenerationBlocks) {
  BodyVersion version(kMiddle);
  RecordFilePtr file = file_of_records(
      older_block("1 1 0 1 0 1 0 Seconds", "0 0 1 0 5 0 1", "0 0 2 0", "1 0 25 17 1 2 Title"));
  auto f = read_2d_graph_format(file.get(), nullptr);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->x_axis.log_scale, 1);
  EXPECT_EQ(f->x_axis.autoscale, 1);
  EXPECT_EQ(f->x_axis.auto_grid, 1);
  EXPECT_EQ(f->x_axis.axis_option, 1);
  EXPECT_STREQ(f->x_axis.label, "Seconds");
  EXPECT_EQ(f->y_axis.grid_count, 5);
  EXPECT_EQ(f->y_axis.auto_grid, 0);
  EXPECT_STREQ(f->y_axis.label, "");
  const trace2D& t0 = f->get_trace(0);
  EXPECT_EQ(t0.line_style, 1);  // no symbol and no line: a line
  EXPECT_EQ(t0.colour, 2);
  EXPECT_FALSE(t0.name);
  EXPECT_EQ(t0.line_weight, 1);
  EXPECT_EQ(f->get_trace(5).name, "trace 5");
  EXPECT_EQ(f->get_trace(5).symbol, 1);
  EXPECT_EQ(f->hide_arguments, 1);
  EXPECT_EQ(f->width, 25);
  EXPECT_EQ(f->height, 17);
  EXPECT_EQ(f->kind, 1);
  EXPECT_EQ(f->title_flags, 2);
  EXPECT_STREQ(f->title, "Title");
  EXPECT_EQ(f->axes_style, 1);
  EXPECT_EQ(f->left_indent, 0);
}

TEST(GraphFormatLines, OldestGenerationBlocks) {
  BodyVersion version(kOldest);
  RecordFilePtr file = file_of_records(
      older_block("0 1 1 1 4 1 0 Lost", "1 0 0 0 0 1 0", "2 1 1 1 NO-TRACE-STRING", "1 1 30 20"));
  auto f = read_2d_graph_format(file.get(), nullptr);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->x_axis.autoscale, 0);
  EXPECT_EQ(f->y_axis.autoscale, 1);
  for (const axisFormat* a : {&f->x_axis, &f->y_axis}) {
    EXPECT_EQ(a->show_markers, 0);
    EXPECT_EQ(a->show_label, 1);
    EXPECT_STREQ(a->label, "");
  }
  EXPECT_FALSE(f->get_trace(0).name);
  EXPECT_EQ(f->get_trace(0).type, 1);
  EXPECT_EQ(f->kind, 0);  // four numbers
  EXPECT_EQ(f->width, 30);
  EXPECT_EQ(f->title_flags, 3);
  EXPECT_STREQ(f->title, "");

  RecordFilePtr five = file_of_records(older_block("0", "0", "0", "0 1 30 20 1"));
  EXPECT_EQ(read_2d_graph_format(five.get(), nullptr)->kind, 1);
}

TEST(GraphFormatLines, AnEmptyFirstRecordGivesNoFormat) {
  RecordFilePtr file = file_of_records({"", "0 0 1 1 1 0 0 1 1 "});
  EXPECT_FALSE(read_2d_graph_format(file.get(), nullptr));
  RecordFilePtr empty = begun_memory_record_file();
  EXPECT_FALSE(read_2d_graph_format(empty.get(), nullptr));
}

TEST(GraphFormatLines, PlotNodeBlocksBelowErrorWrappers) {
  PlotFixture p;
  d2_graph_format f;
  f.width = 40;
  set_plot_node_format(p.plot, &f);
  tree* wrapper = buynode(nw::SERROR);
  wrapper->hangRight(p.plot);
  RecordFilePtr file = begun_memory_record_file();
  ASSERT_TRUE(write_plot_node_format(file.get(), wrapper));
  const auto lines = records_of(file.get());
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[18].rfind("0 1 1 40 ", 0), 0u);
  wrapper->right = nullptr;
  sellnode(wrapper);
  p.plot->parent = nullptr;

  RecordFilePtr none = begun_memory_record_file();
  tree* name = buyname("x");
  EXPECT_TRUE(write_plot_node_format(none.get(), name));
  EXPECT_TRUE(records_of(none.get()).empty());
  selltree(name);
}

TEST(GraphFormatLines, OldestDescriptors) {
  struct Trace {
    int symbol, style, type;
  };
  DocGraphDefaults defaults;
  defaults.get(0)->x_axis.set_label("kept");
  auto f = read_old_plot_descriptor(&defaults, "64,2,7,30,Oxe");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->width, 30);
  EXPECT_EQ(f->height, 14);
  EXPECT_EQ(f->y_axis.log_scale, 1);
  EXPECT_EQ(f->y_axis.grid_lines, 0);
  EXPECT_EQ(f->x_axis.log_scale, 0);
  EXPECT_EQ(f->x_axis.grid_lines, 1);
  EXPECT_EQ(f->x_axis.autoscale, 1);
  EXPECT_EQ(f->y_axis.autoscale, 1);
  EXPECT_STREQ(f->x_axis.label, "kept");
  const Trace oxe[] = {{SYMBOL_BOX, 1, TRACE_LINES}, {SYMBOL_XXS, 0, TRACE_LINES},
                       {SYMBOL_NONE, 1, TRACE_STEP}};
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(f->get_trace(n).symbol, oxe[n].symbol) << n;
    EXPECT_EQ(f->get_trace(n).line_style, oxe[n].style) << n;
    EXPECT_EQ(f->get_trace(n).type, oxe[n].type) << n;
  }
  EXPECT_EQ(f->hide_legend, 1);
  EXPECT_EQ(f->axes_style, 1);

  f = read_old_plot_descriptor(&defaults, "128,1,5,20,ePdbslVvcz");
  ASSERT_TRUE(f);
  // The e takes traces 0 and 1 and the P after it is not looked at.
  const Trace walked[] = {{0, 1, TRACE_ERROR},    {0, 1, TRACE_ERROR},
                          {0, 1, TRACE_POINTS},   {0, 1, TRACE_BAR},
                          {0, 1, TRACE_STEP},     {0, 1, TRACE_DRAW},
                          {SYMBOL_DIAMOND, 1, 0}, {SYMBOL_DIAMOND, 0, 0},
                          {SYMBOL_CIRCLE, 1, 0},  {0, 1, TRACE_LINES}};
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(f->get_trace(n).symbol, walked[n].symbol) << n;
    EXPECT_EQ(f->get_trace(n).line_style, walked[n].style) << n;
    EXPECT_EQ(f->get_trace(n).type, walked[n].type) << n;
  }
  EXPECT_EQ(f->x_axis.grid_lines, 0);
  EXPECT_EQ(f->y_axis.log_scale, 1);
  EXPECT_EQ(f->x_axis.autoscale, 0);
  EXPECT_EQ(f->y_axis.show_label, 1);
  EXPECT_STREQ(f->x_axis.label, "");

  // Too many letters and broken descriptors still give a format.
  for (const char* text : {"0,0,1,1,OOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOe", "garbage", "",
                           "1,2,2147483647,-5,X", "3,3,3"})
    EXPECT_TRUE(read_old_plot_descriptor(&defaults, text)) << text;
}

TEST(GraphFormatLines, DefaultFormatsTravelAsConfigurationLines) {
  BodyVersion version(kCurrent);
  DocGraphDefaults defaults;
  defaults.get(0)->width = 50;
  RecordFilePtr file = begun_memory_record_file();
  ASSERT_TRUE(write_default_plot_formats(file.get(), defaults, ".CMD "));
  auto lines = records_of(file.get());
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[0], ".CMD PLOTFORMAT");

  auto polar = std::make_unique<d2_graph_format>(1);
  polar->height = 60;
  defaults.replace(std::move(polar));
  RecordFilePtr both = begun_memory_record_file();
  ASSERT_TRUE(write_default_plot_formats(both.get(), defaults, ""));
  lines = records_of(both.get());
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[20], "PLOTFORMAT");

  DocGraphDefaults read;
  std::string command;
  readrec_cstring(both.get(), command);
  read_plot_format_command(both.get(), read, false);
  readrec_cstring(both.get(), command);
  read_plot_format_command(both.get(), read, false);
  ASSERT_TRUE(read.stored(0) && read.stored(1));
  EXPECT_EQ(read.stored(0)->width, 50);
  EXPECT_EQ(read.stored(1)->height, 60);

  DocGraphDefaults old;
  RecordFilePtr again = begun_memory_record_file();
  write_default_plot_formats(again.get(), defaults, "");
  readrec_cstring(again.get(), command);
  read_plot_format_command(again.get(), old, true);
  EXPECT_FALSE(old.stored(0));
}

}  // namespace
