#include <gtest/gtest.h>

#include <list>
#include <string>

#include "editor_fixture.h"
#include "sheetcore/equation_maker.h"
#include "sheetmath/tree_factory.h"

namespace {

using Routing = EditorTest;

TEST_F(Routing, TheRegionEnablesItsWholeRangeOnly) {
  const struct {
    unsigned id;
    int answer;
  } cases[] = {{700, 1}, {721, 1}, {999, 1}, {699, 0}, {1000, 0}, {32924, 0}, {57670, 0}};
  for (const auto& c : cases) EXPECT_EQ(region->OnCmdMsg(c.id, -1, nullptr), c.answer) << c.id;
  // Codes other than a state query or an execution do nothing.
  set("a", "a");
  EXPECT_EQ(region->OnCmdMsg(729, 3, nullptr), 0);
  EXPECT_EQ(tree(), "a");
  // An identifier without a handler is left to the document.
  EXPECT_EQ(region->OnCmdMsg(721, 0, nullptr), 0);
}

TEST_F(Routing, APaletteCommandDoesWhatItsKeyDoes) {
  const struct {
    unsigned id;
    const char* keys;
  } cases[] = {{732, ":"}, {713, "{Parentheses}"}, {702, "{Imaginary}"}, {741, "{Infinity}"}, {753, "~"}};
  for (const auto& c : cases) {
    set("b", "b");
    EXPECT_EQ(region->OnCmdMsg(c.id, 0, nullptr), 1) << c.id;
    const std::string by_command = tree();
    set("b", "b");
    type(c.keys);
    EXPECT_EQ(by_command, tree()) << c.id;
  }
}

TEST_F(Routing, AGroupedFeedIsOneUndoStep) {
  set("_");
  undo.calls.clear();
  region->grouped_feed("{Imaginary}{Parentheses}");
  EXPECT_EQ(tree(), "(PARENS - 1i)");
  ASSERT_EQ(undo.calls.size(), 1u);
  EXPECT_EQ(undo.calls[0].top, "_");
  // The keys after it record their own steps again, and the document's list is enabled.
  type("{Parentheses}");
  EXPECT_EQ(undo.calls.size(), 2u);
  EXPECT_FALSE(framework.undo_manager().blocked());
}

TEST_F(Routing, SolverMethodsAreStoredInTheSolvingName) {
  set("(PAIR find x)", "x");
  ::tree* find = tree_text::find_text(region->expression(), "find");
  ASSERT_NE(find, nullptr);
  ASSERT_TRUE(find->is_solve());
  find->options = 0;
  EXPECT_EQ(region->OnCmdMsg(32924, 0, nullptr), 1);  // Levenberg-Marquardt
  EXPECT_EQ(find->options & 0x1F, 4u);
  EXPECT_NE(find->options & 0x1000, 0u);
  region->OnCmdMsg(32928, 0, nullptr);  // automatic
  EXPECT_EQ(find->options & 0x1000, 0u);
  EXPECT_EQ(find->options & 0x1F, 4u);
  region->OnCmdMsg(32928, 0, nullptr);
  EXPECT_NE(find->options & 0x1000, 0u);
  // The method already stored: the choice becomes the user's, nothing else changes.
  find->options = 2;
  region->OnCmdMsg(32929, 0, nullptr);
  EXPECT_EQ(find->options, 0x1002u);
}

TEST_F(Routing, OdeMethodsTakeOneByteEach) {
  set("(PAIR odesolve x)", "x");
  ::tree* ode = tree_text::find_text(region->expression(), "odesolve");
  ASSERT_TRUE(ode->is_ode());
  ode->options = 0;
  region->OnCmdMsg(32998, 0, nullptr);  // Radau, apart from its neighbours
  EXPECT_EQ(ode->options & 0xFF, 2u);
  region->OnCmdMsg(32940, 0, nullptr);  // loess interpolation
  EXPECT_EQ((ode->options >> 8) & 0xFF, 4u);
  EXPECT_EQ(ode->options & 0xFF, 2u);
}

TEST_F(Routing, NodeCommandsNeedTheirNode) {
  set("(PLUS a b)", "a");
  EXPECT_EQ(region->OnCmdMsg(32917, 0, nullptr), 0);  // no integral above the cursor
  EXPECT_EQ(region->OnCmdMsg(32942, 0, nullptr), 0);  // no polyroots name
  set("(PLUS polyroot b)", "b");
  EXPECT_EQ(region->OnCmdMsg(32942, 0, nullptr), 0);  // eight characters are not enough
}

// The document hands keys and its insert commands to a real equation region.
class DocumentRouting : public LayoutTest {
 protected:
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
};

TEST_F(DocumentRouting, KeysInFreeSpaceStartAnEquationThatTakesThem) {
  doc->set_cursor({64, 96});
  doc->key(':', nullptr);  // the region starts with an empty placeholder
  auto* eq = dynamic_cast<eqRegion*>(doc->current_region());
  ASSERT_NE(eq, nullptr);
  EXPECT_NE(dynamic_cast<KeyTarget*>(eq), nullptr);
  EXPECT_EQ(print_tree(eq->expression()), "(DEFINE _ _)");
}

TEST_F(DocumentRouting, UnitsAndLambdaReachTheEquation) {
  doc->set_cursor({64, 96});
  doc->key(':', nullptr);
  auto* eq = dynamic_cast<eqRegion*>(doc->current_region());
  ASSERT_NE(eq, nullptr);
  eq->insert_unit_name("kg");
  EXPECT_EQ(print_tree(eq->expression()), "(DEFINE _ kg)");
  eq->insert_unit_name("m");  // a name under the cursor is replaced
  EXPECT_EQ(print_tree(eq->expression()), "(DEFINE _ m)");
}

}  // namespace

namespace {

TEST_F(DocumentRouting, FunctionsGoInAtTheCursorOfANewOrTheCurrentEquation) {
  doc->set_cursor({64, 96});
  doc->insertfun_cmd("sin", 1);
  auto* eq = dynamic_cast<eqRegion*>(doc->current_region());
  ASSERT_NE(eq, nullptr);
  EXPECT_EQ(print_tree(eq->expression()), "(PAIR sin (PARENS - _))");
  std::list<int> keys{'2'};
  doc->doKeystrokes(keys);
  EXPECT_EQ(print_tree(eq->expression()), "(PAIR sin (PARENS - 2))");
  doc->insertfun_cmd("ln", 1);  // around the expression at the cursor
  EXPECT_EQ(print_tree(eq->expression()), "(PAIR sin (PARENS - (PAIR ln (PARENS - 2))))");
}

}  // namespace

namespace {

TEST_F(Routing, SymbolicSelectionCheckNeedsBothEndsInsideSums) {
  set("(TIMES a b)", "a");
  EXPECT_EQ(region->check_selection_for_maple(), 0);  // nothing selected
  region->mark().first = tree_text::find_text(region->expression(), "a");
  region->mark().last = tree_text::find_text(region->expression(), "b");
  EXPECT_EQ(region->check_selection_for_maple(), 0);  // no sum around
  set("(PLUS (TIMES a b) c)", "a");
  region->mark().first = tree_text::find_text(region->expression(), "c");
  region->mark().last = nullptr;
  EXPECT_EQ(region->check_selection_for_maple(), 0);  // one end only
}

TEST_F(Routing, GraphsAreRefusedOnDefinitionsAndEvaluations) {
  const struct {
    const char* tree;
    int ok;
  } cases[] = {{"(PLUS a b)", 1}, {"(DEFINE x 1)", 0}, {"(COMPUTE x -)", 0}, {"(GLOBEQ x 1)", 0}, {"_", 1}};
  for (const auto& c : cases) {
    set(c.tree);
    EXPECT_EQ(region->ok_to_create_graph(), c.ok) << c.tree;
  }
}

}  // namespace
