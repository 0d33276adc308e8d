// Cursor moves and selection growth as typed keys reach them through the interpreter.
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace {

struct KeyRow {
  const char* typed;
  const char* tree;
  const char* current;  // the current node printed
  int pos;
};

class MotionKeys : public EditorTest {
 protected:
  void check(const KeyRow& row) {
    set("_");
    type(row.typed);
    EXPECT_EQ(tree(), row.tree) << row.typed;
    EXPECT_EQ(current_text(), row.current) << row.typed;
    EXPECT_EQ(pos(), row.pos) << row.typed;
  }
};

TEST_F(MotionKeys, ArrowsHomeEndAndSpaceThroughTheInterpreter) {
  const KeyRow table[] = {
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
  for (const KeyRow& row : table) check(row);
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
