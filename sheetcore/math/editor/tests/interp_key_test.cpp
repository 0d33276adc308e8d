#include <gtest/gtest.h>

#include <string>

#include "app/busy_section.h"
#include "editor_fixture.h"
#include "sheetmath/editor_services.h"
#include "sheetmath/tree_factory.h"

namespace {

using Interpreter = EditorTest;

// The first node of a kind (pre-order), or null.
::tree* of_kind_in(::tree* t, int kind) {
  if (t == nullptr) return nullptr;
  if (t->kind() == kind) return t;
  if (::tree* l = of_kind_in(t->left, kind)) return l;
  return of_kind_in(t->right, kind);
}

// In the special mode every key is typed into the current name (typing names in the normal
// mode is insertion's).
TEST_F(Interpreter, TypedCharactersMakeAndGrowAName) {
  region->set_mode(1);
  type("x");
  EXPECT_EQ(tree(), "x");
  EXPECT_EQ(current(), region->expression());
  EXPECT_EQ(pos(), POS_RIGHT_END);  // after the last character
  EXPECT_FALSE(region->empty_region());
  type("y2");
  EXPECT_EQ(tree(), "xy2");
  EXPECT_EQ(pos(), POS_RIGHT_END);
  // A name grows without limit.
  const std::string many(70, 'a');
  type(many);
  EXPECT_EQ(tree(), "xy2" + many);
  EXPECT_EQ(pos(), POS_RIGHT_END);
}

TEST_F(Interpreter, CharactersGoInAtTheCursorOfAName) {
  region->set_mode(1);
  set("abc", "abc", 1);
  type("X");
  EXPECT_EQ(tree(), "aXbc");
  EXPECT_EQ(pos(), 2);
  current()->position = POS_LEFT_END;
  type("_");
  EXPECT_EQ(tree(), "_aXbc");
  EXPECT_EQ(pos(), 1);
}

TEST_F(Interpreter, TypingInsideAStringKeepsCommandCharacters) {
  set("\"ab\"", "\"ab\"", 2);
  type(":=,");
  EXPECT_EQ(tree(), "\"a:=,b\"");
}

TEST_F(Interpreter, DefineMakesADefinitionOfTheWholeEquation) {
  const struct {
    const char* before;
    const char* at;
    int pos;
    const char* keys;
    const char* after;
  } cases[] = {
      {"x", "x", POS_RIGHT_END, ":", "(DEFINE x _)"},
      {"(PLUS a b)", "b", POS_RIGHT_END, ":", "(DEFINE (PLUS a b) _)"},
      {"x", "x", POS_LEFT_END, ":", "(DEFINE _ x)"},
      {"x", "x", POS_RIGHT_END, "~", "(GLOBEQ x _)"},
      // The evaluation of x + y: its expression becomes the right side.
      {"(COMPUTE (PLUS x y) -)", "y", POS_RIGHT_END, ":", "(DEFINE _ (PLUS x y))"},
      // A definition is never nested.
      {"(DEFINE x 1)", "1", POS_RIGHT_END, ":", "(DEFINE x 1)"},
      // The operator left by a deleted operator turns into the definition.
      {"(OPHOLDER f 2)", "f", POS_RIGHT_END, ":", "(DEFINE f 2)"},
  };
  for (const auto& c : cases) {
    set(c.before, c.at, c.pos);
    type(c.keys);
    EXPECT_EQ(tree(), c.after) << c.before << " " << c.keys;
  }
  set("x", "x");
  type(":");
  EXPECT_EQ(current_text(), "_");
}

TEST_F(Interpreter, TypingOverTheEvaluationOfANameDefinesIt) {
  set("(COMPUTE a -)");
  type("x");
  ASSERT_EQ(region->expression()->kind(), nk::DEFINE) << tree();
  EXPECT_EQ(print_tree(region->expression()->left), "a");
  EXPECT_EQ(current()->parent, region->expression());
  EXPECT_EQ(current(), region->expression()->right);
  // One undo unit: the evaluation as it was.
  ASSERT_EQ(undo.calls.size(), 1u);
  EXPECT_EQ(undo.calls[0].top, "(COMPUTE a -)");
}

TEST_F(Interpreter, EvaluationSignEvaluatesTheEquation) {
  set("(PLUS x y)", "y");
  type("=");
  ASSERT_EQ(region->expression()->kind(), nk::COMPUTE) << tree();
  EXPECT_EQ(print_tree(region->expression()->left), "(PLUS x y)");
  EXPECT_EQ(current_text(), "y");
  EXPECT_NE(region->get_status() & 0x1u, 0u);
  // A definition refuses it.
  set("(DEFINE x 1)", "1");
  type("=");
  EXPECT_EQ(tree(), "(DEFINE x 1)");
}

TEST_F(Interpreter, EachEditIsRecordedBeforeItIsMade) {
  region->set_mode(1);
  type("ab");
  ASSERT_EQ(undo.calls.size(), 2u);
  EXPECT_EQ(undo.calls[0].top, "_");
  EXPECT_EQ(undo.calls[0].flag, 1);  // the region was empty
  EXPECT_EQ(undo.calls[1].top, "a");
  EXPECT_EQ(undo.calls[1].flag, 0);
  // Space only grows the selection: nothing recorded.
  type(" ");
  EXPECT_EQ(undo.calls.size(), 2u);
}

TEST_F(Interpreter, KeysAreDroppedWhileTheRegionComputesOrFetches) {
  region->set_mode(1);
  region->set_computing(true);
  type("x");
  EXPECT_EQ(tree(), "_");
  region->set_computing(false);
  region->set_fetching_answer(true);
  type("x");
  EXPECT_EQ(tree(), "_");
  region->set_fetching_answer(false);
  type("x");
  EXPECT_EQ(tree(), "x");
}

TEST_F(Interpreter, OnlyTheDeleteKeysKeepTheDeleteState) {
  set("(PLUS a b)", "b");
  region->set_delete_state(1);
  key(CMD_REFRESH);  // handled before the delete state is looked at
  EXPECT_EQ(region->delete_state(), 1);
  type("c");
  EXPECT_EQ(region->delete_state(), 0);
  // A delete key finds the state still set: the marked expression is emptied (and the state
  // used up), where a cleared state would have joined a and b.
  for (int delete_key : {CMD_DELETE, CMD_FDELETE}) {
    set("(PLUS a b)", "b", POS_LEFT_END);
    region->set_delete_state(1);
    key(delete_key);
    EXPECT_EQ(tree(), "(PLUS a _)");
    EXPECT_EQ(region->delete_state(), 0);
  }
}

TEST_F(Interpreter, HomeAndEndGoToTheFirstAndLastStop) {
  set("(PLUS a (TIMES b c))", "b");
  key(CMD_END, "1 0 0");
  EXPECT_EQ(current_text(), "c");
  EXPECT_EQ(pos(), POS_RIGHT_END);
  key(CMD_HOME, "1 0 0");
  EXPECT_EQ(current_text(), "a");
  EXPECT_EQ(pos(), POS_LEFT_END);
}

TEST_F(Interpreter, GreekFontMarksTheLetterLeftOfTheCursor) {
  const struct {
    const char* before;
    int pos;
    const char* keys;
    const char* after;
  } cases[] = {
      {"a", POS_RIGHT_END, "{Greek}", "\\a"},
      {"ab", POS_RIGHT_END, "{Greek}", "a\\b"},
      {"ab", 1, "{Greek}", "\\ab"},
      {"a", POS_RIGHT_END, "{Greek}{Greek}", "a"},  // toggled back
      {"a", POS_LEFT_END, "{Greek}", "a"},          // nothing left of the cursor
      {"_", POS_LEFT_END, "{Greek}", "_"},
      {"2", POS_RIGHT_END, "{Greek}", "2"},         // numbers take no Greek letters
  };
  for (const auto& c : cases) {
    set(c.before, c.before[0] == '_' ? nullptr : c.before, c.pos);
    type(c.keys);
    EXPECT_EQ(tree(), c.after) << c.before << " " << c.keys;
  }
}

TEST_F(Interpreter, ConstantsOnAPlaceholderAndANumber) {
  const struct {
    const char* before;
    const char* at;
    int pos;
    const char* keys;
    const char* after;
  } cases[] = {
      {"_", nullptr, POS_LEFT_END, "{Pi}", "\\p"},
      {"_", nullptr, POS_LEFT_END, "{Imaginary}", "1i"},
      {"_", nullptr, POS_LEFT_END, "{Infinity}", "\\\xa5"},
      {"x", "x", POS_RIGHT_END, "{Infinity}", "x"},  // only on a placeholder
      {"2", "2", POS_RIGHT_END, "{Imaginary}", "2i"},
      // Pi on a number with the cursor inside: to the end first, then times pi.
      {"12", "12", 1, "{Pi}", "(TIMES 12 \\p)"},
      {"12", "12", POS_RIGHT_END, "{Pi}", "(TIMES 12 \\p)"},
  };
  for (const auto& c : cases) {
    set(c.before, c.at, c.pos);
    type(c.keys);
    EXPECT_EQ(tree(), c.after) << c.before << " " << c.keys;
  }
}

TEST_F(Interpreter, MatrixCommandTurnsThePlaceholderIntoAMatrix) {
  type("{Matrix 2 3}");
  EXPECT_EQ(tree(), "(PARENS - [_ _ _ _ _ _])");
  EXPECT_EQ(current()->kind(), nk::NULLO);
  EXPECT_EQ(current()->parent->kind(), nk::INARRAY);
  // A malformed size changes nothing.
  set("_");
  type("{Matrix 2}");
  EXPECT_EQ(tree(), "_");
}

TEST_F(Interpreter, ParenthesesGoAroundTheCurrentExpression) {
  set("(PLUS a b)", "b");
  type("{Parentheses}");
  EXPECT_EQ(tree(), "(PLUS a (PARENS - b))");
  EXPECT_EQ(current_text(), "b");
  set("(DEFINE x 1)");
  type("{Parentheses}");
  EXPECT_EQ(tree(), "(DEFINE x 1)");
}

// The limit is the list count of the tree (tree::listl, one more than the elements).
TEST_F(Interpreter, ACommaIsRefusedWhenTheListCountsFifty) {
  auto list = [](int n) {
    std::string text = "x1";
    for (int i = 2; i <= n; ++i) text = "(SEQUENCE " + text + " x" + std::to_string(i) + ")";
    return text;
  };
  set(list(49).c_str(), "x49");
  ASSERT_EQ(current()->listl(), 50);
  set_busy_status_text("");
  type(",");
  EXPECT_STRNE(busy_status_text(), "");
  set(list(48).c_str(), "x48");
  set_busy_status_text("");
  type(",");
  EXPECT_STREQ(busy_status_text(), "");
}

TEST_F(Interpreter, BoughtParenthesesAreDroppedWhereTheyAddNothing) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"(PLUS a (OPEN_PARENS - (PLUS b c)))", "(PLUS (PLUS a b) c)"},
      {"(MINUS a (OPEN_PARENS - (PLUS b c)))", "(MINUS a (PARENS - (PLUS b c)))"},
      {"(PLUS (OPEN_PARENS - (MINUS a b)) c)", "(PLUS (MINUS a b) c)"},
      {"(TIMES (OPEN_PARENS - (PLUS a b)) c)", "(TIMES (PARENS - (PLUS a b)) c)"},
  };
  for (const auto& c : cases) {
    set(c.before, "a");
    ::tree* parens = of_kind_in(region->expression(), nk::PARENS);
    ASSERT_NE(parens, nullptr) << c.before;
    region->review_parens(parens);
    region->endcmd();
    EXPECT_EQ(tree(), c.after) << c.before;
  }
}

TEST_F(Interpreter, ResultOfASymbolicEvaluationTakesOnlyTabSpaceAndDelete) {
  static int beeps = 0;
  beeps = 0;
  const EqBeepHook old = set_eq_beep_hook([] { ++beeps; });
  set("(COMPUTE (PLUS x 1) (ODISP (PLUS x 1) y))", "y");
  type("z");
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(tree(), "(COMPUTE (PLUS x 1) (ODISP (PLUS x 1) y))");
  type("{Backspace}");
  EXPECT_EQ(tree(), "(PLUS x 1)");
  EXPECT_EQ(beeps, 1);
  set_eq_beep_hook(old);
}

}  // namespace

namespace {

TEST_F(EditorTest, AnEvaluationInErrorIsRemovedWithItsError) {
  set("(COMPUTE (PLUS x 1) (ODISP (PLUS x 1) y))", "y");
  region->eqErrCode(region->expression(), "NotDefined");
  ASSERT_EQ(region->get_eqn()->right->kind(), nk::SERROR);
  type("{Backspace}");
  EXPECT_EQ(tree(), "(PLUS x 1)");
  EXPECT_EQ(region->get_eqn()->right, region->expression());
}

TEST_F(EditorTest, ASolveResultIsRemovedByAKeyInsideIt) {
  set("(SOLVE (PLUS x 1) y)", "y");
  type("z");
  EXPECT_EQ(tree(), "(PLUS x 1)");
  EXPECT_EQ(current(), region->expression());
}

}  // namespace
