// The format records of 2-D graphs in memory: a new format's traces, copying with its name
// rules, the document's defaults and the scratch format.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "graphs/d2_graph_format.h"
#include "graphs/graph_defaults.h"

namespace {

class CountedGraph : public GraphDisplayObject {
 public:
  explicit CountedGraph(int* alive) : alive_(alive) { ++*alive_; }
  ~CountedGraph() override { --*alive_; }

 private:
  int* alive_;
};

TEST(GraphFormat, NewFormatNumbersItsSixteenTraces) {
  d2_graph_format f;
  ASSERT_EQ(f.traces.size(), 16u);
  for (int n = 0; n < 16; ++n) {
    const trace2D& t = f.traces.at(n);
    EXPECT_EQ(t.line_style, n % 4 + 1) << n;
    EXPECT_EQ(t.colour, n % 7) << n;
  }
  const trace2D& t12 = f.get_trace(12);
  EXPECT_EQ(t12.line_style, 1);
  EXPECT_EQ(t12.colour, 5);
  EXPECT_EQ(t12.symbol, 0);
  EXPECT_EQ(t12.type, 0);
  EXPECT_EQ(t12.line_weight, 1);
  EXPECT_EQ(t12.saved_weight, 1);
  EXPECT_FALSE(t12.name.has_value());
  EXPECT_EQ(f.title[0], '\0');
  EXPECT_EQ(f.hide_legend, 1);
  EXPECT_EQ(f.width, 21);
  EXPECT_EQ(f.height, 15);
  EXPECT_EQ(f.title_flags, 3);
  EXPECT_EQ(f.axes_style, 1);
  EXPECT_EQ(f.x_axis.grid_colour, 0x0000FF00u);
  EXPECT_EQ(d2_graph_format(1).kind, 1);
}

TEST(GraphFormat, GetTraceMakesAMissingTraceWithItsNumberedStyle) {
  d2_graph_format f;
  f.traces.erase(9);
  const trace2D& t = f.get_trace(9);
  EXPECT_EQ(t.line_style, 2);
  EXPECT_EQ(t.colour, 2);
  EXPECT_EQ(f.traces.size(), 16u);
}

TEST(GraphFormat, TraceNameIsCustom) {
  struct Case {
    const char* name;
    int n;
    bool custom;
  } cases[] = {
      {nullptr, 0, false},   {"trace 1", 0, false}, {"trace 1", 1, true},  {"Trace 1", 0, true},
      {"trace 16", 15, false}, {"  ", 1, false},    {"\t \n", 3, false},   {"", 2, false},
      {"Speed", 4, true},    {" trace 1", 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(trace_name_is_custom(c.name, c.n), c.custom) << (c.name ? c.name : "null") << " " << c.n;
}

TEST(GraphFormat, CopyCarriesOnlyCustomNamesAsSeparateStrings) {
  d2_graph_format source(1);
  source.get_trace(0).name = "trace 1";
  source.get_trace(1).name = "  ";
  source.get_trace(2).name = "Speed";
  source.get_trace(3).symbol = SYMBOL_DIAMOND;
  source.x_axis.log_scale = 1;
  source.set_title("Title");
  source.width = 40;
  source.equal_scales = 1;
  int alive = 0;
  d2_graph_format target;
  target.graph = std::make_unique<CountedGraph>(&alive);
  GraphDisplayObject* kept = target.graph.get();
  target.get_trace(5).name = "Old";

  copy_2d_graph_format(&target, &source);

  EXPECT_FALSE(target.get_trace(0).name.has_value());
  EXPECT_FALSE(target.get_trace(1).name.has_value());
  ASSERT_TRUE(target.get_trace(2).name.has_value());
  EXPECT_EQ(*target.get_trace(2).name, "Speed");
  EXPECT_NE(target.get_trace(2).name->c_str(), source.get_trace(2).name->c_str());
  EXPECT_FALSE(target.get_trace(5).name.has_value());
  EXPECT_EQ(target.get_trace(3).symbol, SYMBOL_DIAMOND);
  EXPECT_EQ(target.x_axis, source.x_axis);
  EXPECT_STREQ(target.title, "Title");
  EXPECT_EQ(target.width, 40);
  EXPECT_EQ(target.equal_scales, 1);
  EXPECT_EQ(target.kind, 1);
  EXPECT_EQ(target.graph.get(), kept);
  EXPECT_EQ(alive, 1);

  // Null on either side changes nothing; a format copied onto itself keeps its names.
  copy_2d_graph_format(&target, nullptr);
  copy_2d_graph_format(nullptr, &source);
  copy_2d_graph_format(&target, &target);
  ASSERT_TRUE(target.get_trace(2).name.has_value());
  EXPECT_EQ(*target.get_trace(2).name, "Speed");

  delete_2d_graph_format(new_2d_graph_format());
  d2_graph_format* owned = new_2d_graph_format();
  owned->graph = std::make_unique<CountedGraph>(&alive);
  EXPECT_EQ(alive, 2);
  delete_2d_graph_format(owned);
  EXPECT_EQ(alive, 1);
}

TEST(GraphFormat, AxisFormatEqualityAndTexts) {
  axisFormat a, b;
  EXPECT_EQ(a, b);
  b.limit_edited = 1;
  EXPECT_NE(a, b);
  b = a;
  EXPECT_EQ(a, b);
  b.set_label("Distance");
  EXPECT_NE(a, b);
  a.set_label("Distance");
  EXPECT_EQ(a, b);
  b.grid_colour = 0x000000FF;
  EXPECT_NE(a, b);
  // A label longer than 40 characters keeps its first 40.
  const std::string long_text(60, 'x');
  a.set_label(long_text.c_str());
  EXPECT_EQ(std::strlen(a.label), 40u);
}

class GraphDefaultsTest : public ::testing::Test {
 protected:
  void TearDown() override { reset_graph_format_scratch(); }
  DocGraphDefaults defaults;
};

TEST_F(GraphDefaultsTest, DefaultsAreMadeOnFirstUseByKind) {
  EXPECT_EQ(stored_default_2d_graph_format(&defaults, 0), nullptr);
  EXPECT_EQ(stored_default_2d_graph_format(&defaults, 1), nullptr);
  d2_graph_format* xy = default_2d_graph_format(&defaults, 0);
  ASSERT_NE(xy, nullptr);
  EXPECT_EQ(xy->kind, 0);
  EXPECT_EQ(default_2d_graph_format(&defaults, 0), xy);
  EXPECT_EQ(stored_default_2d_graph_format(&defaults, 1), nullptr);
  d2_graph_format* polar = default_2d_graph_format(&defaults, 7);
  ASSERT_NE(polar, nullptr);
  EXPECT_EQ(polar->kind, 7);
  EXPECT_EQ(stored_default_2d_graph_format(&defaults, 1), polar);

  auto replacement = std::make_unique<d2_graph_format>(1);
  d2_graph_format* r = replacement.get();
  replace_default_2d_graph_format(&defaults, std::move(replacement));
  EXPECT_EQ(stored_default_2d_graph_format(&defaults, 1), r);
  EXPECT_EQ(stored_default_2d_graph_format(&defaults, 0), xy);

  clear_default_2d_graph_formats(&defaults);
  EXPECT_EQ(stored_default_2d_graph_format(&defaults, 0), nullptr);
  EXPECT_EQ(stored_default_2d_graph_format(&defaults, 1), nullptr);
  EXPECT_EQ(default_2d_graph_format(nullptr, 0), nullptr);
  EXPECT_EQ(stored_default_2d_graph_format(nullptr, 0), nullptr);
}

TEST_F(GraphDefaultsTest, StoringTheScratchAsDefaultDropsThePerGraphTexts) {
  d2_graph_format graph;
  graph.set_title("Pressure");
  graph.title_flags = 5;
  graph.x_axis.set_label("t");
  graph.x_axis.show_label = 0;
  graph.y_axis.set_label("p");
  graph.x_axis.grid_count = 7;
  graph.get_trace(4).type = TRACE_STEP;
  graph.width = 33;
  load_scratch_from_graph(&graph, &defaults, 0);
  store_scratch_as_default(&defaults);

  const d2_graph_format* d = stored_default_2d_graph_format(&defaults, 0);
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(d->title, "");
  EXPECT_EQ(d->title_flags, 3);
  EXPECT_STREQ(d->x_axis.label, "");
  EXPECT_STREQ(d->y_axis.label, "");
  EXPECT_EQ(d->x_axis.show_label, 1);
  EXPECT_EQ(d->x_axis.grid_count, 7);
  EXPECT_EQ(d->traces.at(4).type, TRACE_STEP);
  EXPECT_EQ(d->width, 33);
  // The scratch itself keeps them.
  EXPECT_STREQ(graph_format_scratch().title, "Pressure");
}

TEST_F(GraphDefaultsTest, ScratchMovesBetweenGraphsAndDefaults) {
  default_2d_graph_format(&defaults, 1)->height = 44;
  load_scratch_from_graph(nullptr, &defaults, 1);
  EXPECT_EQ(graph_format_scratch().height, 44);
  EXPECT_EQ(graph_format_scratch().kind, 1);

  set_scratch_title("Orbit", 1);
  set_scratch_x_axis_label("r", 0);
  set_scratch_y_axis_label("theta", 1);
  std::unique_ptr<d2_graph_format> graph;
  apply_scratch_to_graph(graph);
  ASSERT_NE(graph, nullptr);
  EXPECT_STREQ(graph->title, "Orbit");
  EXPECT_EQ(graph->title_flags, 1);
  EXPECT_STREQ(graph->x_axis.label, "r");
  EXPECT_EQ(graph->x_axis.show_label, 0);
  EXPECT_STREQ(graph->y_axis.label, "theta");
  EXPECT_EQ(graph->height, 44);

  const auto fresh = format_from_default(&defaults, 1);
  EXPECT_EQ(fresh->height, 44);
  EXPECT_EQ(fresh->kind, 1);
  EXPECT_EQ(format_from_default(nullptr, 0)->height, 15);

  reset_graph_format_scratch();
  EXPECT_EQ(graph_format_scratch().height, 15);
  EXPECT_STREQ(graph_format_scratch().title, "");
}

}  // namespace
