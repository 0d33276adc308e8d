#include "mathml/components.h"

#include <gtest/gtest.h>

#include <string>

#include "mathml/block_alloc.h"
#include "mathml/translation_passes.h"
#include "mathml/value_text.h"
#include "mathml_test_support.h"
#include "platform/class_table.h"
#include "platform/error_info.h"
#include "rules/text_utils.h"
#include "testsupport/scoped_home.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/equality.h"

namespace mathml {
namespace {

sAnyval* slot(intptr_t n) { return reinterpret_cast<sAnyval*>(n); }

// The description of the thread's error information, "" when there is none.
std::string error_description() {
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) != S_OK || info == nullptr) return "";
  BSTR text = nullptr;
  info->GetDescription(&text);
  info->Release();
  return com_string_to_string(text, true);
}

template <class I>
ts::ComPtr<I> create(const char* prog_id) {
  void* object = nullptr;
  EXPECT_EQ(ts::create_object(prog_id, I::iid, &object), S_OK) << prog_id;
  ts::ComPtr<I> p;
  p.Attach(static_cast<I*>(object));
  return p;
}

class ComponentsTest : public ts::testing::CollectorTest {
 protected:
  void SetUp() override {
    CollectorTest::SetUp();
    SetErrorInfo(0, nullptr);
  }
  Anyval* value(const char* text) { return anyval_format(gc_, text); }
  // Eval of the value-to-MathML component; the text, or the error description after "!".
  std::string emit(ITsxComponent& c, int flags, const void* v, int n = 2, int system = 4) {
    XfnCallContext ctx{gc_, nullptr};
    sAnyval* inputs[4] = {slot(flags), static_cast<sAnyval*>(const_cast<void*>(v)), slot(system),
                          nullptr};
    sAnyval* out = reinterpret_cast<sAnyval*>(1);
    const HRESULT hr = c.Eval(&ctx, n, inputs, &out);
    EXPECT_EQ(current_allocator(), nullptr);
    if (FAILED(hr)) {
      EXPECT_EQ(out, nullptr);
      return "!" + std::to_string(hr) + " " + error_description();
    }
    EXPECT_TRUE(is_kind(out, Str));
    return as<sString>(out)->data.val;
  }
  sAnyval* parse(ITsxComponent& c, int flags, const void* v, HRESULT* hr, int n = 2) {
    XfnCallContext ctx{gc_, nullptr};
    sAnyval* inputs[3] = {slot(flags), static_cast<sAnyval*>(const_cast<void*>(v)), nullptr};
    sAnyval* out = nullptr;
    *hr = c.Eval(&ctx, n, inputs, &out);
    return out;
  }
  Anyval* text_value(const char* text) { return reinterpret_cast<Anyval*>(aString::mk(gc_, text)); }

  ts::testing::ScopedHome home_{TS_BUILD_HOME};
  ts::ComPtr<ITsxComponent> emitter_ = create<ITsxComponent>(PROGID_AnyvalToMathML);
  ts::ComPtr<ITsxComponent> parser_ = create<ITsxComponent>(PROGID_MathMLToAnyval);
};

const std::string EXCEPTION = "!" + std::to_string(DISP_E_EXCEPTION) + " ";

TEST_F(ComponentsTest, ValueToMathMLCalls) {
  ITsxComponent& c = *emitter_;
  EXPECT_EQ(emit(c, 1, value("x"), 1), "!" + std::to_string(E_FAIL) + " ");
  EXPECT_EQ(emit(c, 1, value("x"), 4), "!" + std::to_string(E_FAIL) + " ");
  EXPECT_EQ(emit(c, 1, value("x"), 2), EXCEPTION + "unit system needed");
  EXPECT_EQ(emit(c, 0, reinterpret_cast<Anyval*>(aBreak::mk(gc_)), 2), EXCEPTION + "Anyval-to-XML error");
  EXPECT_EQ(emit(c, 1, reinterpret_cast<Anyval*>(aBreak::mk(gc_)), 3), EXCEPTION + "unrecognized anyval type");
  Anyval* prefix = text_value("m");
  EXPECT_EQ(c.Initialize(reinterpret_cast<IUnknown*>(prefix)), S_OK);
  EXPECT_EQ(emit(c, 1, value("x"), 3), "<m:math mode='display'>\n  <m:mi>x</m:mi>\n</m:math>");
  EXPECT_EQ(c.Initialize(nullptr), S_OK);  // the prefix stays
  EXPECT_EQ(emit(c, 9, value("x"), 3), "<m:math mode='display'>\n  <m:mi>x</m:mi>\n</m:math>");
  for (int flags : {0, 2})
    EXPECT_EQ(emit(c, flags, value("x"), 2), "<math>\n  <ci>x</ci>\n</math>");
}

TEST_F(ComponentsTest, UnitsThroughTheEngineUnitsClass) {
  UnitPowers p{};
  p.dims[1] = 1;
  const std::string text =
      mathml_test::compact(emit(*emitter_, 1, aUnit::mk(gc_, p), 3, 4));
  EXPECT_EQ(text.rfind("<math mode='display'><mrow><mi>", 0), 0u) << text;
}

TEST_F(ComponentsTest, MathMLToValueCalls) {
  ITsxComponent& c = *parser_;
  HRESULT hr = S_OK;
  EXPECT_EQ(parse(c, 0, text_value("<mi>x</mi>"), &hr, 3), nullptr);
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(parse(c, 0, number(2), &hr), nullptr);
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(parse(c, 0, text_value("<a>x</b>"), &hr), nullptr);
  EXPECT_EQ(hr, DISP_E_EXCEPTION);
  EXPECT_EQ(error_description(), "mismatched tags");
  EXPECT_EQ(mathml_test::text_of(parse(c, 0, text_value("<math><mi>x</mi></math>"), &hr)),
            "(math (mi x))");
  EXPECT_EQ(mathml_test::text_of(parse(c, 48, text_value("<math><mi>x</mi></math>"), &hr)),
            "(-EXPR_LIST (math (mi x)))");
  EXPECT_EQ(mathml_test::text_of(parse(
                c, 0, text_value("<math><apply><plus/><ci>x</ci><cn>1</cn></apply></math>"), &hr)),
            "(-plus x 1)");
  // A literal that does not decode is reported, not thrown out of the component.
  EXPECT_EQ(parse(c, 0,
                  text_value("<math><cn type=\"complex-cartesian\"><ci>a</ci><sep/>1</cn></math>"),
                  &hr),
            nullptr);
  EXPECT_EQ(hr, DISP_E_EXCEPTION);
  EXPECT_EQ(error_description(), "-complex: expected aComplex or aBigComplex");
}

TEST_F(ComponentsTest, ValuesRoundTripThroughBothComponents) {
  const char* const texts[] = {
      "(-plus x 1)", "(-lambda (x y) (-mult x y))", "(-DEFINE f (-lambda (t) (-POWER t 2)))",
      "(SmartInteg (-lambda (t) t) 0 1 TOL 0 0 0)", "(-SUBSCRIPT a (1 2))", "(-NEG x)",
      "(-mkMatrix 2 2 1 2 3 4)", "(-pair 3 (-unit 1 0 -2 0 0 0 0 0))",
  };
  for (const char* text : texts) {
    Anyval* v = value(text);
    const std::string mathml = emit(*emitter_, 2, v);
    HRESULT hr = S_OK;
    sAnyval* back = parse(*parser_, 0, text_value(mathml.c_str()), &hr);
    ASSERT_EQ(hr, S_OK) << mathml;
    Anyval* expected = v;
    EXPECT_TRUE(DeepEquals(expected, static_cast<Anyval*>(back)) ||
                DeepEquals(decode_literals(gc_, v), static_cast<Anyval*>(back)))
        << text << " -> " << mathml_test::text_of(back);
  }
}

TEST_F(ComponentsTest, TranslatorObject) {
  auto t = create<ITranslator>(PROGID_ITranslatorImp);
  BSTR out = nullptr;
  BSTR mathml = string_to_com_string("<math><apply><plus/><ci>x</ci><cn>1</cn></apply></math>");
  EXPECT_EQ(t->TranslateFrom(mathml, &out), DISP_E_EXCEPTION);
  EXPECT_EQ(error_description(), "not initialized");
  ASSERT_EQ(t->Initialize(0), S_OK);
  ASSERT_EQ(t->TranslateFrom(mathml, &out), S_OK);
  EXPECT_NE(com_string_to_string(out, true).find("-plus"), std::string::npos);
  BSTR sexpr = string_to_com_string("(-plus x 1)");
  ASSERT_EQ(t->TranslateTo(sexpr, &out), S_OK);
  EXPECT_EQ(com_string_to_string(out, true),
            "<math>\n  <apply>\n    <plus/>\n    <ci>x</ci>\n    <cn>1</cn>\n  </apply>\n</math>");
  // Outside text with a placeholder is refused, not read.
  BSTR placeholder = string_to_com_string("(f %a %s)");
  EXPECT_EQ(t->TranslateTo(placeholder, &out), DISP_E_EXCEPTION);
  EXPECT_EQ(error_description(), "bad format");
  for (BSTR b : {mathml, sexpr, placeholder}) com_string_to_string(b, true);
}

}  // namespace
}  // namespace mathml
