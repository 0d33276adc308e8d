// The document's default graph formats travel through the text body as PLOTFORMAT command
// lines, each followed by its format block.
#include <gtest/gtest.h>

#include "docfile/document_body.h"
#include "graphs/graph_defaults.h"
#include "legacy_fixture.h"

namespace {

TEST_F(LegacySave, DefaultGraphFormatsSurviveTheTextBody) {
  DocGraphDefaults& defaults = body_fields_of(*doc).graph_defaults;
  d2_graph_format* xy = defaults.get(0);
  xy->x_axis.log_scale = 1;
  xy->y_axis.grid_count = 7;
  xy->y_axis.set_label("volts");
  xy->axes_style = 2;
  xy->get_trace(2).colour = 4;
  d2_graph_format* polar = defaults.get(1);
  polar->hide_legend = 0;
  std::string text;
  ASSERT_EQ(save(text).code, 0);
  EXPECT_NE(text.find(".CMD PLOTFORMAT"), std::string::npos);
  ASSERT_EQ(read_back().code, 0);
  const DocGraphDefaults& back = body_fields_of(*doc).graph_defaults;
  const d2_graph_format* xy_back = back.stored(0);
  const d2_graph_format* polar_back = back.stored(1);
  ASSERT_NE(xy_back, nullptr);
  ASSERT_NE(polar_back, nullptr);
  EXPECT_EQ(xy_back->x_axis.log_scale, 1);
  EXPECT_EQ(xy_back->y_axis.grid_count, 7);
  EXPECT_STREQ(xy_back->y_axis.label, "volts");
  EXPECT_EQ(xy_back->axes_style, 2);
  EXPECT_EQ(const_cast<d2_graph_format*>(xy_back)->get_trace(2).colour, 4);
  EXPECT_NE(polar_back->kind, 0);
  EXPECT_EQ(polar_back->hide_legend, 0);
}

TEST_F(LegacySave, NoDefaultsWriteNoPlotFormatLines) {
  std::string text;
  ASSERT_EQ(save(text).code, 0);
  EXPECT_EQ(text.find("PLOTFORMAT"), std::string::npos);
}

}  // namespace
