// Equations typed into a worksheet with a real engine: leaving an equation sends it and shows
// its answer; entering places the cursor; disabled regions and worksheets that do not calculate
// automatically fetch nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "sheetcore/key_entry.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/typed_keys.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

// Keys as the window hands them to the document.
class CalcDocumentKeys final : public KeyTarget {
 public:
  explicit CalcDocumentKeys(docDocument& doc) : doc_(doc) {}
  bool knows_key(int) const override { return true; }
  void key(int code, const char* modifiers) override {
    std::string m = modifiers != nullptr && *modifiers != '\0' ? modifiers : "0 0 0";
    doc_.key(code, m.data());
  }
  bool handle_arrow(int code, shpPoint&) override {
    char m[] = "0 0 0";
    doc_.key(code, m);
    return false;
  }

 private:
  docDocument& doc_;
};

class TypedEquations : public EngineDocTest {
 protected:
  // Types a line at (24, y) in free space; the new equation stays entered.
  eqRegion* type_at(int y, const std::string& line) {
    doc->go_into_limbo();
    doc->set_cursor({24, y});
    CalcDocumentKeys keys(*doc);
    std::string problem;
    EXPECT_TRUE(type_keys(keys, line, &problem)) << problem;
    docRegion* made = doc->current_region();
    return made != nullptr ? made->castToEq() : nullptr;
  }
  // The displayed answer below an evaluation, or "(none)".
  static std::string answer_of(const eqRegion* eq) {
    const tree* top = eq->topNode();
    if (top == nullptr || top->NTYPE() != nw::COMPUTE || top->right == nullptr) return "(none)";
    const tree* ovalue = top->right;
    const tree* display = ovalue->NTYPE() == nw::OVALUE ? ovalue->left : nullptr;
    if (display == nullptr || display->NTYPE() != nw::ODISP || display->left == nullptr) return "(none)";
    return print_tree(display->left);
  }
};

TEST_F(TypedEquations, LeavingADefinitionAndAnEvaluationShowsTheAnswer) {
  eqRegion* definition = type_at(40, "x:2");
  ASSERT_NE(definition, nullptr);
  EXPECT_TRUE(definition->editing());
  doc->go_into_limbo();
  EXPECT_FALSE(definition->editing());
  EXPECT_NE(definition->handle(), -3);

  eqRegion* evaluation = type_at(100, "x+1=");
  ASSERT_NE(evaluation, nullptr);
  ASSERT_NE(evaluation, definition);
  doc->go_into_limbo();
  EXPECT_EQ(answer_of(evaluation), "3");
  EXPECT_EQ(text_of(evaluation), "3");
  EXPECT_FALSE(evaluation->erron());
}

TEST_F(TypedEquations, ADefinitionChangedAndLeftChangesTheAnswersBelowIt) {
  eqRegion* definition = type_at(40, "x:2");
  doc->go_into_limbo();
  eqRegion* evaluation = type_at(100, "x*10=");
  doc->go_into_limbo();
  ASSERT_EQ(answer_of(evaluation), "20");

  definition->set_expression(tree_text::parse_tree("(DEFINE x 5)"));
  doc->enter_region(definition);
  doc->go_into_limbo();
  doc->Recalculate();
  EXPECT_EQ(answer_of(evaluation), "50");
}

TEST_F(TypedEquations, AnUndefinedNameIsShownAsAnErrorOnLeaving) {
  eqRegion* evaluation = type_at(40, "q+1=");
  doc->go_into_limbo();
  EXPECT_TRUE(evaluation->erron());
  EXPECT_EQ(answer_of(evaluation), "(none)");
}

TEST_F(TypedEquations, WithoutAutomaticCalculationLeavingSendsButFetchesNothing) {
  type_at(40, "x:2");
  doc->go_into_limbo();
  doc->set_inhibit(true);
  eqRegion* evaluation = type_at(100, "x+1=");
  doc->go_into_limbo();
  EXPECT_NE(evaluation->handle(), -3);
  EXPECT_EQ(answer_of(evaluation), "(none)");
  doc->set_inhibit(false);
  evaluation->tsCalculate();
  EXPECT_EQ(answer_of(evaluation), "3");
}

TEST_F(TypedEquations, ADisabledRegionIsAPlaceholderUntilEnabledAgain) {
  eqRegion* definition = type_at(40, "x:2");
  doc->go_into_limbo();
  eqRegion* evaluation = type_at(100, "x+1=");
  doc->go_into_limbo();
  ASSERT_EQ(answer_of(evaluation), "3");

  definition->Toggle();
  EXPECT_NE(definition->get_inhibit(), 0);
  evaluation->UpdateGetAnswerInvalidate();
  EXPECT_TRUE(evaluation->erron());  // x is no longer defined

  definition->Toggle();
  EXPECT_EQ(definition->get_inhibit(), 0);
  evaluation->UpdateGetAnswerInvalidate();
  EXPECT_FALSE(evaluation->erron());
  EXPECT_EQ(answer_of(evaluation), "3");
}

TEST_F(TypedEquations, EnteringFromTheLeftOrRightPutsTheCursorAtThatEnd) {
  eqRegion* eq = type_at(40, "x+1");
  doc->go_into_limbo();
  const std::string expression = print_tree(eq->expression());
  struct Case {
    int how;
    int32_t position;
  };
  for (const Case c : {Case{1, POS_LEFT_END}, Case{2, POS_RIGHT_END}}) {
    SCOPED_TRACE(c.how);
    doc->enter_region(eq);
    eq->leave();
    eq->enter(0, 0, c.how);
    EXPECT_TRUE(eq->editing());
    ASSERT_NE(eq->getCurrentNode(), nullptr);
    EXPECT_EQ(print_tree(eq->getCurrentNode()), expression);
    EXPECT_EQ(eq->getCurrentNode()->getPos(), c.position);
  }
  doc->go_into_limbo();
}

TEST_F(TypedEquations, AnEmptyEquationLeftIsNeverSent) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->setBox(shpBox(24, 40, 24, 40, 24, 40));
  doc->insert_region(eq, 1, false, true);
  eq->enter(0, 0, 0);
  eq->leave();
  EXPECT_EQ(eq->handle(), -3);
  EXPECT_EQ(eq->requests_sent(), 0);
}

TEST_F(TypedEquations, AChangedUnitPlaceholderIsSentAgain) {
  eqRegion* eq = type_at(40, "2*m=");
  doc->go_into_limbo();
  ASSERT_EQ(answer_of(eq), "(TIMES 2 m)");
  tree* units = eq->get_top_unit_placeholder_tree();
  ASSERT_NE(units, nullptr);
  ASSERT_EQ(units->NTYPE(), nw::NULLO);
  // The unit placeholder now holds cm: only the unit changed.
  tree* cm = tree_text::parse_tree("cm");
  eq->replace_and_free(units, cm);
  eq->and_status(~uint32_t{eqRegion::CHANGED});
  eq->or_status(eqRegion::UNITS_CHANGED);
  const int sent = eq->requests_sent();
  eq->enter(0, 0, 2);
  eq->leave();
  EXPECT_EQ(eq->requests_sent(), sent);  // the expression is not sent again
  EXPECT_EQ(eq->get_status() & eqRegion::UNITS_CHANGED, 0u);
  EXPECT_EQ(answer_of(eq), "200");

  // An emptied placeholder takes the unit away.
  tree* placeholder = eq->nullo();
  eq->replace_and_free(eq->get_top_unit_placeholder_tree(), placeholder);
  eq->or_status(eqRegion::UNITS_CHANGED);
  eq->enter(0, 0, 2);
  eq->leave();
  EXPECT_EQ(answer_of(eq), "(TIMES 2 m)");
}

// An evaluation that arrives whole (read from a file or pasted) sends its unit placeholder
// with its expression: the answer is converted at once, and still after a definition it reads
// changed; a unit the engine does not know is shown as an error, not as an answer. Both engine
// versions.
TEST_F(TypedEquations, AUnitPlaceholderArrivingWithItsExpressionIsSent) {
  struct Row {
    const char* tree;
    const char* answer;
    const char* after;  // the answer once x is 5
    const char* error;
  };
  const Row rows[] = {
      {"(COMPUTE (TIMES x m) (OVALUE (ODISP _ _) cm))", "200", "500", nullptr},
      {"(COMPUTE (TIMES 3 ft) (OVALUE (ODISP _ _) m))", "0.914", "0.914", nullptr},
      {"(COMPUTE (TIMES x m) (OVALUE (ODISP _ _) _))", "(TIMES 2 m)", "(TIMES 5 m)", nullptr},
      {"(COMPUTE (INTEGRAL (BIND 0 1) (BIND t (TIMES t t))) (OVALUE (ODISP _ _) t))", "(none)", "(none)",
       "undefined variable"},
  };
  for (unsigned long version : {10ul, 9ul}) {
    SCOPED_TRACE(version);
    doc->delete_regions();
    if (doc->ce_version() != version) {
      doc->unload_compute_engine(true);
      doc->set_ce_version(version);
      ASSERT_TRUE(doc->load_compute_engine());
    }
    auto* definition = RegionObj<eqRegion>::create();
    definition->set_expression(tree_text::parse_tree("(DEFINE x 2)"));
    definition->setBox(shpBox(0, 10, 100, 20, 0, 10));
    doc->insert_region(definition, 1, true, false);
    std::vector<eqRegion*> evaluations;
    int y = 40;
    for (const Row& row : rows) {
      auto* eq = RegionObj<eqRegion>::create();
      eq->set_expression(tree_text::parse_tree(row.tree));
      eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
      y += 40;
      doc->insert_region(eq, 1, true, false);
      evaluations.push_back(eq);
    }
    doc->Recalculate();
    for (size_t i = 0; i < std::size(rows); ++i) {
      SCOPED_TRACE(rows[i].tree);
      EXPECT_EQ(answer_of(evaluations[i]), rows[i].answer);
      EXPECT_EQ(evaluations[i]->erron(), rows[i].error != nullptr);
      const void* owner = nullptr;
      const char* text = nullptr;
      int x = 0, ty = 0;
      if (rows[i].error != nullptr && evaluations[i]->getErrorInfo(owner, text, x, ty))
        EXPECT_STREQ(text, rows[i].error);
    }
    definition->set_expression(tree_text::parse_tree("(DEFINE x 5)"));
    definition->Update();
    doc->Recalculate();
    for (size_t i = 0; i < std::size(rows); ++i) {
      SCOPED_TRACE(rows[i].tree);
      EXPECT_EQ(answer_of(evaluations[i]), rows[i].after);
    }
  }
}

// Typing into an entered equation: the cursor on `node` at its right end, keys through the
// document.
class EditedEquations : public TypedEquations {
 protected:
  void type_into(eqRegion* eq, tree* node, const std::string& line) {
    doc->enter_region(eq);
    eq->setCurrentNode(node);
    node->position = POS_RIGHT_END;
    eq->cursor_stream().rebuild(eq->get_eqn(), node);
    CalcDocumentKeys keys(*doc);
    std::string problem;
    EXPECT_TRUE(type_keys(keys, line, &problem)) << problem;
  }
};

TEST_F(EditedEquations, AnEditRemovesTheOldAnswerUntilTheEquationIsLeft) {
  type_at(40, "x:2");
  doc->go_into_limbo();
  eqRegion* evaluation = type_at(100, "x+1=");
  doc->go_into_limbo();
  ASSERT_EQ(answer_of(evaluation), "3");

  tree* one = tree_text::find_text(evaluation->expression(), "1");
  ASSERT_NE(one, nullptr);
  type_into(evaluation, one, "{Backspace}5");
  EXPECT_EQ(answer_of(evaluation), "(none)");
  EXPECT_EQ(evaluation->GetUnitedAnswer(), nullptr);
  EXPECT_NE(evaluation->get_status() & eqRegion::CHANGED, 0u);
  doc->go_into_limbo();
  EXPECT_EQ(answer_of(evaluation), "7");
}

TEST_F(EditedEquations, TypingAUnitSendsOnlyTheUnit) {
  eqRegion* eq = type_at(40, "2*m=");
  doc->go_into_limbo();
  ASSERT_EQ(answer_of(eq), "(TIMES 2 m)");
  const int sent = eq->requests_sent();
  type_into(eq, eq->get_top_unit_placeholder_tree(), "cm");
  const uint32_t status = eq->get_status();
  EXPECT_NE(status & eqRegion::UNITS_CHANGED, 0u);
  EXPECT_EQ(status & eqRegion::CHANGED, 0u);
  doc->go_into_limbo();
  EXPECT_EQ(answer_of(eq), "200");
  EXPECT_EQ(eq->requests_sent(), sent);
  EXPECT_EQ(print_tree(eq->get_top_unit_placeholder_tree()), "cm");
}

TEST_F(EditedEquations, AUnitOfAnotherDimensionLeavesTheRestOfTheUnitsInTheAnswer) {
  eqRegion* eq = type_at(40, "2*m=");
  doc->go_into_limbo();
  ASSERT_EQ(answer_of(eq), "(TIMES 2 m)");
  type_into(eq, eq->get_top_unit_placeholder_tree(), "s");
  doc->go_into_limbo();
  EXPECT_FALSE(eq->erron());
  // 2 m shown per second, times the second of the placeholder.
  EXPECT_EQ(answer_of(eq), "(TIMES 2 (TIMES m (POWER s -1)))");
}

}  // namespace
