// The requests the pack builds, handed to the engine's real compiler component: each must
// translate into a program, not into the error value of a translation problem.
#include <cmath>

#include "cengxfn/symbolic.h"
#include "cengxfn_fixture.h"
#include "entries.h"
#include "platform/class_table.h"
#include "stand_in_components.h"
#include "testsupport/scoped_home.h"
#include "values/engine_callback.h"

namespace cengxfn_test {
namespace {

class Translation : public CengxfnTest {
 protected:
  void SetUp() override {
    CengxfnTest::SetUp();
    ts::testing::ScopedHome home(TS_BUILD_HOME);
    void* object = nullptr;
    ASSERT_EQ(ts::create_object("Compiler.Compiler11", ITsxComponent::iid, &object), S_OK);
    compiler_ = static_cast<ITsxComponent*>(object);
    ASSERT_EQ(compiler_->Initialize(gc()), S_OK);
  }
  void TearDown() override {
    if (compiler_ != nullptr) compiler_->Release();
    reset_symbolic_translator();
    CengxfnTest::TearDown();
  }
  // Every source the pack compiled so far, through the compiler component.
  void expect_all_translate() {
    ASSERT_FALSE(engine().sources.empty());
    for (size_t k = 0; k < engine().sources.size(); ++k) {
      XfnCallContext context{gc(), nullptr};
      sAnyval* inputs[2] = {nullptr, engine().sources[k]};
      sAnyval* out = nullptr;
      ASSERT_EQ(compiler_->Eval(&context, 2, inputs, &out), S_OK);
      ASSERT_TRUE(ts::testing::is_kind(out, Lam)) << engine().compiled_sources[k];
      EXPECT_FALSE(ts::testing::is_kind(as<sLambda>(out)->_body, Err))
          << engine().compiled_sources[k] << " -> " << show(as<sLambda>(out)->_body);
    }
  }
  ITsxComponent* compiler_ = nullptr;
};

TEST_F(Translation, SolveBlockRequests) {
  engine().stand_in("cspline", [](XfnCallContext* c, InterpreterEngine::Args&) -> Anyval* {
    return value(ts::testing::make_column(c->gc, {0, 0}));
  });
  // y'' = 0 through (0, 0) and (1, 1); the shooting calls D often: a native lambda.
  engine().stand_in("line", [](XfnCallContext* c, InterpreterEngine::Args& args) -> Anyval* {
    return value(ts::testing::make_column(c->gc, {ts::testing::real_at(as<sMatrix>(args[1]), 1, 0), 0}));
  });
  Anyval* table = cengxfn::de_solve(ctx(), read("((0 0 0) (0 1 1))"), number(1), number(0),
                                    engine().native_lambda("line", 2), number(0));
  ASSERT_TRUE(ts::testing::is_kind(table, Mat)) << show(table);
  ASSERT_TRUE(ts::testing::is_kind(cengxfn::de_interp(ctx(), table, number(0)), Lam));
  expect_all_translate();
}

TEST_F(Translation, CombinatorAndOptimisationRequests) {
  RegisteredStandIn translator(CLSID_StandInTranslator, "Orvantis.MapleToAnyvalTranslator11");
  engine().symbolic = [](Anyval*) -> Anyval* {
    return value(aSymbolicExpression::mk(gc(), "(-mult 2 x)", 0));
  };
  Anyval* f = run("(-lambda (x) (-mult x x))");
  Anyval* g = run("(-lambda (y) (-plus y 1))");
  EXPECT_TRUE(ts::testing::is_kind(cengxfn::apply_to_lambdas(ctx(), f, g, name("-plus")), Lam));
  EXPECT_TRUE(ts::testing::is_kind(cengxfn::compose(ctx(), f, g), Lam));
  EXPECT_TRUE(ts::testing::is_kind(cengxfn::compose(ctx(), run("atan2"), g), Err));  // two parameters
  EXPECT_TRUE(ts::testing::is_kind(cengxfn::wrap_any(ctx(), number(1), g), Lam));
  EXPECT_TRUE(ts::testing::is_kind(derivative_op(ctx(), f), Lam));
  EXPECT_TRUE(ts::testing::is_kind(integral_op(ctx(), f), Lam));
  cengxfn::optimize10(ctx(), read("(-lambda (x) (-plus x x))"), number(0));
  cengxfn::optimize(ctx(), nullptr, read("(-plus x x)"));
  expect_all_translate();
}

}  // namespace
}  // namespace cengxfn_test
