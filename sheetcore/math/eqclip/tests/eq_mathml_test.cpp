// MathML of an equation through the real emitter and the document's engine, and the web-page
// texts that carry it: fixed markup, numbered forms, sizes from the region's box, and every
// attribute value escaped.
#include "sheetmath/eq_mathml.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine_fixture.h"
#include "failing_translator.h"
#include "mathml/components.h"
#include "platform/class_table.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/mathml_fences.h"
#include "tree_text.h"
#include "values/engine_callback.h"
#include "values/views.h"

namespace {

std::string text_of_value(const Anyval* v) {
  return v != nullptr && v->type == Str ? reinterpret_cast<const sString*>(v)->data.val : "";
}

class EqMathML : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    void* object = nullptr;
    ASSERT_TRUE(SUCCEEDED(ts::create_object(mathml::PROGID_AnyvalToMathML, ITsxComponent::iid, &object)));
    emitter_.Attach(static_cast<ITsxComponent*>(object));
  }
  eqRegion* math(const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(0, 0, 100, 40, 0, 20));
    doc->insert_region(eq, 1, false, false);
    return eq;
  }
  ts::ComPtr<ITsxComponent> emitter_;
};

TEST_F(EqMathML, ContentAndPresentationFromTheEmitter) {
  eqRegion* eq = math("(PLUS a (TIMES b 2))");
  Anyval* value = expression_value(*eq);
  ASSERT_NE(value, nullptr);
  const std::string content = text_of_value(get_content_mathml(*eq, emitter_.Get(), value));
  const std::string presentation = text_of_value(get_presentation_mathml(*eq, emitter_.Get(), value));
  for (const char* part : {"<plus/>", "<ci>a</ci>", "<ci>b</ci>", "2</cn>"})
    EXPECT_NE(content.find(part), std::string::npos) << part << " in " << content;
  for (const char* part : {"<mi>a</mi>", "<mi>b</mi>", "<mo>+</mo>", "<mn>2</mn>"})
    EXPECT_NE(presentation.find(part), std::string::npos) << part << " in " << presentation;
}

TEST_F(EqMathML, FailingTranslatorGivesNothing) {
  eqRegion* eq = math("(PLUS a 1)");
  FailingTranslator failing;
  Anyval* value = expression_value(*eq);
  EXPECT_EQ(get_content_mathml(*eq, &failing, value), nullptr);
  EXPECT_EQ(get_presentation_mathml(*eq, &failing, value), nullptr);
  EXPECT_EQ(get_content_mathml(*eq, nullptr, value), nullptr);
}

TEST(EqWebForms, EditFormsAreNumberedAndEscaped) {
  reset_html_sequence_no();
  std::ostringstream first, second;
  emit_mathml_edit_region("x:=\"<b>\"&1", first);
  emit_mathml_edit_region("y", second);
  const std::string a = first.str();
  EXPECT_EQ(a.rfind("<table><tr><td> \n<applet code=\"EqEdProxy.class\" width=300 height=100 id=\"In1\">\n", 0), 0u);
  EXPECT_NE(a.find("<param name=\"expr\" value=\"x:=&quot;&lt;b&gt;&quot;&amp;1\">\n"), std::string::npos) << a;
  EXPECT_NE(a.find("<script language=\"JavaScript\" for=\"In1\" event=\"update(id)\">\n    regionChanged(id);\n</script>\n\n<td>\n"), std::string::npos);
  EXPECT_NE(a.find("id=\"Out1\">"), std::string::npos);
  EXPECT_EQ(a.substr(a.size() - 25), "</object>\n</tr></table>\n\n");
  EXPECT_NE(second.str().find("id=\"In2\""), std::string::npos);
  EXPECT_NE(second.str().find("id=\"Out2\""), std::string::npos);
  reset_html_sequence_no();
}

class EqPresentation : public DocTest {};

TEST_F(EqPresentation, SizedByTheBoxAndTheScalePreferences) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->setBox(shpBox(10, 10, 110, 50, 10, 30));
  std::ostringstream out;
  emit_presentation_region(*eq, 0, "<math><mi>a</mi><mo>&lt;</mo></math>", false, out);
  const std::string quoted = "&lt;math&gt;&lt;mi&gt;a&lt;/mi&gt;&lt;mo&gt;&amp;lt;&lt;/mo&gt;&lt;/math&gt;";
  EXPECT_EQ(out.str(),
            "<object height=\"42\" width=\"135\" classid=\"clsid:5AFAB315-AD87-11D3-98BB-002035EFB1A4\">\n"
            "<param name=\"AutoSize\" value=\"TRUE\">\n"
            "<param name=\"DataType\" value=\"1\">\n"
            "<param name=\"Data\" value=\"" + quoted + "\">\n"
            "<embed type=\"application/x-techexplorer\"\n"
            "       height=\"42\"\n"
            "       width=\"135\"\n"
            "       orvantis=\"true\"\n"
            "       vscroll=\"false\"\n"
            "       hscroll=\"false\"\n"
            "       mmldata=\"" + quoted + "\">\n"
            "</embed>\n"
            "</object>");
  std::ostringstream bare;
  emit_presentation_region(*eq, 1, "<math/>", false, bare);
  EXPECT_EQ(bare.str(), "<math/>");
  eq->destroy();
}

}  // namespace

// Fenced groups as browsers draw them: rows with their fences as operators.
TEST(MathMLFences, FencedGroupsBecomeRowsWithTheirFences) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"function call", "<mi>y</mi><mo>&ApplyFunction;</mo><mfenced><mi>x</mi></mfenced>",
       "<mi>y</mi><mo>&ApplyFunction;</mo><mrow><mo>(</mo><mi>x</mi><mo>)</mo></mrow>"},
      {"two arguments", "<mfenced>\n  <mi>w</mi>\n  <mi>g</mi>\n</mfenced>",
       "<mrow><mo>(</mo><mi>w</mi><mo>,</mo><mi>g</mi><mo>)</mo></mrow>"},
      {"nested", "<mfenced><mrow><mi>a</mi><mo>+</mo><mfenced><mn>1</mn></mfenced></mrow></mfenced>",
       "<mrow><mo>(</mo><mrow><mi>a</mi><mo>+</mo><mrow><mo>(</mo><mn>1</mn><mo>)</mo></mrow></mrow><mo>)</mo></mrow>"},
      {"own fences and separators", "<mfenced open='[' close=\"]\" separators=\"; \"><mn>1</mn><mn>2</mn><mn>3</mn></mfenced>",
       "<mrow><mo>[</mo><mn>1</mn><mo>;</mo><mn>2</mn><mo>;</mo><mn>3</mn><mo>]</mo></mrow>"},
      {"empty", "<mfenced/>", "<mrow><mo>(</mo><mo>)</mo></mrow>"},
      {"no separators", "<mfenced separators=\"\"><mi>a</mi><mi>b</mi></mfenced>",
       "<mrow><mo>(</mo><mi>a</mi><mi>b</mi><mo>)</mo></mrow>"},
      {"no fence at all", "<mrow><mi>mfenced</mi><mfenceless/></mrow>", "<mrow><mi>mfenced</mi><mfenceless/></mrow>"},
      {"not closed", "<mi>a</mi><mfenced><mi>x</mi>", "<mi>a</mi><mfenced><mi>x</mi>"},
  };
  for (const Case& c : cases) EXPECT_EQ(mfenced_as_rows(c.in), c.out) << c.name;
}
