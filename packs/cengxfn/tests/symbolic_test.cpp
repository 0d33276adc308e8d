// Symbolic answers as values (through a stand-in translator component), MathML reading
// (through a stand-in reader, until the MathML reader exists), function wrapping, the "until"
// counter, waiting and symbolic evaluation.
#include <chrono>

#include "cengxfn/data_files.h"
#include "cengxfn/symbolic.h"
#include "cengxfn_fixture.h"
#include "entries.h"
#include "stand_in_components.h"
#include "values/embedded.h"
#include "values/identifier_tables.h"

namespace cengxfn_test {
namespace {

class Symbolic : public CengxfnTest {
 protected:
  void TearDown() override {
    reset_symbolic_translator();
    reset_mathml_reader();
    CengxfnTest::TearDown();
  }
  Anyval* expression(const char* text) {
    return value(aSymbolicExpression::mk(gc(), text, 0));
  }
};

TEST_F(Symbolic, TranslationThroughTheTranslatorComponent) {
  RegisteredStandIn translator(CLSID_StandInTranslator, "Orvantis.MapleToAnyvalTranslator11");
  EXPECT_EQ(show(TranslateSymbolicExpression(ctx(), expression("(-plus x 1)"))), "(-plus x 1)");
  EXPECT_EQ(key_of(TranslateSymbolicExpression(ctx(), expression("(unclosed"))), "CouldNotParse");
  EXPECT_EQ(key_of(TranslateSymbolicExpression(ctx(), expression("fail"))),
            "TranslateSymbolicExpression: call_component failed");
  Anyval* plain = number(3);
  EXPECT_EQ(TranslateSymbolicExpression(ctx(), plain), plain);
  EXPECT_EQ(TextReaderComponent::initialized, 1);  // made once, kept
  EXPECT_FALSE(TextReaderComponent::last_had_callback);
}

HRESULT refuse_creation(IUnknown*, REFIID, void** object) {
  *object = nullptr;
  return E_FAIL;
}

TEST_F(Symbolic, WithoutATranslatorTheCallFailsAndIsTriedAgain) {
  ts::register_class(CLSID_StandInTranslator, "Orvantis.MapleToAnyvalTranslator11", refuse_creation);
  Anyval* e = TranslateSymbolicExpression(ctx(), expression("1"));
  ts::unregister_class(CLSID_StandInTranslator);
  EXPECT_EQ(key_of(e), "TranslateSymbolicExpression: could not create translator");
  RegisteredStandIn translator(CLSID_StandInTranslator, "Orvantis.MapleToAnyvalTranslator11");
  EXPECT_EQ(real_of(TranslateSymbolicExpression(ctx(), expression("1"))), 1.0);
}

TEST_F(Symbolic, TheBridgesTranslatorReadsKernelAnswers) {
  Anyval* tree = TranslateSymbolicExpression(ctx(), expression("2*x+1"));
  ASSERT_FALSE(ts::testing::is_kind(tree, Err)) << show(tree);
  EXPECT_EQ(show(tree), "(-plus (-mult #38 x) #38)");  // numbers as big numbers
  aMatrix* m = ts::testing::make_matrix(gc(), 1, 2, {0, 0});
  m->data.rvp[0] = make_embedded(expression("3"));
  m->data.rvp[1] = make_embedded(expression("y^2"));
  m->_flags |= MATRIX_HAS_EMBEDDED;
  Anyval* r = TranslateSymbolicExpressionRec(ctx(), value(m));
  ASSERT_TRUE(ts::testing::is_kind(r, Mat)) << show(r);
  EXPECT_EQ(ts::testing::real_at(as<sMatrix>(r), 0, 0), 3.0);  // a big number written back
  EXPECT_TRUE(ts::testing::is_kind(embedded_value(as<sMatrix>(r)->data.rvp[1]), List));
}

TEST_F(Symbolic, MatricesTranslateElementByElement) {
  RegisteredStandIn translator(CLSID_StandInTranslator, "Orvantis.MapleToAnyvalTranslator11");
  aMatrix* m = ts::testing::make_matrix(gc(), 1, 3, {7, 0, 0});
  m->data.rvp[1] = make_embedded(expression("2+3i"));
  m->data.rvp[2] = make_embedded(expression("(f x)"));
  m->_flags |= MATRIX_HAS_EMBEDDED;
  // Not searched by the plain entry.
  EXPECT_EQ(TranslateSymbolicExpression(ctx(), value(m)), value(m));
  Anyval* r = TranslateSymbolicExpressionRec(ctx(), value(m));
  ASSERT_TRUE(ts::testing::is_kind(r, Mat)) << show(r);
  const sMatrix* t = as<sMatrix>(r);
  EXPECT_EQ(ts::testing::real_at(t, 0, 0), 7.0);
  EXPECT_EQ(ts::testing::real_at(t, 0, 1), 2.0);
  EXPECT_EQ(ts::testing::imag_at(t, 0, 1), 3.0);
  EXPECT_EQ(show(embedded_value(t->data.rvp[2])), "(f x)");
  EXPECT_NE(t->_flags & MATRIX_HAS_EMBEDDED, 0);

  aMatrix* numeric = ts::testing::make_matrix(gc(), 1, 2, {1, 0});
  numeric->data.rvp[1] = make_embedded(expression("4"));
  numeric->_flags |= MATRIX_HAS_EMBEDDED;
  Anyval* n = TranslateSymbolicExpressionRec(ctx(), value(numeric));
  EXPECT_EQ(as<sMatrix>(n)->_flags & MATRIX_HAS_EMBEDDED, 0);
  EXPECT_EQ(ts::testing::column_of(as<sMatrix>(n), 1), std::vector<double>{4});
}

TEST_F(Symbolic, AMatrixHoldingItselfEndsTheTranslation) {
  RegisteredStandIn translator(CLSID_StandInTranslator, "Orvantis.MapleToAnyvalTranslator11");
  aMatrix* m = ts::testing::make_matrix(gc(), 1, 1, {0});
  m->data.rvp[0] = make_embedded(reinterpret_cast<sAnyval*>(m));
  m->_flags |= MATRIX_HAS_EMBEDDED;
  EXPECT_EQ(key_of(TranslateSymbolicExpressionRec(ctx(), value(m))), "stack overflow");
}

TEST_F(Symbolic, MathMLThroughTheReaderComponent) {
  {
    RegisteredStandIn reader(CLSID_MathMLReader, "");
    EXPECT_EQ(show(ReadMML(ctx(), text("(-plus a b)"))), "(-plus a b)");
    EXPECT_EQ(TextReaderComponent::initialized, 0);  // used without Initialize
  }
  reset_mathml_reader();
  Anyval* none = ReadMML(ctx(), text("<math/>"));
  ASSERT_TRUE(ts::testing::is_kind(none, Str)) << show(none);
  EXPECT_STREQ(as<sString>(none)->data.val, "");
}

TEST_F(Symbolic, WrappingFunctions) {
  Anyval* atan2 = run("atan2");
  ASSERT_TRUE(ts::testing::is_kind(atan2, Fun));
  Anyval* wrapped = cengxfn::wrap_function(ctx(), atan2);
  ASSERT_TRUE(ts::testing::is_kind(wrapped, Lam)) << show(wrapped);
  EXPECT_EQ(engine().compiled_sources.back(), "(-lambda (x y) (atan2 x y))");
  sAnyval* out = nullptr;
  engine().EvalLambda2(as<sLambda>(wrapped), number(1), number(1), &out);
  EXPECT_DOUBLE_EQ(real_of(out), std::atan2(1.0, 1.0));
  Anyval* plain = number(1);
  EXPECT_EQ(cengxfn::wrap_function(ctx(), plain), plain);

  Anyval* g = run("(-lambda (a b) a)");
  Anyval* constant = cengxfn::wrap_any(ctx(), number(5), g);
  ASSERT_TRUE(ts::testing::is_kind(constant, Lam)) << show(constant);
  engine().EvalLambda2(as<sLambda>(constant), number(1), number(2), &out);
  EXPECT_EQ(real_of(out), 5.0);
}

TEST_F(Symbolic, UntilCounter) {
  Anyval* v = text("v");
  EXPECT_EQ(cengxfn::until_entry(ctx(), number(0), v), v);
  EXPECT_EQ(get_the_stupid_until_global(), 0);
  EXPECT_EQ(cengxfn::until_check(ctx(), v), v);
  EXPECT_EQ(real_of(cengxfn::get_until(ctx(), v)), 0.0);
  EXPECT_EQ(cengxfn::until_entry(ctx(), number(-0.5), v), v);
  EXPECT_EQ(get_the_stupid_until_global(), 1);
  EXPECT_EQ(cengxfn::until_check(ctx(), v), value(not_available_sUnIdent));
  EXPECT_EQ(real_of(cengxfn::get_until(ctx(), v)), 1.0);
  set_the_stupid_until_global(0);
  EXPECT_EQ(cengxfn::until_check(ctx(), v), v);
  EXPECT_EQ(cengxfn::until_check(ctx(), nullptr), value(not_available_sUnIdent));

  Anyval* lambda = cengxfn::until_entry(ctx(), run("(-lambda (x) x)"), v);
  EXPECT_EQ(key_of(lambda), "illegal context");
  EXPECT_EQ(argno_of(lambda), 1);
  Anyval* text_condition = cengxfn::until_entry(ctx(), text("c"), v);
  EXPECT_EQ(key_of(text_condition), "non-scalar value");
  EXPECT_EQ(argno_of(text_condition), 1);
}

// Stops the calculation at the first poll.
class StoppingEngine : public ts::testing::FakeEngine {
 public:
  HRESULT ContinuingAction(int32_t) override { return 1; }
};

TEST_F(Symbolic, Sleep) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(real_of(cengxfn::sleep_entry(ctx(), number(0))), 1.0);
  EXPECT_EQ(real_of(cengxfn::sleep_entry(ctx(), number(0.9))), 1.0);  // whole half-seconds only
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
  for (Anyval* t : {number(61), number(-1), number(std::nan(""))}) {
    Anyval* e = cengxfn::sleep_entry(ctx(), t);
    EXPECT_EQ(key_of(e), "time must be between 0 and 60");
    EXPECT_EQ(argno_of(e), 1);
  }
  EXPECT_EQ(key_of(cengxfn::sleep_entry(ctx(), text("1"))), "non-scalar value");
  StoppingEngine stopping;
  XfnCallContext stopped{gc(), &stopping};
  EXPECT_EQ(key_of(cengxfn::sleep_entry(&stopped, number(60))), "interrupted");
}

TEST_F(Symbolic, SymbolicEvaluationAndSpy) {
  Anyval* seen = nullptr;
  engine().symbolic = [&](Anyval* form) -> Anyval* {
    seen = form;
    return number(11);
  };
  Anyval* form = read("(-plus a b)");
  EXPECT_EQ(real_of(cengxfn::symbolic_eval(ctx(), form)), 11.0);
  EXPECT_EQ(seen, form);
  Anyval* anything[] = {text("a"), number(1)};
  EXPECT_EQ(real_of(cengxfn::spy(ctx(), 2, anything)), 0.0);
}

}  // namespace
}  // namespace cengxfn_test
