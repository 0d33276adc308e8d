// An equation region's web-page export read back the way a browser-side reader would: the page
// parsed by Python's html.parser, the content MathML unescaped from tsd:mmldata, and no element
// the export did not write, whatever the expression's text holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine_fixture.h"
#include "failing_translator.h"
#include "htmlwriter/html_file_stream.h"
#include "htmlwriter/html_writer.h"
#include "mathml/components.h"
#include "mathml_test_support.h"
#include "platform/class_table.h"
#include "sheetmath/eq_mathml.h"
#include "testsupport/skip.h"
#include "sheetmath/eq_region.h"
#include "tree_text.h"
#include "values/engine_callback.h"
#include "values/views.h"
#include "webimages/write_bitmap.h"

namespace {

namespace fs = std::filesystem;

// Start tags one per line, then "MMLDATA" and the unescaped tsd:mmldata value.
constexpr const char* kReader = R"(import sys
from html.parser import HTMLParser
class Reader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags, self.mml = [], None
    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        for k, v in attrs:
            if k == 'tsd:mmldata':
                self.mml = v
r = Reader()
r.feed(open(sys.argv[1], encoding='utf-8').read())
r.close()
sys.stdout.write('\n'.join(r.tags) + '\nMMLDATA\n' + (r.mml if r.mml is not None else '<none>'))
)";

struct ParsedPage {
  std::multiset<std::string> tags;
  std::string mmldata;
};

class EqHtmlExport : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    if (!fs::exists("/usr/bin/python3")) TS_SKIP_WITHOUT("/usr/bin/python3");
    void* object = nullptr;
    ASSERT_TRUE(SUCCEEDED(ts::create_object(mathml::PROGID_AnyvalToMathML, ITsxComponent::iid, &object)));
    emitter_.Attach(static_cast<ITsxComponent*>(object));
    folder_ = fs::temp_directory_path() / ("eqclip_html_" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "images");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    EngineDocTest::TearDown();
  }
  eqRegion* math(const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(10, 10, 110, 50, 10, 30));
    doc->insert_region(eq, 1, false, false);
    return eq;
  }
  std::string page_of(eqRegion* eq, int mathml_output, int renderer, ITsxComponent* translator,
                      IWriteBitmap* bitmaps = nullptr, bool in_place = false) {
    std::ostringstream sink;
    {
      HTMLFileStream stream(sink);
      htmlExportOptions options;
      options.mathml_output = mathml_output;
      options.mathml_renderer = renderer;
      HTMLWriter writer(stream, nullptr, options, false, 800);
      writer.set_page_folder(folder_.string());
      eq->export_html(&writer, translator, bitmaps, "images", folder_.c_str(), in_place, false);
    }
    return sink.str();
  }
  ParsedPage parse(const std::string& page) {
    const fs::path html = folder_ / "page.html", script = folder_ / "reader.py";
    std::ofstream(html) << "<html><body>" << page << "</body></html>";
    std::ofstream(script) << kReader;
    ParsedPage parsed;
    FILE* pipe = popen(("/usr/bin/python3 '" + script.string() + "' '" + html.string() + "'").c_str(), "r");
    if (pipe == nullptr) return parsed;
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    const size_t mark = out.find("MMLDATA\n");
    std::istringstream tags(out.substr(0, mark));
    for (std::string tag; std::getline(tags, tag);)
      if (!tag.empty()) parsed.tags.insert(tag);
    if (mark != std::string::npos) parsed.mmldata = out.substr(mark + 8);
    return parsed;
  }
  std::string content_of(eqRegion* eq) {
    const Anyval* v = get_content_mathml(*eq, emitter_.Get(), expression_value(*eq));
    return v != nullptr && v->type == Str ? reinterpret_cast<const sString*>(v)->data.val : "";
  }
  ts::ComPtr<ITsxComponent> emitter_;
  fs::path folder_;
};

TEST_F(EqHtmlExport, MmlDataReadsBackAsTheEmittersMathML) {
  for (int renderer : {0, 1}) {
    SCOPED_TRACE(renderer);
    eqRegion* eq = math("(PLUS a (TIMES b 2))");
    const std::string page = page_of(eq, 1, renderer, emitter_.Get());
    const ParsedPage parsed = parse(page);
    EXPECT_EQ(parsed.mmldata, content_of(eq)) << page;
    EXPECT_EQ(parsed.tags.count("comment"), 1u);
    EXPECT_EQ(parsed.tags.count("div"), 1u);
    if (renderer == 0) {
      EXPECT_EQ(parsed.tags.count("object"), 1u);
      EXPECT_EQ(parsed.tags.count("embed"), 1u);
    } else {
      EXPECT_EQ(parsed.tags.count("math"), 1u) << page;
    }
  }
}

TEST_F(EqHtmlExport, QuotesAndAngleBracketsAddNoElement) {
  eqRegion* eq = math("(PLUS \"\"><script>alert(1)</script><b\" \"a'&quot;<img>\")");
  const std::string content = content_of(eq);
  ASSERT_NE(content.find("script"), std::string::npos) << content;
  const ParsedPage parsed = parse(page_of(eq, 1, 0, emitter_.Get()));
  EXPECT_EQ(parsed.mmldata, content);
  const std::set<std::string> written{"html", "body", "div", "layer", "comment", "object", "param", "embed"};
  for (const std::string& tag : parsed.tags) EXPECT_TRUE(written.count(tag) != 0) << tag;
  EXPECT_EQ(parsed.tags.count("script"), 0u);
  EXPECT_EQ(parsed.tags.count("img"), 0u);
}

// The content MathML a page carries, once HTML-decoded, is valid MathML 3.
TEST_F(EqHtmlExport, MmlDataIsValidMathML3) {
  if (!mathml_test::has_xmllint()) TS_SKIP_WITHOUT("xmllint and the MathML 3 DTD");
  std::vector<std::string> texts;
  for (const char* expression : {"(PLUS a (TIMES b 2))", "(PLUS \"a<b & 'c'\" x)", "(DIVIDE (POWER x 2) y)"}) {
    const ParsedPage parsed = parse(page_of(math(expression), 1, 1, emitter_.Get()));
    ASSERT_FALSE(parsed.mmldata.empty()) << expression;
    texts.push_back(parsed.mmldata);
  }
  EXPECT_EQ(mathml_test::dtd_errors(texts), "");
}

TEST_F(EqHtmlExport, PictureIsWrittenUnderANewName) {
  void* object = nullptr;
  ASSERT_TRUE(SUCCEEDED(ts::create_object("Orvantis.WriteBitmap", IWriteBitmap::iid, &object)));
  ts::ComPtr<IWriteBitmap> bitmaps;
  bitmaps.Attach(static_cast<IWriteBitmap*>(object));
  eqRegion* eq = math("(PLUS a 1)");
  eq->set_region_tag(7);
  // A file that is already there keeps its bytes.
  const fs::path taken = folder_ / "images" / "IMG0007.PNG";
  std::ofstream(taken) << "kept";
  const std::string page = page_of(eq, 0, 0, emitter_.Get(), bitmaps.Get());
  const ParsedPage parsed = parse(page);
  EXPECT_EQ(parsed.mmldata, content_of(eq));
  EXPECT_EQ(parsed.tags.count("img"), 1u) << page;
  EXPECT_NE(page.find("<img src=\"./images/IMG0008.PNG\" align=absmiddle>"), std::string::npos) << page;
  EXPECT_TRUE(fs::exists(folder_ / "images" / "IMG0008.PNG"));
  std::ifstream kept(taken);
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "kept");
}

TEST_F(EqHtmlExport, InPlaceWithoutBlockAndWithItsTagAnchor) {
  eqRegion* eq = math("(PLUS a 1)");
  eq->set_tag_attribute("sec<1>\"");
  const std::string page = page_of(eq, 1, 1, emitter_.Get(), nullptr, true);
  EXPECT_EQ(page.rfind("<a name=\"sec&lt;1&gt;&quot;\"></a>\n<comment tsd:mmldata=\"", 0), 0u) << page;
  const ParsedPage parsed = parse(page);
  EXPECT_EQ(parsed.tags.count("div"), 0u);
  EXPECT_EQ(parsed.tags.count("layer"), 0u);
  EXPECT_EQ(parsed.mmldata, content_of(eq));
}

TEST_F(EqHtmlExport, RegionsMathMLCannotCarryAreExportedAsEveryRegion) {
  FailingTranslator failing;
  struct Case {
    const char* tree;
    ITsxComponent* translator;
  };
  for (const Case& c : {Case{"(PLOT a b)", emitter_.Get()}, Case{"(PLUS a 1)", &failing}, Case{"(PLUS a 1)", nullptr},
                        Case{"(TIMES a (SEQUENCE b c))", emitter_.Get()}}) {
    SCOPED_TRACE(c.tree);
    // Without a bitmap writer the common export writes nothing.
    EXPECT_EQ(page_of(math(c.tree), 1, 0, c.translator), "");
  }
}

}  // namespace
