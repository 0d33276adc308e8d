// Unit names and functions in symbolic mode, and values that unit expressions read.
#include "legacy_fixture.h"

namespace legacy_test {
namespace {

using SymbolicMode = LegacyEngineTest;
using SymbolicModeThroughTheKernel = LegacyEngineWithKernelTest;

// A unit name computes with its magnitude and stands for itself in symbolic mode.
TEST_F(SymbolicMode, UnitNamesStandForThemselves) {
  EXPECT_EQ(calc("(-SYMBOLIC_EVAL (-mult g t))"), "(-mult g t)");
  EXPECT_EQ(calc("(-SYMBOLIC_EVAL (-plus s 1))"), "(-plus s 1)");
  EXPECT_EQ(calc("(-mult (-div g (-mult 1 m)) (-POWER s 2))"), "9.80665");
  // A parameter named like a unit is the parameter.
  define("f", "(-lambda (m) (-mult m 2))");
  EXPECT_EQ(calc("(f 3)"), "6");
}

// The exponent of a power is read by the unit part as a value: its unit names are units there
// too, and a unit on the exponent is the units error.
TEST_F(SymbolicMode, AUnitOnAnExponentIsAUnitsError) {
  EXPECT_EQ(calc("(-POWER (-mult 2 m) (-mult 1 s))"), "<must be dimensionless>");
  EXPECT_EQ(calc("(-POWER 2 (-mult 1 s))"), "<must be dimensionless>");
  // A dimensionless exponent with units that cancel: (2 m)^2 / m^2.
  EXPECT_EQ(calc("(-div (-POWER (-mult 2 m) (-div (-mult 2 s) s)) (-POWER m 2))"), "4");
}

// A built-in that takes a function (the indefinite integral asks the kernel about it) is
// applied symbolically, not computed: without the kernel its form stays.
TEST_F(SymbolicMode, ABuiltInAppliedToAFunctionStaysAForm) {
  sAnyval* v = nullptr;
  ASSERT_EQ(engine_->getValue(eval("(-SYMBOLIC_EVAL (-INDEFINTEG (-lambda (x) (cos x))))"), &v), S_OK);
  ASSERT_TRUE(is_kind(v, List)) << text_of(v);
  const sCons* items = as<sList>(v)->_list;
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(text_of(items->_hd), "-INDEFINTEG");
  ASSERT_NE(items->_tl, nullptr);
  EXPECT_TRUE(is_kind(items->_tl->_hd, Lam));
}

TEST_F(SymbolicModeThroughTheKernel, IntegralsDerivativesAndUnitNames) {
  ASSERT_NE(engine_component_, nullptr) << "the symbolic engine is not registered";
  EXPECT_EQ(symbolic("(-SYMBOLIC_EVAL (-INDEFINTEG (-lambda (x) (cos x))))"), "sin(x)");
  EXPECT_EQ(symbolic("(-SYMBOLIC_EVAL (-INDEFINTEG (-lambda (x) (-POWER x 2))))"), "x^3/3");
  EXPECT_EQ(symbolic("(-SYMBOLIC_EVAL (-DERIVATIVE (-lambda (m) (-POWER m 2)) m))"), "2*m");
  EXPECT_EQ(symbolic("(-SYMBOLIC_EVAL (-mult g t))"), "g*t");
  // The numeric operator asks the kernel once and answers the antiderivative as a function.
  define("F", "(-INDEFINTEG (-lambda (x) (cos x)))");
  EXPECT_EQ(calc("(F 0)"), "0");
}

// A global whose value has a unit answers in symbolic mode as its definition written in its
// place (the unit names stand for themselves); one without stays its number. Numeric answers
// are unchanged.
TEST_F(SymbolicModeThroughTheKernel, GlobalsKeepTheirUnits) {
  ASSERT_NE(engine_component_, nullptr) << "the symbolic engine is not registered";
  define("L", "(-mult 4 m)");
  define("F", "(-mult 3 (-div (-mult kg m) (-POWER s 2)))");
  define("k", "3");
  struct Case {
    const char* with_global;
    const char* written_out;
  };
  const Case cases[] = {
      {"(-SYMBOLIC_EVAL L)", "(-SYMBOLIC_EVAL (-mult 4 m))"},
      {"(-SYMBOLIC_EVAL (-mult 2 L))", "(-SYMBOLIC_EVAL (-mult 2 (-mult 4 m)))"},
      {"(-SYMBOLIC_EVAL (-mult F L))", "(-SYMBOLIC_EVAL (-mult (-mult 3 (-div (-mult kg m) (-POWER s 2))) (-mult 4 m)))"},
      {"(-SYMBOLIC_EVAL (-mult k x))", "(-SYMBOLIC_EVAL (-mult 3 x))"},
  };
  for (const Case& c : cases) {
    const std::string answer = symbolic(c.with_global);
    EXPECT_EQ(answer, symbolic(c.written_out)) << c.with_global;
    EXPECT_NE(answer, "(no value)") << c.with_global;
  }
  EXPECT_EQ(symbolic("(-SYMBOLIC_EVAL L)"), "4*m");
  EXPECT_EQ(calc("(-mult 2 L)"), calc("(-mult 2 (-mult 4 m))"));
  EXPECT_EQ(calc("(-mult k 2)"), "6");
}

}  // namespace
}  // namespace legacy_test
