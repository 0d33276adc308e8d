// Cursor moves and selection growth as typed keys reach them through the interpreter.
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace {

struct KeyMoveRow {
  const char* typed;
  const char* tree;
  const char* current;  // the current node printed
  int pos;
};

class MotionKeys : public EditorTest {
 protected:
  void check(const KeyMoveRow& row) {
    set("_");
    type(row.typed);
    EXPECT_EQ(tree(), row.tree) << row.typed;
    EXPECT_EQ(current_text(), row.current) << row.typed;
    EXPECT_EQ(pos(), row.pos) << row.typed;
  }
};

TEST_F(MotionKeys, ArrowsHomeEndAndSpaceThroughTheInterpreter) {
  const KeyMoveRow table[] = {
      {"a+b{Left}", "(PLUS a b)", "b", POS_LEFT_END},
      {"a+b{Left}{Left}{Left}", "(PLUS a b)", "a", POS_LEFT_END},
      {"a+b{Left}{Left}{Right}", "(PLUS a b)", "b", POS_LEFT_END},
      {"abc{Left}{Left}", "abc", "abc", 1},
      {"a+b{Home}", "(PLUS a b)", "a", POS_LEFT_END},
      {"a+b{Home}{End}", "(PLUS a b)", "b", POS_RIGHT_END},
      // Space: the sum, then back to where the growth started.
      {"a+b ", "(PLUS a b)", "(PLUS a b)", POS_RIGHT_END},
      {"a+b  ", "(PLUS a b)", "b", POS_RIGHT_END},
      // Insert turns the cursor to the other side of the name.
      {"a+b{Insert}", "(PLUS a b)", "b", POS_LEFT_END},
      // Shift+Left from the end of a name arms the extension; the next one takes the sum.
      {"a+b{Left 1 0 0}{Left 1 0 0}", "(PLUS a b)", "(PLUS a b)", POS_RIGHT_END},
  };
  for (const KeyMoveRow& row : table) check(row);
}

TEST_F(MotionKeys, TabGoesToTheNextPlaceholder) {
  set("(PLUS (TIMES _ a) (DIVIDE b _))", "a");
  key(CMD_TAB);
  EXPECT_EQ(current_text(), "_");
  EXPECT_EQ(current()->parent->kind(), nk::DIVIDE);
  key(CMD_TAB);
  EXPECT_EQ(current()->parent->kind(), nk::TIMES);
  EXPECT_EQ(pos(), POS_LEFT_END);
}

TEST_F(MotionKeys, ATypedOperatorAfterSpaceTakesTheWholeFraction) {
  set("_");
  type("1/2 +3");
  EXPECT_EQ(tree(), "(PLUS (DIVIDE 1 2) 3)");
}

}  // namespace

namespace {

// Moves and growth mixed with typing and deleting: whatever the edits leave, the cursor and the
// selection's ends stay on nodes of the equation.
TEST_F(MotionKeys, RandomKeysMixingMovesAndEditsKeepTheCursorInTheTree) {
  struct Key {
    int code;
    const char* arg;
  };
  const Key keys[] = {
      {'a', NO_MODIFIERS}, {'b', NO_MODIFIERS},       {'2', NO_MODIFIERS},        {'+', NO_MODIFIERS},
      {'*', NO_MODIFIERS}, {'/', NO_MODIFIERS},       {'^', NO_MODIFIERS},        {'(', NO_MODIFIERS},
      {')', NO_MODIFIERS}, {' ', NO_MODIFIERS},       {CMD_DELETE, NO_MODIFIERS}, {CMD_FDELETE, NO_MODIFIERS},
      {CMD_LEFT, "0 0 0"}, {CMD_RIGHT, "0 0 0"},      {CMD_UP, "0 0 0"},          {CMD_DOWN, "0 0 0"},
      {CMD_LEFT, "1 0 0"}, {CMD_RIGHT, "1 0 0"},      {CMD_LEFT, "0 1 0"},        {CMD_RIGHT, "0 1 0"},
      {CMD_TAB, NO_MODIFIERS}, {CMD_BACKTAB, NO_MODIFIERS}, {CMD_HOME, "0 0 0"},  {CMD_END, "0 0 0"},
      {CMD_INSERT, NO_MODIFIERS},
  };
  unsigned state = 2024;
  for (int run = 0; run < 20; ++run) {
    set("_");
    for (int i = 0; i < 150; ++i) {
      state = state * 1103515245u + 12345u;
      const Key& k = keys[(state >> 16) % std::size(keys)];
      key(k.code, k.arg);
      ::tree* c = current();
      ASSERT_NE(c, nullptr) << "run " << run << " key " << i;
      ASSERT_TRUE(tree_contains_node(c, region->get_eqn())) << "run " << run << " key " << i << " code " << k.code;
      const eqMarkRecord& m = region->mark();
      for (const ::tree* end : {m.first, m.last})
        ASSERT_TRUE(end == nullptr || tree_contains_node(end, region->get_eqn()))
            << "run " << run << " key " << i << " code " << k.code << " " << tree();
    }
  }
}

}  // namespace
