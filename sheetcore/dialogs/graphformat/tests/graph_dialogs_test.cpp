// The graph title, axis label and axis format dialogs.
#include <gtest/gtest.h>

#include "fake_graph_host.h"
#include "graphformat/axis_format_dialog.h"
#include "graphformat/graph_text_dialogs.h"
#include "draw_testing/recording_context.h"
#include "graphformat/graph_part_dialogs.h"
#include "platform/message_texts.h"
#include "sheetgraph/xy_graph.h"

namespace {

TEST(GraphTitleDialog, ChoosingAboveTwiceKeepsBit1SetAndBit2Clear) {
  FakeGraphHost host;
  host.graph->title_flags = 5;
  GraphTitleDialogModel dialog(host, 1);
  EXPECT_EQ(dialog.window_title(), Msg("XYTitleDlgTitle"));
  EXPECT_FALSE(dialog.above());
  dialog.choose_above();
  dialog.choose_above();
  EXPECT_EQ(dialog.flags(), 3);
  EXPECT_TRUE(dialog.above());
  dialog.toggle_shown();
  dialog.choose_below();
  EXPECT_EQ(dialog.flags(), 4);
  dialog.set_title(std::string(45, 'a'));
  dialog.ok();
  EXPECT_EQ(host.graph->title_flags, 4);
  EXPECT_EQ(std::string(host.graph->title), std::string(40, 'a'));
}

TEST(GraphTitleDialog, ClearAppliesAtOnceAndCancelRestoresTitleAndChangedFlag) {
  FakeGraphHost host(1);
  host.graph->set_title("Orbit");
  GraphTitleDialogModel dialog(host, 2);
  EXPECT_EQ(dialog.window_title(), Msg("PolarTitleDlgTitle"));
  dialog.clear_title();
  EXPECT_STREQ(host.graph->title, "");
  EXPECT_TRUE(host.changed);
  dialog.toggle_shown();
  dialog.cancel();
  EXPECT_STREQ(host.graph->title, "Orbit");
  EXPECT_EQ(host.graph->title_flags, kDefaultTitleFlags);
  EXPECT_EQ(host.graph->kind, 1);
  EXPECT_FALSE(host.changed);
}

// A title and a label edited through the dialogs a double click on them opens: the graph's
// texts are laid out anew with the edited words, and Cancel brings the old ones back.
TEST(GraphTextEditing, SelectedTitleAndLabelAreEditedThroughTheirDialogs) {
  FakeGraphHost host;
  host.graph->set_title("Growth");
  host.graph->x_axis.set_label("time");
  auto& graph = dynamic_cast<xyGraph&>(grfGraph2D::of(*host.graph));
  RecordingContext gc;
  graph.pack(&gc);
  const auto centre = [](const shpRect& r) { return shpPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2); };
  ASSERT_EQ(graph.select_part_at(nullptr, centre(graph.title_text()->box())), GraphPart::title);
  const GraphPartDialogChoice title_choice = graph_part_dialog_for(graph);
  ASSERT_EQ(title_choice.dialog, GraphPartDialog::title);
  const int old_width = graph.title_text()->box().width();
  GraphTitleDialogModel title(host, title_choice.code);
  title.set_title("Growth of the culture");
  title.ok();
  graph.redraw();
  graph.pack(&gc);
  ASSERT_NE(graph.title_text(), nullptr);
  EXPECT_STREQ(graph.title_text()->text(), "Growth of the culture");
  EXPECT_GT(graph.title_text()->box().width(), old_width);
  EXPECT_EQ(graph.part_box(GraphPart::title), graph.title_text()->box());

  ASSERT_EQ(graph.select_part_at(nullptr, centre(graph.x_label_text()->box())), GraphPart::x_label);
  ASSERT_EQ(graph_part_dialog_for(graph).dialog, GraphPartDialog::axis_labels);
  AxisLabelDialogModel labels(host);
  labels.set_x_text("hours");
  labels.set_y_text("cells");
  labels.toggle_y_shown();
  labels.cancel();
  graph.redraw();
  graph.pack(&gc);
  EXPECT_STREQ(graph.x_label_text()->text(), "time");
  EXPECT_EQ(graph.y_label_text(), nullptr);
}

TEST(AxisLabelDialog, ClearAppliesOneLabelAtOnceAndCancelRestoresBoth) {
  FakeGraphHost host;
  host.graph->x_axis.set_label("time");
  host.graph->y_axis.set_label("speed");
  host.graph->y_axis.show_label = 0;
  host.changed = true;
  AxisLabelDialogModel dialog(host);
  EXPECT_EQ(dialog.x().text, "time");
  EXPECT_EQ(dialog.y().shown, 0);
  dialog.set_y_text("velocity");
  dialog.clear_x();
  EXPECT_STREQ(host.graph->x_axis.label, "");
  EXPECT_STREQ(host.graph->y_axis.label, "speed");  // not applied before OK
  dialog.toggle_y_shown();
  dialog.ok();
  EXPECT_STREQ(host.graph->y_axis.label, "velocity");
  EXPECT_EQ(host.graph->y_axis.show_label, 1);

  host.changed = false;
  AxisLabelDialogModel second(host);
  second.clear_y();
  EXPECT_TRUE(host.changed);
  second.cancel();
  EXPECT_STREQ(host.graph->y_axis.label, "velocity");
  EXPECT_STREQ(host.graph->x_axis.label, "");
  EXPECT_FALSE(host.changed);
}

class FakeAxis : public AxisFormatHost {
 public:
  explicit FakeAxis(int32_t kind, int32_t default_count = 3) : default_count_(default_count) {
    data.axis_kind = kind;
  }
  std::string axis_name() const override { return "x-axis"; }
  axisData axis_data() const override { return data; }
  int32_t default_grid_count() const override { return default_count_; }
  void set_axis_data(const axisData& d) override {
    data = d;
    ++sets;
  }
  axisData data;
  int sets = 0;

 private:
  int32_t default_count_;
};

TEST(ReadAxisFormatControls, GridCountIsTakenBetween2And99) {
  struct Case {
    const char* text;
    int result;
    int32_t count;
  };
  const Case cases[] = {{"2", 0, 2},   {"99", 0, 99}, {" 17 ", 0, 17}, {"1", 1, 5},   {"100", 1, 5},
                        {"", 1, 5},    {"abc", 1, 5}, {"-3", 1, 5},    {"4x", 1, 5}};
  for (const Case& c : cases) {
    axisData axis;
    axis.axis_kind = 1;
    AxisFormatControls controls;
    controls.grid_count = c.text;
    controls.grid_lines = true;
    EXPECT_EQ(read_axis_format_controls(controls, AxisFormatLayout{}, axis, 5), c.result) << c.text;
    EXPECT_EQ(axis.format.grid_count, c.count) << c.text;
    EXPECT_EQ(axis.format.grid_lines, 1) << c.text;  // the flags stay set
  }
}

TEST(ReadAxisFormatControls, AutomaticGridNeverReadsTheCount) {
  for (const int32_t kind : {1, 2, 7, 8, 3, 11}) {
    axisData axis;
    axis.axis_kind = kind;
    AxisFormatControls controls;
    controls.auto_grid = true;
    controls.grid_count = "not a number";
    EXPECT_EQ(read_axis_format_controls(controls, AxisFormatLayout{}, axis, 6), 0);
    EXPECT_EQ(axis.format.grid_count, kind == 3 || kind == 11 ? 6 : 0) << kind;
  }
}

TEST(ReadAxisFormatControls, LimitsAreReadOnlyWithoutAutoscaleForOtherKinds) {
  struct Case {
    int32_t kind;
    bool autoscale;
    const char* lower;
    double expected_lower;
  };
  const Case cases[] = {{3, false, "2.5", 2.5},  {3, false, "1e3", 1000.0}, {3, true, "2.5", -1.0},
                        {1, false, "2.5", -1.0}, {8, false, "2.5", -1.0},   {0, false, "2.5", -1.0},
                        {4, false, "junk", -1.0}};
  for (const Case& c : cases) {
    axisData axis;
    axis.axis_kind = c.kind;
    AxisFormatControls controls;
    controls.auto_grid = true;
    controls.autoscale = c.autoscale;
    controls.lower = c.lower;
    controls.upper = "9";
    EXPECT_EQ(read_axis_format_controls(controls, AxisFormatLayout{}, axis, 2), 0);
    EXPECT_DOUBLE_EQ(axis.range.lower, c.expected_lower) << c.kind << c.lower;
  }
}

TEST(ReadAxisFormatControls, AbsentLogAndMarkerBoxesGiveZero) {
  axisData axis;
  axis.axis_kind = 8;
  AxisFormatControls controls;
  controls.log_scale = controls.show_markers = controls.auto_grid = true;
  read_axis_format_controls(controls, axis_format_layout(8), axis, 11);
  EXPECT_EQ(axis.format.log_scale, 0);
  EXPECT_EQ(axis.format.show_markers, 0);
}

TEST(AxisFormatDialog, LayoutByAxisKind) {
  struct Case {
    int32_t kind;
    AxisFormatLayout layout;
  };
  const Case cases[] = {{1, {true, true, true, false}},  {2, {true, true, true, false}},
                        {7, {true, true, false, false}}, {8, {false, false, false, false}},
                        {3, {true, true, true, true}}};
  for (const Case& c : cases) {
    const AxisFormatLayout l = axis_format_layout(c.kind);
    EXPECT_EQ(l.log_scale, c.layout.log_scale) << c.kind;
    EXPECT_EQ(l.show_markers, c.layout.show_markers) << c.kind;
    EXPECT_EQ(l.autoscale, c.layout.autoscale) << c.kind;
    EXPECT_EQ(l.limits, c.layout.limits) << c.kind;
  }
}

TEST(AxisFormatDialog, AngularAxisShowsItsDefaultCountAndAppliesOnOk) {
  FakeAxis axis(8, 13);
  axis.data.format.grid_count = 0;
  AxisFormatDialogModel dialog(axis);
  EXPECT_EQ(dialog.axis_name(), "x-axis");
  EXPECT_EQ(dialog.default_count(), 12);
  EXPECT_TRUE(dialog.controls.auto_grid);
  EXPECT_EQ(dialog.controls.grid_count, "12");
  EXPECT_FALSE(dialog.grid_count_enabled());
  dialog.set_auto_grid(false);
  dialog.controls.grid_count = "6";
  EXPECT_FALSE(dialog.ok().has_value());
  EXPECT_EQ(axis.sets, 1);
  EXPECT_EQ(axis.data.format.grid_count, 6);
  EXPECT_EQ(axis.data.format.auto_grid, 0);
}

TEST(AxisFormatDialog, BadCountKeepsTheDialogOpenWithTheAxisMessage) {
  for (const auto& [kind, key] : {std::pair{1, "BadXgridNo"}, std::pair{2, "BadYgridNo"},
                                  std::pair{7, "BadRgridNo"}, std::pair{8, "BadAgridNo"}}) {
    FakeAxis axis(kind);
    axis.data.format.grid_count = 4;
    AxisFormatDialogModel dialog(axis);
    EXPECT_FALSE(dialog.controls.auto_grid);
    for (const char* text : {"1", "100"}) {
      dialog.controls.grid_count = text;
      const auto error = dialog.ok();
      ASSERT_TRUE(error.has_value()) << kind << text;
      EXPECT_EQ(error->field, AxisFormatField::GridCount);
      EXPECT_EQ(error->message, Msg(key));
    }
    EXPECT_EQ(axis.sets, 0);
    dialog.set_auto_grid(true);
    EXPECT_FALSE(dialog.ok().has_value());  // the edit is ignored
  }
}

TEST(AxisFormatDialog, LimitsMustIncrease) {
  FakeAxis axis(3);
  axis.data.format.autoscale = 0;
  axis.data.range = {};
  AxisFormatDialogModel dialog(axis);
  EXPECT_EQ(dialog.controls.lower, "-1");
  EXPECT_TRUE(dialog.limits_enabled());
  dialog.controls.lower = "5";
  dialog.controls.upper = "5";
  const auto error = dialog.ok();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->field, AxisFormatField::Lower);
  EXPECT_EQ(error->message, Msg("MaxVal"));
  EXPECT_EQ(axis.sets, 0);
  dialog.controls.upper = "6";
  EXPECT_FALSE(dialog.ok().has_value());
  EXPECT_DOUBLE_EQ(axis.data.range.lower, 5.0);
  EXPECT_DOUBLE_EQ(axis.data.range.upper, 6.0);
  dialog.set_autoscale(true);
  EXPECT_FALSE(dialog.limits_enabled());
}

TEST(AxisFormatDialog, LogScaleForcesTheAutomaticGrid) {
  FakeAxis axis(1);
  axis.data.format.grid_count = 8;
  AxisFormatDialogModel dialog(axis);
  EXPECT_TRUE(dialog.auto_grid_enabled());
  dialog.set_log_scale(true);
  EXPECT_TRUE(dialog.controls.auto_grid);
  EXPECT_FALSE(dialog.auto_grid_enabled());
  EXPECT_EQ(dialog.controls.grid_count, "2");
  ASSERT_FALSE(dialog.ok().has_value());
  EXPECT_EQ(axis.data.format.log_scale, 1);
  EXPECT_EQ(axis.data.format.grid_count, 0);
}

}  // namespace
