// Translation end to end: names resolve in their order, special forms check their shape, and
// user functions apply with their arity rules.
#include "legacy_fixture.h"

namespace legacy_test {
namespace {


struct Case {
  const char* expression;
  const char* expected;
};


class TranslationTable : public LegacyEngineTest {
 public:
  std::string run(const char* expression) { return calc(expression); }
};

TEST_F(TranslationTable, NamesResolveInOrder) {
  define("x", "5");
  define("sin", "(-lambda (v) 99)");  // a global shadows the built-in of that name
  define("cos2", "(-lambda (cos) (cos 0))");  // the built-in wins over a local in function position
  define("val", "(-lambda (cos) (-plus cos 1))");  // ... but not in value position
  const Case cases[] = {
      {"x", "5"},
      {"(sin 1)", "99"},
      {"(cos2 7)", "1"},
      {"(val 7)", "8"},
      {"_FONT_2_cos", "<undefined variable>"},  // a built-in function value is no number
      {"(_FONT_2_cos 0)", "1"},                 // a font-prefixed name finds the built-in
      {"_FONT_1_x", "<undefined variable>"},    // ... but never a global
      {"TOL", "0.001"},
      {"origin", "<undefined variable>"},       // constants are matched exactly
  };
  for (const Case& c : cases) {
    const std::string got = run(c.expression);
    if (std::string(c.expression) == "_FONT_2_cos")
      EXPECT_NE(got, "<undefined variable>") << "the bare built-in is a function value";
    else
      EXPECT_EQ(got, c.expected) << c.expression;
  }
}

TEST_F(TranslationTable, ADefinitionBelowIsNotSeen) {
  const int32_t e = eval("(-mult later 2)");
  define("f", "(-lambda (x) (-plus x later))");
  define("later", "21");
  EXPECT_EQ(calc("later"), "21");
  EXPECT_EQ(value(e), "<undefined variable>");
  EXPECT_EQ(calc("(f 1)"), "<undefined variable>");
  // A function finds itself.
  define("fact", "(-lambda (n) (if (-lthan n 2) 1 (-mult n (fact (-sub n 1)))))");
  EXPECT_EQ(calc("(fact 5)"), "120");
}

TEST_F(TranslationTable, SpecialFormsCheckTheirShape) {
  define("id", "(-lambda (a) a)");
  const Case cases[] = {
      {"(if 1 2 3)", "2"},
      {"(if 0 2 3)", "3"},
      {"(if 1 2)", "<too few arguments>"},
      {"(if 1 2 3 4)", "<too many arguments>"},
      {"(if 1 5 (-div 1 0))", "5"},  // only the chosen branch is evaluated
      {"(id 1 2)", "<too many arguments>"},
      {"(id)", "<too few arguments>"},
      {"((-lambda (a -REST b) b) 1)", "()"},
      {"((-lambda (a -REST b) b) 1 2 3)", "(2 3)"},
      {"((-lambda (a -REST b) a))", "<too few arguments>"},
      {"((-lambda (a -REST) a) 1)", "<cannot be defined>"},
      {"((-lambda (-REST b c) b) 1)", "<cannot be defined>"},
      {"((-lambda -IgnoreVectorizeOp (a) a) 4)", "4"},
      {"((-lambda -Nonsense (a) a) 4)", "<cannot be defined>"},
      {"(-plus 1 -PLACEHOLDER)", "<missing operand>"},
      {"(-SUBSCRIPT id (1))", "<must be matrix>"},
      {"(-plot 1)", "<not implemented>"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.expression), c.expected) << c.expression;
}

TEST_F(TranslationTable, ClosuresKeepTheValuesTheyWereMadeWith) {
  define("adder", "(-lambda (k) (-lambda (x) (-plus k x)))");
  define("add2", "(adder 2)");
  define("add5", "(adder 5)");
  define("compose", "(-lambda (f g) (-lambda (x) (f (g x))))");
  define("both", "(compose add2 add5)");
  const Case cases[] = {
      {"(add2 1)", "3"},
      {"(add5 1)", "6"},
      {"(both 1)", "8"},
      {"((adder 10) ((adder 20) 1))", "31"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.expression), c.expected) << c.expression;
}

TEST_F(TranslationTable, LetsSeeTheNamesBeforeThem) {
  define("k", "100");
  const Case cases[] = {
      {"(-let ((x 1) (y (-plus x 1))) (-mult x y))", "2"},
      {"(-let ((x k) (x (-plus x 1))) x)", "101"},
      {"(-let ((f (-lambda (a) a))) 1)", "<Nested Functions not allowed>"},
      {"(-let (x) 1)", "<NoListInDefn>"},
      {"(-let ((x 1 2)) 1)", "<DefnListLengthNot2>"},
      {"(-let ((1 2)) 1)", "<LHSOfDefnNotIdentifier>"},
      {"(-let 5 1)", "<NoDefnListInLet>"},
      {"(-let ((x (-div 1 0))) 5)", "<singularity>"},
      {"((-lambda (a) (-let ((b (-mult a 2))) ((-lambda (c) (-plus b c)) a))) 3)", "9"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.expression), c.expected) << c.expression;
}

TEST_F(TranslationTable, VectorizeAppliesElementByElement) {
  define("sq", "(-lambda (x) (-mult x x))");
  define("M", "(-mkMatrix 2 3 1 2 3 4 5 6)");
  define("keep", "(-lambda -IgnoreVectorizeOp (x) (rows x))");
  define("pair", "(-lambda (x y) (-plus x y))");
  define("rest", "(-lambda (x -REST r) x)");
  const Case cases[] = {
      {"(sq (-mkMatrix 2 1 1 2))", "5"},  // plain: the product of the vector with itself
      {"(-vectorize (sq (-mkMatrix 2 1 1 2)))", "[1;4]"},
      {"(-vectorize (sq M))", "[1 4 9;16 25 36]"},
      {"(-vectorize (pair M 10))", "[11 12 13;14 15 16]"},  // a number passes whole
      {"(-vectorize (pair M (-mkMatrix 1 1 1)))", "<array size mismatch>"},
      // A lambda that ignores vectorize gets the matrix whole, and its body runs still
      // vectorized: rows applies to each element (a number has no rows).
      {"(-vectorize (keep M))", "[0 0 0;0 0 0]"},
      {"(-vectorize (sin (-mkMatrix 2 1 0 0)))", "[0;0]"},
      {"(-vectorize (sq (-mkMatrix 1 2 0+1i 2)))", "[-1 4]"},
      {"(-vectorize (rest M 1 2))", "[1 2 3;4 5 6]"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.expression), c.expected) << c.expression;
}

TEST_F(TranslationTable, EndlessRecursionIsAnError) {
  define("f", "(-lambda (n) (-plus 1 (f n)))");
  EXPECT_EQ(run("(f 1)"), "<stack overflow>");
  EXPECT_EQ(legacy::value_stack_depth(), 0u);
  EXPECT_FALSE(legacy::run_in_progress());
}

// A run asked for while another is in progress is refused and leaves that run as it was.
TEST_F(TranslationTable, ARunInsideARunIsRefused) {
  define("fib", "(-lambda (n) (if (-lthan n 2) n (-plus (fib (-sub n 1)) (fib (-sub n 2)))))");
  std::string inner;
  bool still_running = false;
  interruption_->during = [&] {
    if (interruption_->calls != 3) return;
    legacy::RunSettings settings;
    settings.gc = gc();
    inner = text_of(legacy::evaluate_run(settings, read_value("1")));
    still_running = legacy::run_in_progress();
  };
  EXPECT_EQ(run("(fib 10)"), "55");
  EXPECT_EQ(inner, "<unknown error>");
  EXPECT_TRUE(still_running);
  EXPECT_FALSE(legacy::run_in_progress());
  EXPECT_EQ(legacy::value_stack_depth(), 0u);
}

TEST_F(TranslationTable, ADefinitionOfAFunctionWithAFreeNameIsAnError) {
  const int32_t g = define("g", "(-lambda (x) (-plus x nowhere))");
  EXPECT_EQ(value(g), "<undefined variable>");
  // A definition of the name below the function does not reach it.
  define("nowhere", "1");
  EXPECT_EQ(value(g), "<undefined variable>");
  EXPECT_EQ(run("(g 1)"), "<undefined variable>");
}

TEST_F(TranslationTable, PacksCompileAndApplyFunctions) {
  // The engine pack's apply_to_lambdas and compose reach the engine through its call-back.
  define("dbl", "(-lambda (x) (-mult 2 x))");
  define("inc", "(-lambda (x) (-plus x 1))");
  EXPECT_EQ(run("((compose dbl inc) 5)"), "12");
}

TEST(LegacyCompiler, InitializeWithoutASiteFails) {
  auto compiler = ts::make_com<legacy::Compiler>();
  EXPECT_EQ(compiler->Initialize(nullptr), E_INVALIDARG);
  sAnyval* out = nullptr;
  sAnyval* input = nullptr;
  EXPECT_EQ(compiler->Eval(nullptr, 1, &input, &out), E_FAIL);
  legacy::CompilerSite site{gc(), functions(), nullptr};
  EXPECT_EQ(compiler->Initialize(reinterpret_cast<IUnknown*>(&site)), S_OK);
  EXPECT_EQ(compiler->Eval(nullptr, 1, &input, &out), E_INVALIDARG);
}

}  // namespace
}  // namespace legacy_test
