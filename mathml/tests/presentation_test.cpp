#include "mathml/presentation_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/core_units.h"
#include "mathml/block_alloc.h"
#include "mathml/mathml_error.h"
#include "mathml_test_support.h"
#include "testsupport/skip.h"

namespace mathml {
namespace {

using mathml_test::compact;

// Base unit names by dimension; only NameForUnit answers.
struct FakeUnits final : ICoreUnits {
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  HRESULT find_built_in_unit(int32_t, const char*, int32_t*) override { return E_NOTIMPL; }
  HRESULT getsunit(int32_t, const char*, sUnit*, double*) override { return E_NOTIMPL; }
  HRESULT find_unit(int32_t, int32_t, const char**) override { return E_NOTIMPL; }
  HRESULT get_default_unit_dim(int32_t, int32_t, int32_t, int32_t*) override { return E_NOTIMPL; }
  HRESULT get_first_unit(int32_t, int32_t, const char**) override { return E_NOTIMPL; }
  HRESULT get_next_unit(int32_t, int32_t, const char**) override { return E_NOTIMPL; }
  HRESULT get_unit_number_of_string(int32_t, const char*, int32_t*) override { return E_NOTIMPL; }
  HRESULT get_unit_string_from_number(int32_t, int32_t, const char**) override { return E_NOTIMPL; }
  HRESULT ScanForUnit(int32_t, const sUnit*, const char**) override { return E_NOTIMPL; }
  HRESULT NameForUnit(int32_t system, int32_t dimension, const char** name) override {
    static const char* const names[] = {"kg", "m", "s", "A", "K", "cd", "mol", "rad"};
    if (system != SI_SYSTEM || dimension < 0 || dimension > 7) return E_FAIL;
    *name = names[dimension];
    return S_OK;
  }
  HRESULT findWhatDim(int32_t, const double*, int32_t*) override { return E_NOTIMPL; }
  HRESULT get_what_dim(int32_t, int32_t, int32_t*) override { return E_NOTIMPL; }
  HRESULT get_first_dim(const char**) override { return E_NOTIMPL; }
  HRESULT get_next_dim(const char**) override { return E_NOTIMPL; }
};

class PresentationTest : public ts::testing::CollectorTest {
 protected:
  Anyval* value(const char* text) {
    try {
      return anyval_format(gc_, text);
    } catch (const char* key) {
      ADD_FAILURE() << text << ": " << key;
      return anyval_format(gc_, "unreadable");
    }
  }
  static Anyval* any(const void* v) { return static_cast<Anyval*>(const_cast<void*>(v)); }
  std::string write(const void* v, bool escape = false, const std::string& prefix = "") {
    PresentationOptions options;
    options.escape = escape;
    options.units = &units_;
    options.unit_system = SI_SYSTEM;
    options.prefix = prefix;
    return write_presentation_mathml(gc_, any(v), options);
  }
  // The compact text of the element inside the root.
  std::string inner(const void* v) {
    const std::string all = compact(write(v));
    const std::string open = "<math mode='display'>";
    EXPECT_EQ(all.rfind(open, 0), 0u) << all;
    return all.substr(open.size(), all.size() - open.size() - std::string("</math>").size());
  }
  std::string inner(const char* text) { return inner(value(text)); }
  std::string failure(const void* v) {
    try {
      write(v);
    } catch (const MathMLError& e) {
      return e.what();
    }
    return "no failure";
  }
  std::string failure(const char* text) { return failure(value(text)); }

  FakeUnits units_;
};

TEST_F(PresentationTest, ExpressionLayouts) {
  struct Case {
    const char* value;
    const char* mathml;
  };
  const Case cases[] = {
      {"(-plus)", ""},
      {"(-plus x)", "<mi>x</mi>"},
      {"(-plus a b c)", "<mrow><mi>a</mi><mo>+</mo><mi>b</mi><mo>+</mo><mi>c</mi></mrow>"},
      {"(-COMPUTE x (-OVALUE (-ODISP 3 -PLACEHOLDER) -PLACEHOLDER))",
       "<mrow><mi>x</mi><mo>&equals;</mo><mn>3</mn></mrow>"},
      {"(-DEFINE x 3)", "<mrow><mi>x</mi><mo>&colon;&equals;&Space;</mo><mn>3</mn></mrow>"},
      {"(-DEFINE f (-lambda (t) t))",
       "<mrow><mi>f</mi><mo>&ApplyFunction;</mo><mfenced><mi>t</mi></mfenced>"
       "<mo>&colon;&equals;&Space;</mo><mi>t</mi></mrow>"},
      {"(f x y)",
       "<mrow><mi>f</mi><mo>&ApplyFunction;</mo><mfenced><mi>x</mi><mi>y</mi></mfenced></mrow>"},
      {"a.b.c", "<msub><mi>a</mi><msub><mi>b</mi><mi>c</mi></msub></msub>"},
      {"\".a\"", "<mi>.a</mi>"},
      {"a.", "<mi>a.</mi>"},
      {"a..b", "<mi>a..b</mi>"},
      {"_FONT_3_x", "<mi>x</mi>"},
      {"x<y", "<mi>x&lt;y</mi>"},
      {"@\"abc\"", "<mi>&quot;abc&quot;</mi>"},
      {"(-NTHROOTOP 3 x)", "<mroot><mi>x</mi><mn>3</mn></mroot>"},
      {"(-div a b)", "<mfrac><mi>a</mi><mi>b</mi></mfrac>"},
      {"(-POWER x 2)", "<msup><mi>x</mi><mn>2</mn></msup>"},
      {"(-FACTORIAL n)", "<mrow><mi>n</mi><mo>!</mo></mrow>"},
      {"(-abs x)", "<mrow><mo>|</mo><mi>x</mi><mo>|</mo></mrow>"},
      {"(-PARENS x)", "<mfenced><mrow><mi>x</mi></mrow></mfenced>"},
      {"(-range 1 2 9)",
       "<mrow><mrow><mn>1</mn><mo>,</mo><mn>2</mn></mrow><mo>..</mo><mn>9</mn></mrow>"},
      {"(-sum_op i x)",
       "<mrow><munder><mo maxsize='1' movablelimits='false'>&sum;</mo><mi>i</mi></munder>"
       "<mi>x</mi></mrow>"},
      {"(-range_sum 1 n (-lambda (i) i))",
       "<mrow><munderover><mo maxsize='1' movablelimits='false'>&sum;</mo>"
       "<mrow><mi>i</mi><mo>&equals;</mo><mn>1</mn></mrow><mi>n</mi></munderover><mi>i</mi></mrow>"},
      {"(SmartInteg (-lambda (t) t) 0 1)",
       "<mrow><msubsup><mo largeop='true' maxsize='1'>&int;</mo><mn>0</mn><mn>1</mn></msubsup>"
       "<mi>t</mi><mrow><mo>&dd;</mo><mi>t</mi></mrow></mrow>"},
      {"(-DERIVATIVE (-lambda (t) (-POWER t 2)) t)",
       "<mrow><mfrac><mo>&dd;</mo><mrow><mo>&dd;</mo><mo>&InvisibleTimes;</mo><mi>t</mi></mrow>"
       "</mfrac><mo>&InvisibleTimes;</mo><msup><mi>t</mi><mn>2</mn></msup></mrow>"},
      {"(NthDerivative (-lambda (t) (-POWER t 3)) 2 t)",
       "<mrow><mfrac><msup><mo>&dd;</mo><mn>2</mn></msup><mrow><mo>&dd;</mo><mo>&InvisibleTimes;</mo>"
       "<msup><mi>t</mi><mn>2</mn></msup></mrow></mfrac><mo>&InvisibleTimes;</mo>"
       "<msup><mi>t</mi><mn>3</mn></msup></mrow>"},
      {"(-LIMITPLUS (-lambda (x) x) 0)",
       "<mrow><munder><mo movablelimits='false'>lim</mo><mrow><mi>x</mi><mo>&rightarrow;</mo>"
       "<msup><mn>0</mn><mo>+</mo></msup></mrow></munder><mi>x</mi></mrow>"},
      {"(-SUBSCRIPT a (1 2))",
       "<msub><mi>a</mi><mrow><mn>1</mn><mo>,</mo><mn>2</mn></mrow></msub>"},
      {"(-SUBSCRIPT a (\"..\" 1))",
       "<msup><mi>a</mi><mrow><mo>&lt;</mo><mn>1</mn><mo>&gt;</mo></mrow></msup>"},
      {"(if c v -not_available)",
       "<mtable columnalign='left'><mtr><mtd><mi>v</mi><mo>&Space;</mo><mtext>if</mtext>"
       "<mo>&Space;</mo><mi>c</mi></mtd></mtr></mtable>"},
      {"(if c v w)",
       "<mrow><mi>if</mi><mo>&ApplyFunction;</mo><mfenced><mi>c</mi><mi>v</mi><mi>w</mi>"
       "</mfenced></mrow>"},
      {"(-sequence (a b))",
       "<mrow><mo>|</mo><mtable columnalign='left'><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd>"
       "<mi>b</mi></mtd></mtr></mtable></mrow>"},
      {"(-mkMatrix 2 1 a b)",
       "<mrow><mo>(</mo><mtable><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd></mtr>"
       "</mtable><mo>)</mo></mrow>"},
      {"(KEYWORD_EXPR e (-NUMERIC_EVAL (dead_series x)))",
       "<mrow><mi>e</mi><mo>&Space;</mo><mtext>dead_series</mtext><mtext>, </mtext><mi>x</mi>"
       "</mrow>"},
      {"(KEYWORD_EXPR e (-NUMERIC_EVAL (dead_series -EQUALS x 0)))",
       "<mrow><mi>e</mi><mo>&Space;</mo><mtext>dead_series</mtext><mtext>, </mtext><mrow>"
       "<mi>x</mi><mo fontweight='bold'>&equals;</mo><mn>0</mn></mrow></mrow>"},
      {"(-SPECIAL_ID @\"a.b\")", "<mi>a.b</mi>"},
      {"(1 2 3)", "<mn>1</mn><mo>,</mo><mn>2</mn><mo>,</mo><mn>3</mn>"},
      // A shape without elements: an empty table, however many rows it names.
      {"(-mkMatrix 1000000000 0)", "<mrow><mo>(</mo><mtable></mtable><mo>)</mo></mrow>"},
      {"\"a\x01" "b\"", "<mi>a?b</mi>"},
      {"()", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(inner(c.value), c.mathml) << c.value;
}

TEST_F(PresentationTest, Numbers) {
  EXPECT_EQ(inner(number(3, -4)),
            "<mrow><mn>3</mn><mo>-</mo><mrow><mrow><mn>4</mn><mo>&InvisibleTimes;</mo><mi>i</mi>"
            "</mrow></mrow></mrow>");
  EXPECT_EQ(inner(number(-5)), "<mrow><mo form='prefix'>-</mo><mn>5</mn></mrow>");
  EXPECT_EQ(inner(number(2, 1e-12)), "<mn>2</mn>");
  EXPECT_EQ(inner(number(0, -2)),
            "<mrow><mo form='prefix'>-</mo><mrow><mrow><mn>2</mn><mo>&InvisibleTimes;</mo>"
            "<mi>i</mi></mrow></mrow></mrow>");
  EXPECT_EQ(inner(number(0)), "<mn>0</mn>");
  EXPECT_EQ(inner(number(1e300)), "<mn>1e+300</mn>");
  Anyval* big = reinterpret_cast<Anyval*>(aBigComplex::mk(gc_, aString::mk(gc_, "-12.5"), nullptr));
  EXPECT_EQ(inner(big), "<mrow><mo form='prefix'>-</mo><mn>12.5</mn></mrow>");
  Anyval* empty = reinterpret_cast<Anyval*>(aBigComplex::mk(gc_, nullptr, nullptr));
  EXPECT_EQ(failure(empty), "bad number");
}

TEST_F(PresentationTest, UnitsNameTheirBaseDimensions) {
  UnitPowers powers{};
  powers.dims[1] = 1;   // m
  powers.dims[2] = -2;  // s
  Anyval* unit = reinterpret_cast<Anyval*>(aUnit::mk(gc_, powers));
  EXPECT_EQ(inner(unit),
            "<mrow><mi>m</mi><mo>&InvisibleTimes;</mo><msup><mi>s</mi><mrow><mo form='prefix'>-"
            "</mo><mn>2</mn></mrow></msup></mrow>");
  Anyval* pair = reinterpret_cast<Anyval*>(aPair::mk(gc_, any(number(3)), unit));
  EXPECT_EQ(compact(write(pair)).find("<mrow><mn>3</mn><mo>&InvisibleTimes;</mo><mrow><mi>m</mi>"),
            std::string("<math mode='display'>").size());
  PresentationOptions no_units;
  EXPECT_THROW(write_presentation_mathml(gc_, unit, no_units), MathMLError);
}

TEST_F(PresentationTest, ErrorsAreWrittenAsTheirApplication) {
  Anyval* error = reinterpret_cast<Anyval*>(aError::mk(gc_, "m", 0, 0, nullptr, "t"));
  EXPECT_EQ(inner(error),
            "<mrow><mi>apply</mi><mo>&ApplyFunction;</mo><mfenced><mi>-mkError</mi>"
            "<mi>&quot;m(t)&quot;</mi></mfenced></mrow>");
}

TEST_F(PresentationTest, FailuresOfForms) {
  struct Case {
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {"(-div a)", "wrong number of args to div op"},
      {"(-NEG a b)", "too many arguments"},
      {"(-SYMBOLIC_EVAL)", "too many args"},
      {"(-ODISP)", "no args"},
      {"(-FORCE_INFIX_TREE a)", "unsupported operator"},
      {"(-sum_op)", "bad range op"},
      {"(-prod_op)", "bad range op"},
      {"(-mkMatrix 2 2 1 2 3)", "bad matrix"},
      {"(-mkMatrix 100000 100000 1)", "bad matrix"},
      {"(-mkMatrix 2147483647 2147483647)", "bad matrix"},
      {"(-mkMatrix 2)", "bad matrix"},
      {"(KEYWORD_EXPR e (-NUMERIC_EVAL (x dead_series)))", "bad keyword expr"},
      {"(KEYWORD_EXPR e (-NUMERIC_EVAL (dead_series -EQUALS x)))", "bad keyword expr"},
      {"(KEYWORD_EXPR e (-NUMERIC_EVAL (dead_series @\"-EQUALS\" x 1)))", "bad keyword expr"},
      {"(KEYWORD_EXPR e)", "bad keyword expr"},
      {"(-SUBSCRIPT a (\"..\"))", "bad subscript"},
      {"(SmartInteg (-lambda (s t) t) 0 1)", "bad def integral"},
      {"(-LIMIT (-lambda () x) 0)", "bad limit"},
      {"(-DERIVATIVE (-lambda (t) t) t 2)", "bad derivative"},
      {"(NthDerivative (-lambda (t) t) 2)", "bad derivative"},
      {"(-sequence a)", "bad sequence op"},
      {"(if a b)", "bad if statement"},
      {"(-SPECIAL_ID a)", "bad -SPECIAL_ID"},
  };
  for (const Case& c : cases) EXPECT_EQ(failure(c.value), c.message) << c.value;
  EXPECT_EQ(failure(reinterpret_cast<Anyval*>(aBreak::mk(gc_))), "unrecognized anyval type");
}

TEST_F(PresentationTest, MatrixValuesBecomeTablesAndTooBigOnesFail) {
  EXPECT_EQ(inner(matrix(1, 2, {1, 2})),
            "<mrow><mo>(</mo><mtable><mtr><mtd><mn>1</mn></mtd><mtd><mn>2</mn></mtd></mtr>"
            "</mtable><mo>)</mo></mrow>");
  EXPECT_EQ(failure(matrix(101, 100, std::vector<double>(10100, 1.0))), "bad matrix");
}

TEST_F(PresentationTest, DeepNestingFailsInsteadOfOverflowingTheStack) {
  Anyval* v = value("x");
  for (int i = 0; i < 5000; ++i) v = anyval_format(gc_, "(-NEG %a)", v);
  EXPECT_EQ(failure(v), "value nested too deeply");
  // The factory is usable again afterwards.
  EXPECT_EQ(inner("(-NEG x)"), "<mrow><mo form='prefix'>-</mo><mi>x</mi></mrow>");
}

TEST_F(PresentationTest, EscapedAndPrefixedTexts) {
  EXPECT_EQ(write(value("@\"abc\""), true), "<math mode='display'>\n  <mi>&amp;quot;abc&amp;quot;</mi>\n</math>");
  EXPECT_EQ(write(value("x"), false, "m"), "<m:math mode='display'>\n  <m:mi>x</m:mi>\n</m:math>");
  EXPECT_EQ(current_allocator(), nullptr);
}

TEST_F(PresentationTest, EveryTextIsValidMathML3) {
  if (!mathml_test::has_xmllint()) TS_SKIP_WITHOUT("xmllint and the MathML 3 DTD");
  const char* const values[] = {
      "(-plus a b c)", "(-DEFINE f (-lambda (t) (-mult t (-POWER t 2))))",
      "(-COMPUTE x (-OVALUE (-ODISP 3 -PLACEHOLDER) -PLACEHOLDER))", "(f x y)", "a.b",
      "@\"a<b & 'c'\"", "(-NTHROOTOP 3 x)", "(-range_sum 1 n (-lambda (i) i))",
      "(SmartInteg (-lambda (t) t) 0 1)", "(-LIMITMIN (-lambda (x) x) 0)",
      "(-SUBSCRIPT a (\"..\" 1))", "(if c v -not_available)", "(-sequence (a b))",
      "(-mkMatrix 2 2 1 2 3 4)", "(-for i (-range 1 3) (-localassign s (-plus s i)))",
      "(-while (-lthan i 3) (-sequence ((-localassign i (-plus i 1)))))",
      "(-ifblock (((-sequence (a)) (-gthan x 0))) b)", "(KEYWORD_EXPR e (-NUMERIC_EVAL (dead_series x)))",
      "(-abs (-conjugate z))", "(-and (-or a b) (-not c))", "\\a\\b\\J:=\xB0",
  };
  std::vector<std::string> texts;
  for (const char* text : values)
    for (bool escape : {false, true})
      for (const char* prefix : {"", "m"}) {
        std::string mathml = write(value(text), escape, prefix);
        texts.push_back(escape ? mathml_test::unescape_once(mathml) : mathml);
      }
  for (const void* v : {static_cast<const void*>(number(3, -4)), static_cast<const void*>(number(-5))})
    texts.push_back(write(v));
  EXPECT_EQ(mathml_test::dtd_errors(texts), "");
}

}  // namespace
}  // namespace mathml
