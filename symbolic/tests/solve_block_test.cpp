// Symbolic solve blocks through the symbolic engine: the kernel call built from the
// constraint and variable functions, and the answer shaped as a value or matrix expression.
#include <gtest/gtest.h>

#include "bridge_fixture.h"
#include "gcext/gc_containers.h"
#include "platform/class_table.h"
#include "symbridge/symbolic_classes.h"
#include "values/engine_callback.h"

namespace symbridge::testing {
namespace {

ITsxComponent* engine_component() {
  static ITsxComponent* engine = [] {
    void* object = nullptr;
    if (FAILED(ts::create_object(PROGID_ZedorEvoine, ITsxComponent::iid, &object))) return static_cast<ITsxComponent*>(nullptr);
    auto* e = static_cast<ITsxComponent*>(object);
    ItsAllocator* allocator = gc();
    e->Initialize(reinterpret_cast<IUnknown*>(&allocator));
    return e;
  }();
  return engine;
}

class SolveBlock : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(engine_component(), nullptr); }

  // (-Solve 0 0 0 flag @s constraints kinds 0 0 0 0 0 variables 0 shape)
  sAnyval* request(const char* kinds, ts::gc_vector<aLambda*> constraints, ts::gc_vector<aLambda*> variables,
                   int shape_answer) {
    Cons* c = nullptr;
    for (auto it = constraints.rbegin(); it != constraints.rend(); ++it)
      c = Cons::mk(gc(), reinterpret_cast<Anyval*>(*it), c);
    Cons* v = nullptr;
    for (auto it = variables.rbegin(); it != variables.rend(); ++it)
      v = Cons::mk(gc(), reinterpret_cast<Anyval*>(*it), v);
    aLambda* shape = engine_.lambda(0, [shape_answer](ItsAllocator* g, std::span<Anyval* const>) {
      return anyval_format(g, "%n", shape_answer);
    });
    return sx("(-Solve 0 0 0 1 @s %c %a 0 0 0 0 0 %c 0 %a)", c, sx(kinds), v, shape);
  }

  std::string solve(sAnyval* r, HRESULT expected = 0) {
    XfnCallContext ctx = context(&engine_);
    sAnyval* out = nullptr;
    EXPECT_EQ(engine_component()->Eval(&ctx, 1, &r, &out), expected);
    return show(out);
  }

  ts::testing::LambdaEngine engine_{gc()};
};

TEST_F(SolveBlock, TwoLinearEquations) {
  aLambda* f1 = symbolic_lambda(engine_, {"value_x", "value_y"}, "{0}+{1}-3");
  aLambda* f2 = symbolic_lambda(engine_, {"value_x", "value_y"}, "{0}-{1}-1");
  aLambda* x = symbolic_lambda(engine_, {"value_x", "value_y"}, "{0}");
  aLambda* y = symbolic_lambda(engine_, {"value_x", "value_y"}, "{1}");
  EXPECT_EQ(solve(request("(@= @=)", {f1, f2}, {x, y}, 0)), "(-mkMatrix 2 1 #2 #1)");
  // The extended shape: the solution, quoted, above a 0.
  EXPECT_EQ(solve(request("(@= @=)", {f1, f2}, {x, y}, 1)),
            "(-mkMatrix 2 1 (-COMPILE_LITERAL (-mkMatrix 2 1 #2 #1)) 0)");
}

TEST_F(SolveBlock, OneSolutionIsTheValueAndSeveralARow) {
  aLambda* linear = symbolic_lambda(engine_, {"value_x"}, "{0}-3");
  aLambda* square = symbolic_lambda(engine_, {"value_x"}, "{0}^2-4");
  aLambda* x = symbolic_lambda(engine_, {"value_x"}, "{0}");
  EXPECT_EQ(solve(request("(@=)", {linear}, {x}, 0)), "#3");
  EXPECT_EQ(solve(request("(@=)", {square}, {x}, 0)), "(-mkMatrix 1 2 (-NEG #2) #2)");
}

TEST_F(SolveBlock, Refusals) {
  aLambda* f = symbolic_lambda(engine_, {"value_x"}, "{0}-3");
  aLambda* x = symbolic_lambda(engine_, {"value_x"}, "{0}");
  EXPECT_EQ(solve(request("(@E)", {f}, {x}, 0)), "<slvIllegalConstraint>");
  EXPECT_EQ(solve(request("(3)", {f}, {x}, 0)), "<MapleFail>");
  EXPECT_EQ(solve(request("()", {}, {x}, 0)), "<MapleFail>");  // tsry_solve(true,{},x)
  EXPECT_EQ(solve(sx("(-Solve 1 2 3)")), "<MapleFail>");
  aLambda* failing = named_lambda(engine_, {"value_x"}, [](ItsAllocator* g, std::span<Anyval* const>) {
    return reinterpret_cast<Anyval*>(aError::mk(g, "must be real", 0, 0, nullptr, nullptr));
  });
  EXPECT_EQ(solve(request("(@=)", {failing}, {x}, 0), 1), "<must be real>");
}

}  // namespace
}  // namespace symbridge::testing
