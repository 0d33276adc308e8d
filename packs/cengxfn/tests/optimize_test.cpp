// Symbolic optimisation: the evaluation cost, the acceptance test, and the three entries
// through the interpreting engine with the kernel as a hook and a stand-in translator.
#include "cengxfn_fixture.h"
#include "entries.h"
#include "optimize_cost.h"
#include "platform/com_object.h"
#include "stand_in_components.h"
#include "values/embedded.h"

namespace cengxfn_test {
namespace {

class Optimisation : public CengxfnTest {
 protected:
  void TearDown() override {
    reset_symbolic_translator();
    CengxfnTest::TearDown();
  }
  // The kernel answers `answer` to every optimisation request and keeps the last request.
  void kernel_answers(const char* answer) {
    engine().symbolic = [this, answer](Anyval* form) -> Anyval* {
      asked_ = show(form);
      return value(aSymbolicExpression::mk(gc(), answer, 0));
    };
  }
  std::string asked_;
};

TEST_F(Optimisation, EvaluationCost) {
  struct Case {
    const char* text;
    int64_t cost;
  };
  const Case cases[] = {
      {"3", 0},
      {"x", 1},
      {"(-plus x 0)", 3},
      {"(-range_sum a b f)", 503},
      {"(SmartInteg f a b)", 100003},
      {"(-mkMatrix 2 2 1 2 3 x)", 4},
      {"(-mkMatrix 1 2 (-plus a b) 0)", 5},
      {"(-mkMatrix 2 2 1)", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(cengxfn::evaluation_cost(read(c.text)), c.cost) << c.text;
  EXPECT_EQ(cengxfn::evaluation_cost(value(ts::testing::make_column(gc(), {1, 2, 3, 4}))), 4);
  EXPECT_EQ(cengxfn::evaluation_cost(text("s")), 1);
}

TEST_F(Optimisation, AcceptanceTest) {
  struct Case {
    const char* original;
    const char* candidate;
    bool accepted;
  };
  const Case cases[] = {
      {"(-plus x 0)", "x", true},
      {"x", "1", false},                                     // a name is never replaced
      {"(-plus (f x) 1)", "(-plus (f x) 1)", false},          // not cheaper
      {"(-sum (-range 1 2 3) x)", "6", false},                // ranges stay
      {"(SmartInteg f 0 1)", "(-plus (-mult a b) (g (h c)))", true},
      {"(SmartInteg f 0 1)", "(SmartInteg f 0 1)", false},
      {"(-plus (f x) (g x) 1)", "(-DERIVATIVE f x)", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cengxfn::accept_optimized(read(c.original), read(c.candidate), gc()), c.accepted)
        << c.original << " -> " << c.candidate;
  Anyval* with_error = value(aPair::mk(gc(), number(1), value(aError::mk(gc(), "e", 0, 0, nullptr, nullptr))));
  EXPECT_FALSE(cengxfn::accept_optimized(read("(-plus x 0 0 0)"), with_error, gc()));
  aMatrix* m = ts::testing::make_matrix(gc(), 1, 1, {0});
  m->data.rvp[0] = make_embedded(reinterpret_cast<sAnyval*>(aError::mk(gc(), "e", 0, 0, nullptr, nullptr)));
  EXPECT_FALSE(cengxfn::accept_optimized(read("(-plus x 0 0 0)"), value(m), gc()));
  EXPECT_TRUE(cengxfn::accept_optimized(read("(-plus x 0 0 0)"), value(m), nullptr));
}

// A component that records the arity and the second input it is told.
class Owner : public ts::ComObject<Owner, ITsxComponent> {
 public:
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  HRESULT Eval(XfnCallContext*, int32_t n, sAnyval** inputs, sAnyval**) override {
    arity = n;
    second = n > 1 ? inputs[1] : nullptr;
    ++calls;
    return S_OK;
  }
  int arity = 0;
  int calls = 0;
  sAnyval* second = nullptr;
};

TEST_F(Optimisation, OptimizeAsksTheKernelAboutTheBody) {
  RegisteredStandIn translator(CLSID_StandInTranslator, "Orvantis.MapleToAnyvalTranslator11");
  kernel_answers("x");
  Anyval* r = cengxfn::optimize(ctx(), nullptr, read("(-lambda (x) (-plus x 0))"));
  EXPECT_EQ(show(r), "(-lambda (x) x)");
  EXPECT_EQ(asked_, "(tsry_optimize (-plus x 0))");
  EXPECT_EQ(show(cengxfn::optimize(ctx(), nullptr, read("(-plus y 0)"))), "x");
}

TEST_F(Optimisation, IsOptimizedTellsTheOwner) {
  auto owner = ts::make_com<Owner>();
  Anyval* component = value(aComponent::mk(gc(), owner.Get(), 0, 0));
  Anyval* original = read("(-plus (f a) 0)");
  Anyval* cheaper = run("(-lambda () 5)");
  Anyval* r = cengxfn::is_optimized(ctx(), nullptr, original, cheaper, component);
  EXPECT_EQ(real_of(r), 5.0);  // the optimised form's value
  EXPECT_EQ(owner->arity, 2);
  EXPECT_EQ(owner->second, r);
  Anyval* dearer = run("(-lambda () (-COMPILE_LITERAL (-plus (f a) (g b) 1)))");
  EXPECT_EQ(cengxfn::is_optimized(ctx(), nullptr, original, dearer, component), original);
  EXPECT_EQ(owner->arity, 1);
}

TEST_F(Optimisation, Optimize10TakesACheaperFormThatEvaluates) {
  RegisteredStandIn translator(CLSID_StandInTranslator, "Orvantis.MapleToAnyvalTranslator11");
  auto owner = ts::make_com<Owner>();
  Anyval* component = value(aComponent::mk(gc(), owner.Get(), 0, 0));
  kernel_answers("(-mult 2 z)");
  Anyval* lambda = read("(-lambda (z) (-plus z z))");
  Anyval* r = cengxfn::optimize10(ctx(), lambda, component);
  EXPECT_EQ(show(r), "(-lambda (z) (-mult 2 z))");
  EXPECT_EQ(asked_.rfind("(tsry_optimize ((-lambda (z) (-plus z z)) #21", 0), 0u) << asked_;
  EXPECT_EQ(owner->arity, 2);
  EXPECT_EQ(owner->second, r);

  // Dearer: the original body is kept, the owner told nothing was taken.
  kernel_answers("(-plus (-mult z 1) (-mult z 1))");
  Anyval* kept = cengxfn::optimize10(ctx(), lambda, component);
  EXPECT_EQ(show(kept), "(-lambda (z) (-plus z z))");
  EXPECT_EQ(owner->second, nullptr);

  // A cheaper form that fails to evaluate gives the original expression.
  engine().stand_in("broken", [](XfnCallContext* c, InterpreterEngine::Args&) -> Anyval* {
    return value(aError::mk(c->gc, "broken", 0, 0, nullptr, nullptr));
  });
  kernel_answers("(broken)");
  Anyval* expression = read("(-plus (f 1) (f 2))");
  EXPECT_EQ(cengxfn::optimize10(ctx(), expression, component), expression);
  EXPECT_EQ(owner->second, nullptr);
}

TEST_F(Optimisation, DimsLikeEntries) {
  Anyval* l = read("(-lambda (a b) (-plus a b))");
  Anyval* r = cengxfn::dims_like_optimize(ctx(), nullptr, l);
  ASSERT_TRUE(ts::testing::is_kind(r, Lam));
  EXPECT_EQ(as<sLambda>(r)->_arity, 2);
  EXPECT_EQ(as<sLambda>(r)->_body, l);
  Anyval* plain = number(1);
  EXPECT_EQ(cengxfn::dims_like_optimize(ctx(), nullptr, plain), plain);
  EXPECT_EQ(cengxfn::dims_like_is_optimized(ctx(), nullptr, nullptr, nullptr, plain), plain);
}

}  // namespace
}  // namespace cengxfn_test
