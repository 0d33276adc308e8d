// The axes page's members loaded from the scratch format on the X-Y and the polar page, and
// written back so that loading again gives the same members.
#include <gtest/gtest.h>

#include <functional>

#include "graphs/axes_page.h"
#include "graphs/graph_defaults.h"

namespace {

struct Members {
  int32_t first_count, second_count, first_auto, second_auto, first_log, second_log;
  int32_t first_grid, second_grid, first_numbered, second_numbered;
  int32_t first_autoscale, second_autoscale, first_markers, second_markers;
  int32_t style, equal_scales;
  uint32_t colour;
};

Members members_of(const C2DAxes& p) {
  return {p.m_nFirstCount,     p.m_nSecondCount,     p.m_bFirstAutoGrid,  p.m_bSecondAutoGrid,
          p.m_bFirstLog,       p.m_bSecondLog,       p.m_bFirstGrid,      p.m_bSecondGrid,
          p.m_bFirstNumbered,  p.m_bSecondNumbered,  p.m_bFirstAutoscale, p.m_bSecondAutoscale,
          p.m_bFirstMarkers,   p.m_bSecondMarkers,   p.m_nAxisStyle,      p.m_bEqualScales,
          p.m_GridColour};
}

void expect_members(const Members& got, const Members& want) {
  EXPECT_EQ(got.first_count, want.first_count);
  EXPECT_EQ(got.second_count, want.second_count);
  EXPECT_EQ(got.first_auto, want.first_auto);
  EXPECT_EQ(got.second_auto, want.second_auto);
  EXPECT_EQ(got.first_log, want.first_log);
  EXPECT_EQ(got.second_log, want.second_log);
  EXPECT_EQ(got.first_grid, want.first_grid);
  EXPECT_EQ(got.second_grid, want.second_grid);
  EXPECT_EQ(got.first_numbered, want.first_numbered);
  EXPECT_EQ(got.second_numbered, want.second_numbered);
  EXPECT_EQ(got.first_autoscale, want.first_autoscale);
  EXPECT_EQ(got.second_autoscale, want.second_autoscale);
  EXPECT_EQ(got.first_markers, want.first_markers);
  EXPECT_EQ(got.second_markers, want.second_markers);
  EXPECT_EQ(got.style, want.style);
  EXPECT_EQ(got.equal_scales, want.equal_scales);
  EXPECT_EQ(got.colour, want.colour);
}

class AxesPageTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_graph_format_scratch(); }
  void TearDown() override { reset_graph_format_scratch(); }
};

TEST_F(AxesPageTest, LoadsTheScratchFormat) {
  using Edit = std::function<void(d2_graph_format&)>;
  struct Case {
    const char* what;
    int page;
    Edit edit;
    Members want;
  };
  const Edit none = [](d2_graph_format&) {};
  const Case cases[] = {
      {"new format, X-Y", kXYAxesTemplate, none,
       {2, 2, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0x0000FF00}},
      {"new format, polar", kPolarAxesTemplate, none,
       {4, 12, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0x0000FF00}},
      {"counts as stored, whatever the automatic-grid flag", kXYAxesTemplate,
       [](d2_graph_format& f) {
         f.x_axis.grid_count = 7;
         f.x_axis.auto_grid = 1;
         f.y_axis.grid_count = 150;
         f.y_axis.auto_grid = 0;
       },
       {7, 150, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0x0000FF00}},
      {"a stored count of 0 with the flag clear", kPolarAxesTemplate,
       [](d2_graph_format& f) { f.y_axis.auto_grid = 0; },
       {4, 12, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0x0000FF00}},
      {"flags stored as 5 load as 1; colour of the first axis", kXYAxesTemplate,
       [](d2_graph_format& f) {
         f.x_axis.grid_lines = 5;
         f.y_axis.show_markers = 5;
         f.x_axis.numbered = 0;
         f.x_axis.grid_colour = 0x000000FF;
         f.y_axis.grid_colour = 0x00FF0000;
       },
       {2, 2, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0x000000FF}},
      {"polar page leaves the second axis's log, autoscale and markers", kPolarAxesTemplate,
       [](d2_graph_format& f) {
         f.y_axis.log_scale = 1;
         f.y_axis.show_markers = 1;
         f.x_axis.show_markers = 1;
         f.equal_scales = 1;
       },
       {4, 12, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 1, 0x0000FF00}},
      {"equal scales off with a logarithmic first axis", kPolarAxesTemplate,
       [](d2_graph_format& f) {
         f.x_axis.log_scale = 1;
         f.equal_scales = 1;
       },
       {4, 12, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0x0000FF00}},
      {"equal scales off with a logarithmic second axis on X-Y", kXYAxesTemplate,
       [](d2_graph_format& f) {
         f.y_axis.log_scale = 1;
         f.equal_scales = 1;
       },
       {2, 2, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0x0000FF00}},
      {"equal scales on X-Y", kXYAxesTemplate, [](d2_graph_format& f) { f.equal_scales = 3; },
       {2, 2, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 0x0000FF00}},
      {"style none", kXYAxesTemplate, [](d2_graph_format& f) { f.axes_style = 0; },
       {2, 2, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 2, 0, 0x0000FF00}},
      {"style crossed", kXYAxesTemplate, [](d2_graph_format& f) { f.axes_style = 2; },
       {2, 2, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 1, 0, 0x0000FF00}},
      {"style 5", kXYAxesTemplate, [](d2_graph_format& f) { f.axes_style = 5; },
       {2, 2, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, -1, 0, 0x0000FF00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_graph_format_scratch();
    c.edit(graph_format_scratch());
    const C2DAxes page(c.page);
    EXPECT_EQ(page.polar(), c.page == kPolarAxesTemplate);
    expect_members(members_of(page), c.want);
  }
}

TEST_F(AxesPageTest, ReloadShowsThePresentValues) {
  C2DAxes page(kXYAxesTemplate);
  page.m_nAxisStyle = 2;
  graph_format_scratch().x_axis.grid_count = 9;
  page.load_axis_settings();
  EXPECT_EQ(page.m_nFirstCount, 9);
  EXPECT_EQ(page.m_nAxisStyle, 0);
}

TEST_F(AxesPageTest, WhatThePageWritesLoadsBackTheSame) {
  for (int template_id : {kXYAxesTemplate, kPolarAxesTemplate}) {
    SCOPED_TRACE(template_id);
    reset_graph_format_scratch();
    graph_format_scratch().x_axis.limit_edited = 1;
    C2DAxes page(template_id);
    page.m_nFirstCount = 8;
    page.m_bFirstAutoGrid = 0;
    page.m_bSecondAutoGrid = 1;
    page.m_bFirstGrid = 1;
    page.m_bSecondNumbered = 0;
    page.m_bFirstMarkers = 1;
    page.m_nAxisStyle = 1;
    page.m_GridColour = 0x00808080;
    if (template_id == kXYAxesTemplate) {
      page.m_bSecondLog = 1;
      page.m_bSecondAutoscale = 0;
    }
    const Members written = members_of(page);
    page.write_axis_settings();
    const d2_graph_format& f = graph_format_scratch();
    EXPECT_EQ(f.axes_style, 2);
    EXPECT_EQ(f.x_axis.grid_count, 8);
    EXPECT_EQ(f.y_axis.grid_count, 0);
    EXPECT_EQ(f.x_axis.limit_edited, 0);
    EXPECT_EQ(f.y_axis.grid_colour, 0x00808080u);
    const C2DAxes again(template_id);
    expect_members(members_of(again), written);
  }
}

}  // namespace
