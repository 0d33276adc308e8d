// Definitions that ask to be optimised compute from the kernel's form when it gives one, else
// from their own expression, with the expression's unit.
#include "legacy_fixture.h"

namespace legacy_test {
namespace {

using OptimizedDefinitions = LegacyEngineTest;

sceComputeRequest* optimized(const char* lhs, Anyval* source) {
  return ceComputeRequest::mk(gc(), Defn::mk(gc(), read_value(lhs), source), true);
}

// (expression . region); the region here is a number, which is told nothing.
Anyval* with_region(const char* expression) {
  return value_of(aPair::mk(gc(), read_value(expression), value_of(sComplexZero)));
}

TEST_F(OptimizedDefinitions, ComputeLikeTheirExpression) {
  define("a", "3");
  add(optimized("b", with_region("(-plus a (-mult 2 4))")));
  EXPECT_EQ(calc("b"), "11");
  add(optimized("f", with_region("(-lambda (x) (-mult x a))")));
  EXPECT_EQ(calc("(f 2)"), "6");
  // Without the region the source is an ordinary right-hand side.
  add(optimized("c", read_value("(-plus a 1)")));
  EXPECT_EQ(calc("c"), "4");
}

TEST_F(OptimizedDefinitions, KeepTheUnitOfTheirExpression) {
  add(optimized("len", with_region("(-mult 2 m)")));
  sAnyval* v = nullptr;
  ASSERT_EQ(engine_->getValue(eval("len"), &v), S_OK);
  ASSERT_TRUE(is_kind(v, APair)) << text_of(v);
  EXPECT_EQ(text_of(as<sPair>(v)->_first), "2");
  EXPECT_EQ(as<sUnit>(as<sPair>(v)->_second)->_powers.dims[1], 1.0);
  EXPECT_EQ(calc("(-plus len (-mult 1 s))"), "<incompatible units>");
}

// With the symbolic engine the definition asks the kernel for its optimised form and computes
// from the answer when it is cheaper, else from its own expression; the unit stays the
// expression's either way.
using OptimizedThroughTheKernel = LegacyEngineWithKernelTest;

TEST_F(OptimizedThroughTheKernel, ComputeLikeTheirExpression) {
  ASSERT_NE(engine_component_, nullptr) << "the symbolic engine is not registered";
  define("a", "3");
  add(optimized("f", with_region("(-lambda (x) (-div (-sub (-POWER x 2) 1) (-sub x a)))")));
  EXPECT_EQ(calc("(f 5)"), "12");
  add(optimized("b", with_region("(-plus a (-mult 2 4))")));
  EXPECT_EQ(calc("b"), "11");
  add(optimized("len", with_region("(-mult (-plus 1 1) m)")));
  EXPECT_EQ(calc("(-plus len (-mult 1 s))"), "<incompatible units>");
  // The kernel's form is the one computed: (x^2 - 1)/(x - 1) becomes x + 1, defined at 1.
  add(optimized("g", with_region("(-lambda (x) (-div (-sub (-POWER x 2) 1) (-sub x 1)))")));
  EXPECT_EQ(calc("(g 1)"), "2");
  // Symbolic mode reaches the kernel: a function name is its answer, not kept as a form.
  sAnyval* v = nullptr;
  ASSERT_EQ(engine_->getValue(eval("(-SYMBOLIC_EVAL (factor (-sub (-POWER y 2) 1)))"), &v), S_OK);
  ASSERT_TRUE(is_kind(v, SymExpr)) << text_of(v);
  EXPECT_EQ(std::string(as<sSymbolicExpression>(v)->data.val), "(y-1)*(y+1)");
}

}  // namespace
}  // namespace legacy_test
