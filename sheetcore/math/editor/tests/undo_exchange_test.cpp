// Undo and redo of an equation edit exchange the region's expression for a recorded copy; the
// compile flag of the equation.
#include "editor_fixture.h"

namespace {

using UndoExchangeTest = EditorTest;

TEST_F(UndoExchangeTest, TheRecordedTreeReplacesTheExpressionAndTheOldOneIsRecorded) {
  set("(PLUS a b)", "b");
  ::tree* recorded = tree_text::parse_tree("(TIMES c (PLUS d e))");
  region->and_status(~uint32_t{eqRegion::CHANGED});
  region->exchange_undo_tree(1, recorded, 2);
  EXPECT_EQ(tree(), "(TIMES c (PLUS d e))");
  ASSERT_EQ(undo.calls.size(), 1u);
  EXPECT_EQ(undo.calls[0].top, "(PLUS a b)");
  EXPECT_EQ(undo.calls[0].flag, 0);
  EXPECT_NE(region->get_status() & eqRegion::CHANGED, 0u);
  // The cursor stands on the stop of the index, in the new tree.
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current(), region->cursor_stream().stop(2));
  // The recorded tree stays the caller's.
  EXPECT_EQ(print_tree(recorded), "(TIMES c (PLUS d e))");
  selltree(recorded);
}

TEST_F(UndoExchangeTest, ErrorMarksAboveTheRecordedTreeAreSkippedAndABadIndexTakesTheTop) {
  set("x");
  ::tree* recorded = tree_text::parse_tree("(PLUS y 1)");
  ::tree* error = buynode(nw::SERROR);
  error->hangRight(recorded);
  region->exchange_undo_tree(1, error, 99);
  EXPECT_EQ(tree(), "(PLUS y 1)");
  EXPECT_EQ(current(), region->expression());
  selltree(error);
}

// An equation in error, undone: the error blamed a node of the tree that goes, so it goes too
// (the next calculation tells whether the tree undone to is in error); typing on afterwards
// finds every link of the tree alive.
TEST_F(UndoExchangeTest, AnEquationInErrorLosesTheErrorWithTheTreeItBlamed) {
  for (const char* blamed : {"b", "a", "PLUS"}) {
    set("(PLUS a b)", "b");
    ::tree* sum = region->expression();
    region->eqErrCode(blamed[0] == 'a' ? sum->left : blamed[0] == 'b' ? sum->right : sum, "NotDefined");
    ASSERT_TRUE(region->erron());
    ::tree* recorded = tree_text::parse_tree("(TIMES c d)");
    region->exchange_undo_tree(1, recorded, 1);
    selltree(recorded);
    EXPECT_FALSE(region->erron()) << blamed;
    EXPECT_EQ(tree(), "(TIMES c d)") << blamed;
    EXPECT_TRUE(tree_contains(region->get_eqn(), current())) << blamed;
    type("/2");
    EXPECT_EQ(tree_contains(region->get_eqn(), current()), true) << blamed;
  }
}

TEST_F(UndoExchangeTest, AnEmptyRecordedEquationEmptiesTheRegion) {
  set("(PLUS a b)", "b");
  ::tree* recorded = buynullo();
  region->exchange_undo_tree(1, recorded, 0);
  EXPECT_EQ(tree(), "_");
  ASSERT_FALSE(undo.calls.empty());
  EXPECT_EQ(undo.calls[0].flag, 1);
  EXPECT_TRUE(region->empty_region());
  selltree(recorded);
}

TEST_F(UndoExchangeTest, NothingHappensWithoutATree) {
  set("(PLUS a b)", "b");
  region->exchange_undo_tree(1, nullptr, 0);
  EXPECT_EQ(tree(), "(PLUS a b)");
  EXPECT_TRUE(undo.calls.empty());
}

TEST_F(UndoExchangeTest, CompilingTurnsTheFlagOverAndClearingItAsksForAnAnswer) {
  set("(PLUS a b)");
  EXPECT_FALSE(region->get_compile_flag());
  region->CompileEquation();
  EXPECT_TRUE(region->get_compile_flag());
  region->and_status(~uint32_t{eqRegion::ANSWER_DUE});
  region->CompileEquation();
  EXPECT_FALSE(region->get_compile_flag());
  EXPECT_NE(region->get_status() & eqRegion::ANSWER_DUE, 0u);
}

TEST_F(UndoExchangeTest, EnablingADisabledRegionInvertsItsCompileFlag) {
  set("(PLUS a b)");
  region->Toggle();  // disabled: the flag stays
  EXPECT_NE(region->get_inhibit(), 0);
  EXPECT_FALSE(region->get_compile_flag());
  region->Toggle();  // enabled again
  EXPECT_EQ(region->get_inhibit(), 0);
  EXPECT_TRUE(region->get_compile_flag());
}

}  // namespace
