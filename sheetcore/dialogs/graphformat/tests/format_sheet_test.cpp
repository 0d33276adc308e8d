// The 2-D plot format sheet: its pages loaded from the graph or the default, validation, and
// what applying writes to the graph and the document default.
#include <gtest/gtest.h>

#include "fake_graph_host.h"
#include "graphformat/plot_format_sheet.h"
#include "platform/message_texts.h"

namespace {

TEST(PlotFormatSheet, LocalSheetAppliesThePagesToTheGraphOnly) {
  FakeGraphHost host;
  host.graph->set_title("Speed");
  PlotFormatSheet sheet(host, false, false);
  ASSERT_TRUE(sheet.labels.has_value());
  EXPECT_EQ(sheet.labels->title, "Speed");
  EXPECT_EQ(sheet.mode(), "LOCALFORMAT");
  EXPECT_EQ(sheet.caption(), Msg("LocalGraphTitle"));

  sheet.axes.values.m_bFirstGrid = 1;
  sheet.axes.set_x_auto_grid(false);
  sheet.axes.values.m_nFirstCount = 7;
  sheet.traces.rows[3].colour = 5;
  sheet.labels->x_label = "time";
  sheet.mark_modified();
  std::string message;
  ASSERT_TRUE(sheet.apply(&message)) << message;

  EXPECT_EQ(host.graph->x_axis.grid_lines, 1);
  EXPECT_EQ(host.graph->x_axis.grid_count, 7);
  EXPECT_EQ(host.graph->x_axis.auto_grid, 0);
  EXPECT_EQ(host.graph->get_trace(3).colour, 5);
  EXPECT_STREQ(host.graph->x_axis.label, "time");
  EXPECT_EQ(host.defaults.stored(0), nullptr);  // the default was never made
  EXPECT_TRUE(host.changed);
  EXPECT_TRUE(sheet.cancel_is_close());
}

TEST(PlotFormatSheet, AlsoDefaultChangesGraphAndDefaultOfItsKindInOneApply) {
  FakeGraphHost host(1);
  PlotFormatSheet sheet(host, true, false);
  sheet.set_also_default(true);
  EXPECT_EQ(sheet.mode(), "BOTHFORMAT");
  sheet.axes.values.m_bSecondGrid = 1;
  sheet.labels->title = "Orbit";
  ASSERT_TRUE(sheet.apply(nullptr));
  EXPECT_EQ(host.graph->y_axis.grid_lines, 1);
  ASSERT_NE(host.defaults.stored(1), nullptr);
  EXPECT_EQ(host.defaults.stored(1)->y_axis.grid_lines, 1);
  EXPECT_STREQ(host.defaults.stored(1)->title, "");  // titles are not defaults
  EXPECT_EQ(host.defaults.stored(0), nullptr);
}

TEST(PlotFormatSheet, DefaultSheetStoresTheDefaultAndNeverTouchesAGraph) {
  FakeGraphHost host;
  host.defaults.get(1)->x_axis.numbered = 0;
  PlotFormatSheet sheet(host, true, true);
  EXPECT_FALSE(sheet.labels.has_value());
  EXPECT_EQ(sheet.mode(), "DEFAULTFORMAT");
  EXPECT_EQ(sheet.caption(), Msg("GlobalPolarTitle"));
  EXPECT_EQ(sheet.axes.values.m_bFirstNumbered, 0);
  sheet.mark_modified();
  EXPECT_FALSE(sheet.modified());  // a default sheet applies through OK only
  sheet.axes.values.m_bFirstNumbered = 1;
  ASSERT_TRUE(sheet.apply(nullptr));
  EXPECT_EQ(host.defaults.stored(1)->x_axis.numbered, 1);
  EXPECT_EQ(host.defaults.stored(1)->kind, 1);
  EXPECT_TRUE(host.effects.empty());
}

TEST(PlotFormatSheet, RefusedPageAppliesNothing) {
  FakeGraphHost host;
  PlotFormatSheet sheet(host, false, false);
  sheet.labels->title = "changed";
  sheet.traces.set_type(4, TRACE_ERROR);
  std::string message;
  EXPECT_FALSE(sheet.apply(&message));
  EXPECT_EQ(message, Msg("DlgErrorTrace"));
  sheet.traces.set_type(4, TRACE_LINES);
  sheet.axes.set_y_auto_grid(false);
  sheet.axes.values.m_nSecondCount = 100;
  EXPECT_FALSE(sheet.apply(&message));
  EXPECT_EQ(message, Msg("BadYgridNo"));
  EXPECT_TRUE(host.effects.empty());
  EXPECT_STREQ(host.graph->title, "");
  EXPECT_FALSE(host.changed);
}

TEST(PlotFormatSheet, ApplyReportsRescaleAndRecalculation) {
  struct Case {
    const char* what;
    void (*edit)(PlotFormatSheet&);
    bool x_marker_empty;
    bool scales_changed;
    bool recalculate;
  };
  const Case cases[] = {
      {"nothing", [](PlotFormatSheet&) {}, false, false, false},
      {"equal scales", [](PlotFormatSheet& s) { s.axes.values.m_bEqualScales = 1; }, false, true, false},
      {"y log", [](PlotFormatSheet& s) { s.axes.set_y_log(true); }, false, false, true},
      {"x autoscale", [](PlotFormatSheet& s) { s.axes.values.m_bFirstAutoscale = 0; }, false, false, true},
      {"x markers, placeholder empty", [](PlotFormatSheet& s) { s.axes.values.m_bFirstMarkers = 1; }, false,
       false, false},
      {"x markers lacking values", [](PlotFormatSheet& s) { s.axes.values.m_bFirstMarkers = 1; }, true, false,
       true},
  };
  for (const Case& c : cases) {
    FakeGraphHost host;
    host.x_marker_empty = c.x_marker_empty;
    PlotFormatSheet sheet(host, false, false);
    c.edit(sheet);
    ASSERT_TRUE(sheet.apply(nullptr)) << c.what;
    ASSERT_EQ(host.effects.size(), 1u) << c.what;
    EXPECT_EQ(host.effects[0].scales_changed, c.scales_changed) << c.what;
    EXPECT_EQ(host.effects[0].recalculate, c.recalculate) << c.what;
  }
}

TEST(PlotFormatSheet, ResetKeepsTitleAndLabelsButTakesTheRestFromTheDefault) {
  FakeGraphHost host;
  host.graph->set_title("Kept");
  host.graph->x_axis.set_label("x kept");
  host.graph->y_axis.grid_lines = 1;
  host.graph->get_trace(0).colour = 6;
  host.defaults.get(0)->hide_legend = 0;
  PlotFormatSheet sheet(host, false, false);
  EXPECT_EQ(sheet.axes.values.m_bSecondGrid, 1);
  sheet.reset_to_defaults();
  EXPECT_EQ(sheet.axes.values.m_bSecondGrid, 0);
  EXPECT_EQ(sheet.traces.rows[0].colour, 0);
  EXPECT_EQ(sheet.traces.hide_legend, 0);
  EXPECT_EQ(sheet.labels->title, "Kept");
  EXPECT_EQ(sheet.labels->x_label, "x kept");
  ASSERT_TRUE(sheet.apply(nullptr));
  EXPECT_STREQ(host.graph->title, "Kept");
  EXPECT_EQ(host.graph->y_axis.grid_lines, 0);
}

TEST(PlotFormatSheet, HelpTopicOfEachPage) {
  EXPECT_STREQ(format_page_help_topic(FormatSheetPage::Axes, true), "Axes_Page_for_Polar_Plots.html");
  EXPECT_STREQ(format_page_help_topic(FormatSheetPage::Traces, false), "Traces_Page_for_XY_Plots.html");
  EXPECT_STREQ(format_page_help_topic(FormatSheetPage::Labels, true), "Labels_page_for_polar_plots.html");
  EXPECT_STREQ(format_page_help_topic(FormatSheetPage::Defaults, false), "Defaults_Page_for_xy_Plots.html");
}

TEST(AxesPageModel, LogAxisForcesAutomaticGridAndClearsEqualScales) {
  for (const bool polar : {false, true}) {
    reset_graph_format_scratch();
    AxesPageModel page(polar);
    page.set_x_auto_grid(false);
    page.values.m_nFirstCount = 9;
    page.values.m_bEqualScales = 1;
    EXPECT_TRUE(page.enabled().x_count);
    page.set_x_log(true);
    EXPECT_EQ(page.values.m_bFirstAutoGrid, 1);
    EXPECT_EQ(page.values.m_nFirstCount, polar ? 4 : 2);
    EXPECT_FALSE(page.enabled().x_auto_grid);
    EXPECT_FALSE(page.enabled().x_count);
    EXPECT_FALSE(page.enabled().equal_scales);
    if (!polar) {
      EXPECT_EQ(page.values.m_bEqualScales, 0);
    }
    page.set_x_log(false);
    EXPECT_TRUE(page.enabled().x_auto_grid);
    EXPECT_EQ(page.enabled().equal_scales, !polar);
  }
}

TEST(AxesPageModel, GridCountsOutside2To99AreRefusedWithTheAxisMessage) {
  struct Case {
    bool polar;
    bool x;
    int count;
    const char* key;
  };
  const Case cases[] = {{false, true, 1, "BadXgridNo"}, {false, false, 100, "BadYgridNo"},
                        {true, true, 0, "BadRgridNo"},  {true, false, 100, "BadAgridNo"},
                        {false, true, 2, nullptr},      {true, false, 99, nullptr}};
  for (const Case& c : cases) {
    reset_graph_format_scratch();
    AxesPageModel page(c.polar);
    if (c.x) {
      page.set_x_auto_grid(false);
      page.values.m_nFirstCount = c.count;
    } else {
      page.set_y_auto_grid(false);
      page.values.m_nSecondCount = c.count;
    }
    std::string message;
    EXPECT_EQ(page.store(&message), c.key == nullptr) << c.count;
    EXPECT_EQ(message, c.key ? Msg(c.key) : "") << c.count;
  }
}

TEST(AxesPageModel, GridColourFollowsTheGridLines) {
  reset_graph_format_scratch();
  AxesPageModel page(false);
  EXPECT_FALSE(page.enabled().grid_colour);
  page.values.m_bSecondGrid = 1;
  EXPECT_TRUE(page.enabled().grid_colour);
}

}  // namespace
