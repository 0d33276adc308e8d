#include "mathml/sexpr_xml_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "mathml/mathml_error.h"
#include "mathml_test_support.h"
#include "testsupport/skip.h"

namespace mathml {
namespace {

class SexprXmlTest : public ts::testing::CollectorTest {
 protected:
  std::string xml(const void* v, bool twice = false) {
    std::ostringstream out;
    IndentWriter w(out);
    write_xml(static_cast<const sAnyval*>(v), w, twice);
    EXPECT_EQ(w.level(), 0);
    return out.str();
  }
  std::string xml(const char* text, bool twice = false) {
    return xml(anyval_format(gc_, text), twice);
  }
  std::string failure(const char* text) {
    try {
      xml(text);
    } catch (const MathMLError& e) {
      return e.what();
    }
    return "no failure";
  }
};

TEST_F(SexprXmlTest, ContentApplyIsSevenLines) {
  EXPECT_EQ(xml("(math (apply (plus) (ci x) (cn 1)))"),
            "<math>\n"
            "  <apply>\n"
            "    <plus/>\n"
            "    <ci>x</ci>\n"
            "    <cn>1</cn>\n"
            "  </apply>\n"
            "</math>");
}

TEST_F(SexprXmlTest, ElementShapes) {
  struct Case {
    const char* value;
    const char* xml;
  };
  const Case cases[] = {
      {"(plus)", "<plus/>"},
      {"((cn type @\"complex-cartesian\") 3 (sep) 4)",
       "<cn type='complex-cartesian'>\n  3\n  <sep/>\n  4\n</cn>"},
      {"(ci x)", "<ci>x</ci>"},
      {"(apply (ci x))", "<apply>\n  <ci>x</ci>\n</apply>"},
      {"(mi @\"hello\")", "<mi>'hello'</mi>"},
      {"((a b c d e))", "<a b=c d=e/>"},
      {"((ci title @\"it's\") x)", "<ci title='it&apos;s'>x</ci>"},
      {"(mi \"x<y\")", "<mi>x&lt;y</mi>"},
      {"(mi \"\\a\")", "<mi>&alpha;</mi>"},
  };
  for (const Case& c : cases) EXPECT_EQ(xml(c.value), c.xml) << c.value;
  EXPECT_EQ(xml("(mi \"x<y\")", true), "<mi>x&amp;lt;y</mi>");
  EXPECT_EQ(xml("((ci title @\"it's\") x)", true), "<ci title='it&amp;apos;s'>x</ci>");
}

TEST_F(SexprXmlTest, NumbersReadBackAsTheSameDouble) {
  const double values[] = {0.1, 1e-7, 1.0 / 3, 123456789.123456789, -2.5e300, 5e-324};
  for (double x : values) {
    const std::string text = xml(number(x));
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), x) << text;
  }
  EXPECT_EQ(xml(number(1e-7, 2)), "1e-07");
  Anyval* big = reinterpret_cast<Anyval*>(aBigComplex::mk(gc_, aString::mk(gc_, "12.50"), nullptr));
  EXPECT_EQ(xml(big), "12.50");
}

TEST_F(SexprXmlTest, MalformedTreesFail) {
  const char* const values[] = {
      "()", "(())", "((a b))", "((a b c d))", "(1 2)", "(@\"tag\" x)", "((a 1 x))",
      "(\"a b\" x)", "(\"<a\" x)",
  };
  for (const char* text : values) EXPECT_EQ(failure(text), "Anyval-to-XML error") << text;
  Anyval* error = reinterpret_cast<Anyval*>(aError::mk(gc_, "m", 0, 0, nullptr, nullptr));
  EXPECT_THROW(xml(anyval_format(gc_, "(ci %a)", error)), MathMLError);
  EXPECT_THROW(xml(anyval_format(gc_, "(ci %s)", "bell\x07")), MathMLError);
}

TEST_F(SexprXmlTest, DeepTreesFail) {
  Anyval* v = anyval_format(gc_, "x");
  for (int i = 0; i < 5000; ++i) v = anyval_format(gc_, "(mrow %a)", v);
  EXPECT_THROW(xml(v), MathMLError);
}

TEST_F(SexprXmlTest, ContentTextsAreValidMathML3) {
  if (!mathml_test::has_xmllint()) TS_SKIP_WITHOUT("xmllint and the MathML 3 DTD");
  const char* const values[] = {
      "(math (apply (plus) (ci x) (cn 1)))",
      "(math ((cn type @\"complex-cartesian\") 3 (sep) 4))",
      "(math (lambda (bvar (ci t)) (apply (times) (ci t) (ci \"a&b\"))))",
      "(math (matrix (matrixrow (cn 1) (cn 2)) (matrixrow (cn 3) (cn 4))))",
  };
  std::vector<std::string> texts;
  for (const char* text : values) {
    texts.push_back(xml(text));
    texts.push_back(mathml_test::unescape_once(xml(text, true)));
  }
  EXPECT_EQ(mathml_test::dtd_errors(texts), "");
}

}  // namespace
}  // namespace mathml
