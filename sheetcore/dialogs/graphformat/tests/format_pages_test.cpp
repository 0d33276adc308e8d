// The traces and labels pages of the plot format sheet against the scratch format.
#include <gtest/gtest.h>

#include "graphformat/labels_page_model.h"
#include "graphformat/traces_page_model.h"
#include "graphs/graph_defaults.h"
#include "platform/message_texts.h"

namespace {

class FormatPages : public ::testing::Test {
 protected:
  void SetUp() override { reset_graph_format_scratch(); }
  d2_graph_format& scratch() { return graph_format_scratch(); }
};

TEST_F(FormatPages, ListLinesShowOnlyTheColumnsOfTheTraceType) {
  struct Case {
    TraceRow row;
    const char* line;
  };
  const Case cases[] = {
      {{"trace 1", 3, 2, 1, TRACE_LINES, 2}, "trace 1\tBox\tDot\tBlue\tLines    \t2"},
      {{"pts", 5, 1, 0, TRACE_POINTS, 1}, "pts\tCircle\t***\tRed\tPoints    \t1"},
      {{"stem", 5, 3, 0, TRACE_STEM, 0}, "stem\tCircle\t***\tRed\tStem    \tp"},
      {{"draw", 4, 3, 6, TRACE_DRAW, 9}, "draw\t***\tDash\tBlack\tDraw    \t9"},
      {{"err", 1, 1, 2, TRACE_ERROR, 1}, "err\t***\t***\tGreen\tError    \t1"},
      {{"bars", 1, 1, 7, TRACE_SOLIDBAR, 1}, "bars\t***\t***\tWhite\tSolidBar    \t1"},
      {{"0123456789", 0, 1, 0, TRACE_LINES, 1}, "0123456789\tNone\tSolid\tRed\tLines    \t1"},
      {{"Temperature", 0, 1, 0, TRACE_LINES, 1}, "Temperat..\tNone\tSolid\tRed\tLines    \t1"},
  };
  for (const Case& c : cases) EXPECT_EQ(trace_list_line(c.row), c.line);
}

TEST_F(FormatPages, CombosEnabledByType) {
  struct Case {
    int32_t type;
    bool symbol, line_style, weight;
  };
  const Case cases[] = {{TRACE_LINES, true, true, true},   {TRACE_POINTS, true, false, true},
                        {TRACE_STEM, true, false, true},   {TRACE_DRAW, false, true, true},
                        {TRACE_ERROR, false, false, false}, {TRACE_BAR, false, false, false},
                        {TRACE_STEP, false, false, false}, {TRACE_SOLIDBAR, false, false, false}};
  for (const Case& c : cases) {
    const TraceCombosEnabled e = trace_combos_enabled(c.type);
    EXPECT_EQ(e.symbol, c.symbol) << c.type;
    EXPECT_EQ(e.line_style, c.line_style) << c.type;
    EXPECT_EQ(e.weight, c.weight) << c.type;
  }
}

TEST_F(FormatPages, PointsTraceIsStoredAsLinesWithoutStyleAndShowsAgainAsPoints) {
  TracesPageModel page;
  page.rows[2].type = TRACE_POINTS;
  page.rows[2].symbol = SYMBOL_BOX;
  ASSERT_TRUE(page.store(nullptr));
  EXPECT_EQ(scratch().get_trace(2).type, TRACE_LINES);
  EXPECT_EQ(scratch().get_trace(2).line_style, LINE_NONE);
  EXPECT_EQ(scratch().get_trace(2).symbol, SYMBOL_BOX);
  TracesPageModel reopened;
  EXPECT_EQ(reopened.rows[2].type, TRACE_POINTS);
  EXPECT_EQ(reopened.rows[2].symbol, SYMBOL_BOX);
}

TEST_F(FormatPages, LegendsAreNamesOnlyWhenCustom) {
  scratch().get_trace(0).name = "Temperature K";
  scratch().get_trace(1).name = "trace 2";
  TracesPageModel page;
  EXPECT_EQ(page.rows[0].legend, "Temperature K");
  EXPECT_EQ(page.rows[1].legend, default_trace_name(1));
  EXPECT_EQ(trace_list_line(page.rows[0]).substr(0, 10), "Temperat..");
  page.set_legend(1, "");
  page.set_legend(2, "   ");
  page.set_legend(3, "a\tb");
  page.set_legend(4, std::string(80, 'z'));
  EXPECT_EQ(page.rows[1].legend, default_trace_name(1));
  ASSERT_TRUE(page.store(nullptr));
  EXPECT_EQ(scratch().get_trace(0).name, "Temperature K");
  EXPECT_FALSE(scratch().get_trace(1).name.has_value());
  EXPECT_FALSE(scratch().get_trace(2).name.has_value());
  EXPECT_EQ(scratch().get_trace(3).name, "a b");
  EXPECT_EQ(scratch().get_trace(4).name, std::string(kLegendLimit, 'z'));
}

TEST_F(FormatPages, StoreTakesTypeSymbolColourAndBothWeights) {
  TracesPageModel page;
  page.rows[5] = {"", SYMBOL_DIAMOND, LINE_DADOT, 4, TRACE_BAR, 0};
  page.rows[6] = {"", SYMBOL_XXS, LINE_DASH, 3, TRACE_LINES, 7};
  page.hide_arguments = 1;
  ASSERT_TRUE(page.store(nullptr));
  const trace2D& bar = scratch().get_trace(5);
  EXPECT_EQ(bar.type, TRACE_BAR);
  EXPECT_EQ(bar.symbol, SYMBOL_NONE);  // the column shows ***
  EXPECT_EQ(bar.line_style, LINE_SOLID);
  EXPECT_EQ(bar.colour, 4);
  EXPECT_EQ(bar.line_weight, 0);
  const trace2D& lines = scratch().get_trace(6);
  EXPECT_EQ(lines.symbol, SYMBOL_XXS);
  EXPECT_EQ(lines.line_style, LINE_DASH);
  EXPECT_EQ(lines.line_weight, 7);
  EXPECT_EQ(lines.saved_weight, 7);
  EXPECT_EQ(scratch().hide_arguments, 1);
}

TEST_F(FormatPages, StemWithoutSymbolGetsCircles) {
  TracesPageModel page;
  page.set_type(0, TRACE_STEM);
  EXPECT_EQ(page.rows[0].symbol, SYMBOL_CIRCLE);
  page.rows[1].symbol = SYMBOL_BOX;
  page.set_type(1, TRACE_STEM);
  EXPECT_EQ(page.rows[1].symbol, SYMBOL_BOX);
}

TEST_F(FormatPages, ErrorTracesMustComeInPairs) {
  struct Case {
    std::vector<int> errors;
    bool valid;
  };
  const Case cases[] = {{{}, true},        {{0, 1}, true},      {{0, 15}, true},  {{3, 4, 7, 8}, true},
                        {{0, 1, 2}, false}, {{5}, false},       {{1, 15}, false}, {{14, 15}, true},
                        {{4, 5, 6}, false}};
  for (const Case& c : cases) {
    reset_graph_format_scratch();
    TracesPageModel page;
    for (int n : c.errors) page.set_type(n, TRACE_ERROR);
    std::string message;
    EXPECT_EQ(page.store(&message), c.valid) << ::testing::PrintToString(c.errors);
    EXPECT_EQ(message.empty(), c.valid);
    if (!c.valid) {
      EXPECT_EQ(message, Msg("DlgErrorTrace"));
    }
  }
}

TEST_F(FormatPages, LabelsPageLoadsTheTitle) {
  struct Case {
    const char* title;
    int32_t flags;
    const char* shown_title;
    int32_t show;
    int32_t position;
  };
  const Case cases[] = {{"NO-TITLE", 3, "", 0, 0}, {"", 3, "", 0, 0},  {"Orbit", 5, "Orbit", 1, 1},
                        {"Orbit", 2, "Orbit", 0, 0}, {"Orbit", 0, "Orbit", 0, 1}};
  for (const Case& c : cases) {
    scratch().set_title(c.title);
    scratch().title_flags = c.flags;
    LabelsPageModel page;
    EXPECT_EQ(page.title, c.shown_title) << c.title << c.flags;
    EXPECT_EQ(page.show_title, c.show) << c.title << c.flags;
    EXPECT_EQ(page.position, c.position) << c.title << c.flags;
  }
}

TEST_F(FormatPages, LabelsPageStoresOneOfFourTitleFlagsAndBlankTitlesEmpty) {
  LabelsPageModel page;
  const int32_t expected[2][2] = {{2, 4}, {3, 5}};
  for (int32_t show : {0, 1})
    for (int32_t position : {0, 1}) {
      page.show_title = show;
      page.position = position;
      page.title = "   ";
      page.store();
      EXPECT_EQ(scratch().title_flags, expected[show][position]);
      EXPECT_STREQ(scratch().title, "");
    }
  page.title = std::string(50, 't');
  page.x_label = "x";
  page.show_y_label = 0;
  page.store();
  EXPECT_EQ(std::string(scratch().title), std::string(40, 't'));
  EXPECT_STREQ(scratch().x_axis.label, "x");
  EXPECT_EQ(scratch().y_axis.show_label, 0);
}

TEST_F(FormatPages, PolarLabelsPageLeavesTheAxisLabelsAlone) {
  scratch().kind = 1;
  scratch().x_axis.set_label("r");
  LabelsPageModel page;
  EXPECT_TRUE(page.polar());
  page.x_label = "changed";
  page.show_x_label = 0;
  page.title = "Polar";
  page.store();
  EXPECT_STREQ(scratch().x_axis.label, "r");
  EXPECT_EQ(scratch().x_axis.show_label, 1);
  EXPECT_STREQ(scratch().title, "Polar");
}

}  // namespace
