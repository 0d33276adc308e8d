// The worksheet's settings written as "tsd:" attributes and read back from them, and the
// reader's texts on their own: pair lists, colours, graph, axis and traces texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "docfile/document_body.h"
#include "graphs/d2_graph_format.h"
#include "graphs/graph_defaults.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "values/engine_server.h"
#include "web_test_support.h"

namespace {

std::map<std::string, std::string> document_attributes(docDocument& doc) {
  StringOutput out;
  HtmlFormatWriter w(out, &doc, true);
  w.write_document_attributes();
  return attributes_of(out.text());
}

void read_into(docDocument& doc, const std::map<std::string, std::string>& attributes) {
  read_document_settings(doc, source_of(attributes));
}

TEST(AttributePairs, Splitting) {
  EXPECT_TRUE(split_attribute_pairs(nullptr).empty());
  const auto pairs = split_attribute_pairs("a:1;nocolon;;b:x:y;:empty;c:");
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[0].key, "a");
  EXPECT_EQ(pairs[0].value, "1");
  EXPECT_EQ(pairs[1].key, "b");
  EXPECT_EQ(pairs[1].value, "x:y");
  EXPECT_EQ(pairs[2].key, "");
  EXPECT_EQ(pairs[3].value, "");
  // Long keys and values are cut, never written past their limit.
  const std::string long_text = std::string(600, 'k') + ":" + std::string(600, 'v');
  const auto cut = split_attribute_pairs(long_text.c_str());
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].key.size(), kAttributePairLimit);
  EXPECT_EQ(cut[0].value.size(), kAttributePairLimit);
}

TEST(AttributePairs, Colours) {
  const struct {
    const char* text;
    uint8_t r, g, b;
  } cases[] = {{"#ff8001", 255, 128, 1}, {"#FFfF", 255, 255, 0}, {"#12", 0x12, 0, 0},
               {"red", 0, 0, 0},          {"", 0, 0, 0},         {"#zz1122", 0, 0, 0}};
  for (const auto& c : cases) {
    const tsryRGBcolor got = parse_html_color(c.text);
    EXPECT_EQ(got, tsryRGBcolor(c.r, c.g, c.b)) << c.text;
  }
  EXPECT_EQ(parse_html_color(nullptr), tsryRGBcolor(0, 0, 0));
}

TEST(GraphTexts, ReadingStopsAtTheFirstItemThatDoesNotRead) {
  d2_graph_format f;
  f.kind = 0;
  f.title_flags = 3;
  f.set_title("Old title");
  read_graph_text("1 0 2 30 20 5", f);  // ends after the sixth number
  EXPECT_EQ(f.hide_arguments, 1);
  EXPECT_EQ(f.width, 30);
  EXPECT_EQ(f.left_indent, 5);
  EXPECT_EQ(f.title_flags, 3);
  EXPECT_STREQ(f.title, "Old title");

  read_graph_text("0 1 1 21 15 0 1 2 1   A title of forty-five characters in all, yes", f);
  EXPECT_EQ(f.kind, 1);
  EXPECT_EQ(f.equal_scales, 1);
  EXPECT_STREQ(f.title, "A title of forty-five characters in all,");
  // A shorter title replaces the whole former one.
  read_graph_text("0 1 1 21 15 0 1 2 1 Hi", f);
  EXPECT_STREQ(f.title, "Hi");

  axisFormat a;
  read_axis_text("1 1 0 0 0 7 1 0 2 Axis label with blanks", a);
  EXPECT_EQ(a.log_scale, 1);
  EXPECT_EQ(a.grid_count, 7);
  EXPECT_EQ(a.axis_option, 2);
  EXPECT_STREQ(a.label, "Axis");
  read_axis_text(("0 0 0 0 0 0 0 0 0 " + std::string(90, 'w')).c_str(), a);
  EXPECT_STREQ(a.label, std::string(kAxisLabelWordLimit, 'w').c_str());
  read_axis_text("5 x 9", a);
  EXPECT_EQ(a.log_scale, 5);
  EXPECT_EQ(a.grid_lines, 0);
}

TEST(GraphTexts, TracesLineByLine) {
  d2_graph_format f;
  const trace2D before3 = f.get_trace(3);
  const std::string text =
      "1 2 3 4 5 6 first\n2 0 1 0 2 2\n3 1 1 1 1 1 " + std::string(100, 'n') + " x";
  read_traces_text(text.c_str(), f);
  EXPECT_EQ(f.get_trace(0).symbol, 1);
  EXPECT_EQ(f.get_trace(0).saved_weight, 6);
  EXPECT_EQ(f.get_trace(0).name, std::optional<std::string>("first"));
  EXPECT_EQ(f.get_trace(1).line_weight, 2);
  EXPECT_FALSE(f.get_trace(1).name.has_value());  // no name word: none
  EXPECT_EQ(f.get_trace(2).name->size(), kTraceNameWordLimit);
  EXPECT_EQ(f.get_trace(3).symbol, before3.symbol);
  EXPECT_EQ(f.get_trace(3).colour, before3.colour);

  // Lines beyond the sixteenth are not read.
  std::string many;
  for (int i = 0; i < 20; ++i) many += "4 1 1 1 1 1 t" + std::to_string(i) + "\n";
  d2_graph_format g;
  read_traces_text(many.c_str(), g);
  EXPECT_EQ(g.trace_table().size(), static_cast<size_t>(kTraceCount));
  EXPECT_EQ(g.get_trace(15).name, std::optional<std::string>("t15"));
}

class SettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { SetCompStatus(0); }
};

TEST_F(SettingsTest, DefaultsWriteEmptyFormatValues) {
  auto doc = std::make_unique<docDocument>(false);
  const auto a = document_attributes(*doc);
  EXPECT_EQ(a.at("tsd:numberformat"), "");
  EXPECT_EQ(a.at("tsd:displayoptions"), "");
  // Without an engine: what the engine holds is left out.
  EXPECT_EQ(a.at("tsd:builtinvars"), "");
  EXPECT_EQ(a.at("tsd:unitsystem"), "");
  EXPECT_EQ(a.count("tsd:grfxy"), 0u);

  StringOutput plain;
  HtmlFormatWriter w(plain, doc.get(), false);
  EXPECT_EQ(w.write_document_attributes(), 0);
  EXPECT_EQ(plain.text(), "");
}

// Every setting the page holds away from its default, without an engine.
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

TEST_F(SettingsTest, EverySettingComesBack) {
  auto doc = std::make_unique<docDocument>(false);
  change_settings(*doc);
  const auto a = document_attributes(*doc);
  auto back = std::make_unique<docDocument>(false);
  read_into(*back, a);

  EXPECT_EQ(back->settings().format, doc->settings().format);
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
                 doc->settings().dims.get_dimension_name(d));
  EXPECT_EQ(back->get_last_region_tag(), 77u);
  EXPECT_EQ(back->get_handbook_region_tag_ub(), 70u);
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
    expect_same_graph(*body_fields_of(*doc).graph_defaults.stored(kind), *g);
  }
  // The status word wins over the calculation options: whatever flags the page had.
  for (int bit = 0; bit < 16; ++bit) {
    const auto mask = static_cast<uint16_t>(1u << bit);
    EXPECT_EQ(back->test_flag(mask), doc->test_flag(mask)) << bit;
  }
}

TEST_F(SettingsTest, EdgeCasesOfTheAttributes) {
  auto doc = std::make_unique<docDocument>(false);
  doc->default_tab_stops() = {{10, char{0}}};
  read_into(*doc, {{"tsd:calcoptions", "auto:false"},
                   {"tsd:docprops", "status:64"},
                   {"tsd:ruler", "visible:1"},
                   {"tsd:displayoptions", "imag:J;radix:octal"},
                   {"tsd:mathdisplay", "deriv:other;define:COLON"},
                   {"tsd:builtinvars", "tol:1e-7;origin:1"},
                   {"tsd:unitsystem", "default:3"}});
  // Automatic in the status word while the process-wide status says manual.
  EXPECT_FALSE(doc->test_flag(DF_INHIBIT));
  EXPECT_TRUE(doc->test_flag(DF_OPTIMIZE));
  EXPECT_EQ(GetCompStatus(), 2);
  EXPECT_TRUE(doc->default_tab_stops().empty());
  EXPECT_EQ(doc->QueryRulerActivation(), 1);
  EXPECT_EQ(doc->settings().format.GetImaginary(), 'j');
  EXPECT_EQ(doc->settings().format.GetRadix(), 'o');
  EXPECT_FALSE(doc->PartialDerivative());
  EXPECT_FALSE(doc->DefineIsEquals());
}

class EngineSettingsTest : public SettingsTest {
 protected:
  IBuiltIn* builtins(docDocument& doc) {
    void* out = nullptr;
    if (doc.engine() == nullptr || FAILED(doc.engine()->QueryInterface(IBuiltIn::iid, &out)))
      return nullptr;
    return static_cast<IBuiltIn*>(out);
  }
  CTessaryDoc framework;
};

TEST_F(EngineSettingsTest, BuiltInVariablesThroughTheEngine) {
  auto doc = std::make_unique<docDocument>(true, &framework);
  IBuiltIn* b = builtins(*doc);
  ASSERT_NE(b, nullptr);
  const double tol = 1e-7, ctol = 0.1 + 0.2;
  b->put_TOL(tol);
  b->put_CTOL(ctol);
  b->put_ORIGIN(-3);
  b->put_Seed(99);
  b->put_PRNPRECISION(9);
  b->put_PRNCOLWIDTH(12);
  int32_t units = 0;
  b->get_UnitSystem(&units);
  b->put_UnitSystem(units == 0 ? 1 : 0);
  b->get_UnitSystem(&units);
  b->Release();
  const auto a = document_attributes(*doc);
  EXPECT_NE(a.at("tsd:builtinvars").find("origin:-3"), std::string::npos);

  auto back = std::make_unique<docDocument>(true, &framework);
  read_into(*back, a);
  IBuiltIn* r = builtins(*back);
  ASSERT_NE(r, nullptr);
  double got = 0;
  int32_t v = 0;
  r->get_TOL(&got);
  EXPECT_EQ(got, tol);  // exactly the same double, not 0
  r->get_CTOL(&got);
  EXPECT_EQ(got, ctol);
  r->get_ORIGIN(&v);
  EXPECT_EQ(v, -3);
  r->get_Seed(&v);
  EXPECT_EQ(v, 99);
  r->get_PRNPRECISION(&v);
  EXPECT_EQ(v, 9);
  r->get_PRNCOLWIDTH(&v);
  EXPECT_EQ(v, 12);
  r->get_UnitSystem(&v);
  EXPECT_EQ(v, units);
  r->Release();
}

}  // namespace
