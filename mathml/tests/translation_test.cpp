#include "mathml/translation_passes.h"

#include <gtest/gtest.h>

#include <string>

#include "mathml/content_writer.h"
#include "mathml/mathml_error.h"
#include "mathml/mathml_reader.h"
#include "mathml_test_support.h"
#include "testsupport/skip.h"
#include "testsupport/value_text.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/equality.h"

namespace mathml {
namespace {

using mathml_test::text_of;

class TranslationTest : public ts::testing::CollectorTest {
 protected:
  // The rule engines create their collectors through the build registry.
  ts::testing::ScopedHome home_{TS_BUILD_HOME};
  static Anyval* any(const void* v) { return static_cast<Anyval*>(const_cast<void*>(v)); }
  Anyval* value(const char* text) { return anyval_format(gc_, text); }
  // MathML text to a value through the reader's steps.
  Anyval* from_mathml(const std::string& text, int flags = 0) {
    Anyval* tree = read_mathml(gc_, text);
    EXPECT_FALSE(is_kind(tree, Err)) << text;
    return mathml_tree_to_value(gc_, tree, flags);
  }
  std::string from(const std::string& text, int flags = 0) { return text_of(from_mathml(text, flags)); }
  // The value written as content MathML and read back.
  Anyval* round_trip(const void* v) {
    const std::string text = write_content_mathml(gc_, any(v), 2);
    return from_mathml(text);
  }
};

TEST_F(TranslationTest, ContentPassReaderDirection) {
  struct Case {
    const char* mathml;
    int flags;
    const char* value;
  };
  const Case cases[] = {
      {"<math><apply><plus/><ci>x</ci><cn>1</cn></apply></math>", 0, "(-plus x 1)"},
      {"<math><apply><plus/><ci>x</ci><cn>1</cn></apply></math>", 16, "(-EXPR_LIST (-plus x 1))"},
      {"<math><apply><minus/><ci>a</ci></apply></math>", 0, "(-NEG a)"},
      {"<math><apply><minus/><ci>a</ci><ci>b</ci></apply></math>", 0, "(-sub a b)"},
      {"<math><apply><ci>f</ci><ci>a</ci></apply></math>", 0, "(f a)"},
      {"<math><apply><exp/><ci>a</ci></apply></math>", 0, "(exp a)"},
      {"<math><vector><cn>1</cn><cn>2</cn><cn>3</cn></vector></math>", 0, "(-mkMatrix 3 1 1 2 3)"},
      {"<math><matrix><matrixrow><cn>1</cn><cn>2</cn></matrixrow><matrixrow><cn>3</cn>"
       "<cn>4</cn></matrixrow></matrix></math>",
       0, "(-mkMatrix 2 2 1 2 3 4)"},
      {"<math><matrix><matrixrow><cn>1</cn><cn>2</cn></matrixrow><matrixrow><cn>3</cn>"
       "</matrixrow></matrix></math>",
       0, "(math (matrix (matrixrow (cn 1) (cn 2)) (matrixrow (cn 3))))"},
      {"<math><lambda><bvar><ci>x</ci></bvar><ci>x</ci></lambda></math>", 0, "(-lambda (x) x)"},
      {"<math><declare><ci>a</ci><cn>2</cn></declare></math>", 0, "(-DEFINE a 2)"},
      {"<math><apply><selector/><ci>m</ci><cn>1</cn></apply></math>", 0, "(-SUBSCRIPT m (1))"},
      {"<math><apply><int/><bvar><ci>t</ci></bvar><lowlimit><cn>0</cn></lowlimit><uplimit>"
       "<cn>1</cn></uplimit><ci>t</ci></apply></math>",
       0, "(SmartInteg (-lambda (t) t) 0 1 TOL 0 0 0)"},
      {"<math><apply><ci>-EVAL</ci><ci>x</ci><cn>3</cn></apply></math>", 32,
       "(-COMPUTE x (-OVALUE (-ODISP 3 -PLACEHOLDER) -PLACEHOLDER))"},
      {"<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><ci>x</ci></math>", 0,
       "((math xmlns \"http://www.w3.org/1998/Math/MathML\") (ci x))"},
      {"<math><ci>x</ci><ci>y</ci></math>", 16, "(-EXPR_LIST (math (ci x) (ci y)))"},
      {"<math><mi>x</mi></math>", 48, "(-EXPR_LIST (math (mi x)))"},
  };
  for (const Case& c : cases) EXPECT_EQ(from(c.mathml, c.flags), c.value) << c.mathml;
}

TEST_F(TranslationTest, ProgramsCompileAgainAfterAReset) {
  const std::string text = "<math><apply><plus/><ci>x</ci><cn>1</cn></apply></math>";
  EXPECT_EQ(from(text), "(-plus x 1)");
  reset_rule_programs();
  EXPECT_EQ(from(text), "(-plus x 1)");
}

TEST_F(TranslationTest, ComplexCartesianBecomesOneExactNumber) {
  Anyval* v = from_mathml("<math><cn type=\"complex-cartesian\">1<sep/>2</cn></math>");
  ASSERT_TRUE(is_kind(v, BigComplex));
  const auto* texts = as<sPair>(as<sPair>(v)->_first);
  EXPECT_STREQ(as<sString>(texts->_first)->data.val, "1");
  EXPECT_STREQ(as<sString>(texts->_second)->data.val, "2");
  Anyval* imag = from_mathml("<math><cn type=\"complex-cartesian\">0<sep/>2</cn></math>");
  ASSERT_TRUE(is_kind(imag, BigComplex));
  EXPECT_EQ(as<sPair>(as<sPair>(imag)->_first)->_first, nullptr);
}

TEST_F(TranslationTest, EncodeKeepsEveryDigitAndEveryExponent) {
  EXPECT_EQ(text_of(encode_literals(gc_, any(number(1, 2)))), "(-complex 1 2)");
  EXPECT_EQ(text_of(encode_literals(gc_, any(number(0, 2)))), "(-imag 2)");
  EXPECT_EQ(text_of(encode_literals(gc_, any(number(1e-7, 2)))), "(-complex 1e-07 2)");
  UnitPowers p{};
  p.dims[0] = 1;
  p.dims[2] = -2;
  p.dims[3] = 0.5;
  EXPECT_EQ(text_of(encode_literals(gc_, any(aUnit::mk(gc_, p)))), "(-unit 1 0 -2 0.5 0 0 0 0)");
  EXPECT_EQ(text_of(encode_literals(gc_, any(aError::mk(gc_, "m", 0, 0, nullptr, nullptr)))),
            "(-error \"m\")");
}

TEST_F(TranslationTest, DecodeCases) {
  Anyval* unit = decode_literals(gc_, value("(-unit 1 0 0 0 0 0 0 0)"));
  ASSERT_TRUE(is_kind(unit, Unit));
  EXPECT_EQ(as<sUnit>(unit)->_powers.dims[0], 1);
  // A short form is read as far as it goes.
  Anyval* short_unit = decode_literals(gc_, value("(-unit 1 2)"));
  ASSERT_TRUE(is_kind(short_unit, Unit));
  EXPECT_EQ(as<sUnit>(short_unit)->_powers.dims[1], 2);
  EXPECT_EQ(as<sUnit>(short_unit)->_powers.dims[7], 0);
  EXPECT_EQ(text_of(decode_literals(gc_, value("(a (-imag 2) (-real b))"))), "(a 0+2i b)");
  try {
    decode_literals(gc_, value("(-complex (ci a) 1)"));
    ADD_FAILURE() << "no failure";
  } catch (const MathMLError& e) {
    EXPECT_STREQ(e.what(), "-complex: expected aComplex or aBigComplex");
  }
  EXPECT_THROW(decode_literals(gc_, value("(-imag x)")), MathMLError);
}

TEST_F(TranslationTest, ContentWriterFlags) {
  // Units pass: a pair with a unit becomes a product with the unit's names.
  UnitPowers p{};
  p.dims[1] = 1;
  Anyval* pair = any(aPair::mk(gc_, any(number(3)), any(aUnit::mk(gc_, p))));
  const std::string with_units = mathml_test::compact(write_content_mathml(gc_, pair, 4));
  EXPECT_EQ(with_units.rfind("<math><apply><times/><cn>3</cn><ci>", 0), 0u) << with_units;
  // Compute pass: a displayed result becomes an -EVAL application.
  EXPECT_EQ(mathml_test::compact(write_content_mathml(
                gc_, value("(-COMPUTE x (-OVALUE (-ODISP 3 -PLACEHOLDER) -PLACEHOLDER))"), 32)),
            "<math><apply><ci>-EVAL</ci><ci>x</ci><cn>3</cn></apply></math>");
  EXPECT_EQ(write_content_mathml(gc_, value("(-plus x 1)"), 8 | 2),
            "<math>\n  <apply>\n    <plus/>\n    <ci>x</ci>\n    <cn>1</cn>\n  </apply>\n</math>");
  EXPECT_EQ(mathml_test::compact(write_content_mathml(gc_, value("\"a<b\""), 8)),
            "<math><ci>a&amp;lt;b</ci></math>");
}

TEST_F(TranslationTest, RoundTripsOfEveryKind) {
  const char* const texts[] = {
      "(-plus x 1)", "(-lambda (x y) (-mult x y))", "(-DEFINE f (-lambda (t) (-POWER t 2)))",
      "(SmartInteg (-lambda (t) t) 0 1 TOL 0 0 0)", "(-SUBSCRIPT a (1 2))", "(-NEG x)",
      "(-mkMatrix 3 1 1 2 3)", "(-mkMatrix 2 2 1 2 3 4)", "(-div (-FACTORIAL n) (exp 2))",
      "(f (g x) 2.5)",
  };
  for (const char* text : texts) {
    Anyval* v = value(text);
    Anyval* back = round_trip(v);
    EXPECT_TRUE(DeepEquals(v, back)) << text << " -> " << text_of(back);
  }
  UnitPowers p{};
  p.dims[0] = 1;
  p.dims[2] = -2;
  p.dims[4] = 0.5;
  const void* values[] = {
      number(0.1 + 0.2), number(1.0 / 3), number(1e-7, 2), number(0, -4.25),
      aUnit::mk(gc_, p), aPair::mk(gc_, any(number(3)), any(aUnit::mk(gc_, p))),
      aUnitedValue::mk(gc_, any(aUnit::mk(gc_, p)), any(number(2.5))),
      aBigComplex::mk(gc_, aString::mk(gc_, "12.50"), nullptr),
      aBigComplex::mk(gc_, aString::mk(gc_, "1"), aString::mk(gc_, "-3")),
      aError::mk(gc_, "no value", 0, 0, nullptr, nullptr),
      aSymbolicExpression::mk(gc_, "x^2", 0),
  };
  for (const void* v : values) {
    Anyval* back = round_trip(v);
    EXPECT_TRUE(DeepEquals(any(v), back)) << text_of(v) << " -> " << text_of(back);
  }
  // Numbers come back as the same double, not only approximately.
  for (double x : {0.1 + 0.2, 1.0 / 3, 123456789.12345678, 6.02214076e23}) {
    Anyval* back = round_trip(number(x));
    ASSERT_TRUE(is_kind(back, BigComplex)) << text_of(back);
    EXPECT_EQ(as<sComplex>(as<sPair>(back)->_second)->data.rp, x);
  }
}

TEST_F(TranslationTest, ContentTextsAreValidMathML3) {
  if (!mathml_test::has_xmllint()) TS_SKIP_WITHOUT("xmllint and the MathML 3 DTD");
  const char* const texts[] = {"(-plus x 1)", "(-lambda (x y) (-mult x y))",
                               "(-DEFINE f (-lambda (t) (-POWER t 2)))", "(-mkMatrix 2 2 1 2 3 4)",
                               "(-mkMatrix 3 1 1 2 3)", "(-NEG x)"};
  std::vector<std::string> xml;
  for (const char* text : texts)
    for (int flags : {0, 8}) {
      const std::string one = write_content_mathml(gc_, value(text), flags);
      xml.push_back(flags & 8 ? mathml_test::unescape_once(one) : one);
    }
  xml.push_back(write_content_mathml(gc_, any(number(1, 2)), 0));
  EXPECT_EQ(mathml_test::dtd_errors(xml), "");
}

}  // namespace
}  // namespace mathml
