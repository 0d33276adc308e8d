#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"

namespace {

using TypedLines = EditorTest;

// Whole lines as a user types them, through the interpreter and insertion.
TEST_F(TypedLines, LinesGiveTheirTrees) {
  const struct {
    const char* line;
    const char* tree;
  } cases[] = {
      {"x:2", "(DEFINE x 2)"},
      {"x~2", "(GLOBEQ x 2)"},
      {"y:x^2", "(DEFINE y (POWER x 2))"},
      {"a+b=", "(COMPUTE (PLUS a b) (OVALUE - _))"},
      {"f(t):t^2", "(DEFINE (PAIR f (PARENS - t)) (POWER t 2))"},
      // The exponent keeps the cursor: what follows goes into it.
      {"y:t^2+1", "(DEFINE y (POWER t (PLUS 2 1)))"},
      {"M:{Matrix 2 2}", "(DEFINE M (PARENS - [_ _ _ _]))"},
      {"v:{Pi}", "(DEFINE v \\p)"},
      {"z:3{Imaginary}", "(DEFINE z 3i)"},
      {"a{Greek}:1", "(DEFINE \\a 1)"},
      {"x:{Infinity}", "(DEFINE x \\\xa5)"},
      {"(a+b){Parentheses}", "(PARENS - (PARENS - (PLUS a b)))"},
  };
  for (const auto& c : cases) {
    set("_");
    type(c.line);
    EXPECT_EQ(tree(), c.tree) << c.line;
  }
}

// Palette commands through their typed-key names: what the command feeds, with the undo units
// it records (a grouped feed is one).
TEST_F(TypedLines, PaletteCommandsFeedTheirKeys) {
  const struct {
    const char* line;
    const char* tree;
    size_t undo_units;
  } cases[] = {
      {"x{ArithInverse}", "(POWER x (UMINUS - 1))", 2},
      {"{ArithInverse}", "(POWER _ (UMINUS - 1))", 1},
      {"x{ArithSquare}", "(POWER x 2)", 2},
      {"{ArithSquare}", "(POWER _ 2)", 1},
      {"x{ArithOneoverx}", "(DIVIDE 1 x)", 2},
      {"{ArithOneoverx}", "(DIVIDE 1 _)", 1},
      {"{ArithExp}", "(POWER e _)", 1},
      {"{ArithSin}", "(PAIR sin (PARENS - _))", 1},
      {"x{ArithLog}", "(PAIR log (PARENS - x))", 2},
      {"x{KeywdSimplify}", "(SOLVE (LIST x simplify) _)", 2},
      {"{ArithPi}", "\\p", 1},
      {"{GreekCapEta}", "\\H", 1},
      {"{GreekEpsilon}", "\\e", 1},
      {"2{Pi}", "(TIMES 2 \\p)", 2},
      {"a,b,c", "(SEQUENCE (SEQUENCE a b) c)", 5},
  };
  for (const auto& c : cases) {
    set("_");
    undo.calls.clear();
    type(c.line);
    EXPECT_EQ(tree(), c.tree) << c.line;
    EXPECT_EQ(undo.calls.size(), c.undo_units) << c.line;
  }
}

TEST_F(TypedLines, InverseOfANameStartsAtItsEnd) {
  set("x", "x", POS_LEFT_END);
  region->setInsmod(1);
  type("{ArithInverse}");
  EXPECT_EQ(tree(), "(POWER x (UMINUS - 1))");
  EXPECT_EQ(region->getInsmod(), 1);  // given back
}

TEST_F(TypedLines, TypingOverTheEvaluationOfANameDefinesIt) {
  set("(COMPUTE a -)");
  type("x");
  EXPECT_EQ(tree(), "(DEFINE a x)");
  ASSERT_EQ(undo.calls.size(), 1u);
  EXPECT_EQ(undo.calls[0].top, "(COMPUTE a -)");
}

// After a number, constructs that need an operand get an operator placeholder in between;
// after a name, the name becomes their operand or the function applied.
TEST_F(TypedLines, ConstructsAfterANumberGetAnOperatorPlaceholder) {
  const struct {
    const char* line;
    const char* tree;
  } cases[] = {
      {"2(", "(TIMES 2 (PARENS - _))"},
      {"2\\", "(TIMES 2 (SQRT - _))"},
      {"2|", "(TIMES 2 (ABSVAL - _))"},
      {"2&", "(TIMES 2 (INTEGRAL (BIND _ _) (BIND _ _)))"},
      {"2?", "(TIMES 2 (DERIVATIVE _ _))"},
      {"x(", "(PAIR x (PARENS - _))"},
      {"x\\", "(SQRT - x)"},
  };
  for (const auto& c : cases) {
    set("_");
    type(c.line);
    EXPECT_EQ(tree(), c.tree) << c.line;
    if (std::string(c.tree).rfind("(TIMES", 0) == 0) {
      const ::tree* op = region->expression();
      EXPECT_EQ(op->MakeAltDisplayCode(), 1) << c.line << ": an operator placeholder, not a product";
    }
  }
}

}  // namespace
