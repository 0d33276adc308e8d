#include "settings_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docfile/document_body.h"
#include "graphs/d2_graph_format.h"
#include "graphs/graph_defaults.h"
#include "sheetcore/document.h"
#include "web/html_settings_reader.h"

void change_settings(docDocument& doc) {
  NumericalFormat& f = doc.settings().format;
  f.SetNotation(2);
  f.SetDisplayPrecision(7);
  f.SetTrailingZeros(1);
  f.SetFractionPrecision(5);
  f.SetUseMixedNumbers(1);
  f.SetThreshold(9);
  f.SetViewAsMatrix(2);
  f.SetExpandNested(1);
  f.SetImaginary('j');
  f.SetDimChar('j');
  f.SetRadix('h');
  f.SetFormatUnits(1);
  f.SetReduceUnits(1);
  f.SetComplexTol(12);
  f.SetZeroTol(200);
  doc.set_flag(DF_INHIBIT | DF_OPTIMIZE);
  doc.check_stability(true);
  doc.MultStyle(2);
  doc.PartialDerivative(true);
  doc.SmallLiteralSubscript(false);
  doc.DefineIsEquals(true);
  doc.GlobeqIsEquals(true);
  doc.LocalDefineIsEquals(true);
  doc.ConstraintIsEquals(true);
  dim_format& d = doc.settings().dims;
  d.set_display_dim(1);
  d.set_dimension_name(0, "Masse \"m\"");
  d.set_dimension_name(6, "<Stoff>");
  doc.set_last_region_tag(77);
  doc.set_handbook_region_tag_ub(70);
  DocumentBodyFields& body = body_fields_of(doc);
  body.candelete_original = 0;
  body.cansave = 0;
  body.derive_options[1] = 1;
  body.derive_options[2] = 0;  // a stored 0 over the new-document 1
  body.derive_options[3] = 1;
  doc.NotifyRulerActivation(1);
  doc.SetRulerUnits(2);
  doc.default_tab_stops() = {{96, char{0}}, {150, kGuideStopKind}, {300, char{0}}};
  doc.set_equation_color(tsryRGBcolor(1, 2, 3));
  doc.set_local_background_color(tsryRGBcolor(250, 240, 230));
  doc.set_region_hilight_color(tsryRGBcolor(0, 255, 0));
  for (int kind = 0; kind < 2; ++kind) {
    d2_graph_format* g = body.graph_defaults.get(kind);
    g->hide_legend = 0;
    g->width = 30 + kind;
    g->equal_scales = 1;
    g->set_title("Title");
    g->x_axis.log_scale = 1;
    g->x_axis.set_label("x<");
    g->y_axis.grid_count = 9;
    for (int t = 0; t < kTraceCount; ++t) {
      trace2D& tr = g->get_trace(t);
      tr.symbol = (t + kind) % 6;
      tr.colour = t;
      tr.line_weight = 1 + t % 3;
      tr.name = "trace" + std::to_string(t);
    }
  }
}

void expect_same_graph(const d2_graph_format& a, d2_graph_format& b) {
  EXPECT_EQ(a.hide_legend, b.hide_legend);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.equal_scales, b.equal_scales);
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_STREQ(a.title, b.title);
  EXPECT_EQ(a.x_axis, b.x_axis);
  EXPECT_EQ(a.y_axis, b.y_axis);
  auto& ta = const_cast<d2_graph_format&>(a);
  for (int t = 0; t < kTraceCount; ++t) {
    EXPECT_EQ(ta.get_trace(t).symbol, b.get_trace(t).symbol) << t;
    EXPECT_EQ(ta.get_trace(t).colour, b.get_trace(t).colour) << t;
    EXPECT_EQ(ta.get_trace(t).line_weight, b.get_trace(t).line_weight) << t;
    EXPECT_EQ(ta.get_trace(t).name, b.get_trace(t).name) << t;
  }
}

void expect_same_settings(docDocument& doc, docDocument& back_doc, bool tag_counters) {
  docDocument* back = &back_doc;
  EXPECT_EQ(back->settings().format, doc.settings().format);
  EXPECT_TRUE(back->test_flag(DF_INHIBIT));
  EXPECT_TRUE(back->test_flag(DF_OPTIMIZE));
  EXPECT_EQ(GetCompStatus(), 2);
  EXPECT_TRUE(back->check_stability());
  EXPECT_EQ(back->MultStyle(), 2);
  EXPECT_TRUE(back->PartialDerivative());
  EXPECT_FALSE(back->SmallLiteralSubscript());
  EXPECT_TRUE(back->DefineIsEquals());
  EXPECT_TRUE(back->GlobeqIsEquals());
  EXPECT_TRUE(back->LocalDefineIsEquals());
  EXPECT_TRUE(back->ConstraintIsEquals());
  EXPECT_EQ(back->settings().dims.get_display_dim(), 1);
  for (int d = 0; d < 7; ++d)
    EXPECT_STREQ(back->settings().dims.get_dimension_name(d),
                 doc.settings().dims.get_dimension_name(d));
  if (tag_counters) {
    EXPECT_EQ(back->get_last_region_tag(), doc.get_last_region_tag());
    EXPECT_EQ(back->get_handbook_region_tag_ub(), 70u);
  }
  const DocumentBodyFields& b = body_fields_of(*back);
  EXPECT_EQ(b.candelete_original, 0);
  EXPECT_EQ(b.candelete_user, 1);
  EXPECT_EQ(b.cansave, 0);
  EXPECT_EQ(std::vector<int>(b.derive_options, b.derive_options + 4),
            (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(back->QueryRulerActivation(), 1);
  EXPECT_EQ(back->GetRulerUnits(), 2);
  ASSERT_EQ(back->default_tab_stops().size(), 3u);
  EXPECT_EQ(back->default_tab_stops()[1].position, 150);
  EXPECT_EQ(back->default_tab_stops()[1].kind, kGuideStopKind);
  EXPECT_EQ(back->get_equation_color(), tsryRGBcolor(1, 2, 3));
  EXPECT_EQ(back->get_local_background_color(), tsryRGBcolor(250, 240, 230));
  EXPECT_EQ(back->get_region_hilight_color(), tsryRGBcolor(0, 255, 0));
  for (int kind = 0; kind < 2; ++kind) {
    d2_graph_format* g = b.graph_defaults.stored(kind);
    ASSERT_NE(g, nullptr) << kind;
    expect_same_graph(*body_fields_of(doc).graph_defaults.stored(kind), *g);
  }
  // The status word wins over the calculation options: whatever flags the page had.
  for (int bit = 0; bit < 16; ++bit) {
    const auto mask = static_cast<uint16_t>(1u << bit);
    EXPECT_EQ(back->test_flag(mask), doc.test_flag(mask)) << bit;
  }
}
