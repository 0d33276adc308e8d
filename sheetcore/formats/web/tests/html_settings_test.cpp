// The worksheet's settings written as "tsd:" attributes and read back from them, and the
// reader's texts on their own: pair lists, colours, graph, axis and traces texts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "docfile/document_body.h"
#include "graphs/d2_graph_format.h"
#include "graphs/graph_defaults.h"
#include "htmlwriter/html_export_options.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "testsupport/skip.h"
#include "values/engine_server.h"
#include "web/web_page_drivers.h"
#include "settings_fixture.h"
#include "web_test_support.h"
#include "sheetcore/tessary_doc.h"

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


TEST_F(SettingsTest, EverySettingComesBack) {
  auto doc = std::make_unique<docDocument>(false);
  change_settings(*doc);
  const auto a = document_attributes(*doc);
  auto back = std::make_unique<docDocument>(false);
  read_into(*back, a);
  expect_same_settings(*doc, *back);
}

// The page as a browser's parser reads it (html5lib through the page check script): no text
// of a setting has become markup, and the settings read from the parsed attributes come back.
TEST_F(SettingsTest, SettingsSurviveABrowsersParser) {
  if (std::system("/usr/bin/python3 -c 'import html5lib' 2>/dev/null") != 0)
    TS_SKIP_WITHOUT("python3-html5lib");
  auto doc = std::make_unique<docDocument>(false);
  change_settings(*doc);
  doc->settings().dims.set_dimension_name(2, "t\"><script>x</script>");
  body_fields_of(*doc).graph_defaults.get(0)->set_title("a\" onload=\"x\" <b>");
  const std::string folder = ::testing::TempDir() + "/web_settings_" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string page = folder + "/settings.htm";
  htmlExportOptions options;
  std::string message;
  ASSERT_TRUE(export_html(*doc, page, true, options, &message)) << message;
  std::string report;
  {
    FILE* pipe = ::popen(("/usr/bin/python3 " TS_PAGE_CHECK_SCRIPT " '" + page + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) report.append(buffer, n);
    ASSERT_EQ(::pclose(pipe), 0) << report;
  }
  std::filesystem::remove_all(folder);
  std::map<std::string, std::string> parsed;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("error ", 0) == 0) {
      const bool allowed = line == "error expected-doctype-but-got-start-tag html" ||
                           line == "error unexpected-end-tag meta" ||
                           line == "error unexpected-end-tag embed";
      EXPECT_TRUE(allowed) << line;
    }
    if (line.rfind("tag ", 0) == 0) {
      EXPECT_NE(line, "tag b") << line;
    }
    if (line.rfind("attr ", 0) != 0) continue;
    const size_t eq = line.find('=');
    std::string value = line.substr(eq + 1);
    for (size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 1))
      value.replace(at, 2, "\n");
    parsed.emplace(line.substr(5, eq - 5), value);
  }
  EXPECT_EQ(parsed.count("onload"), 0u);
  auto back = std::make_unique<docDocument>(false);
  read_into(*back, parsed);
  expect_same_settings(*doc, *back);
  EXPECT_STREQ(body_fields_of(*back).graph_defaults.stored(0)->title,
               body_fields_of(*doc).graph_defaults.stored(0)->title);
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
