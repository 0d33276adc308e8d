// The symbolic menu through the real engine and kernel: each command's answer is checked
// against the request-script calculator's answer to the same kernel call typed by hand.
#include "sheetmath/symbolic_menu.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "draw_testing/recording_context.h"
#include "engine_fixture.h"
#include "platform/message_texts.h"
#include "sheetcore/application_host.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/text_region.h"
#include "sheetmath/answer_display.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/symbolic_calls.h"
#include "sheetcore/symbolic_status.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_to_cell.h"
#include "testsupport/calculator_answers.h"
#include "testsupport/scoped_home.h"
#include "valuehelpers/registry_dword.h"
#include "tree_print.h"
#include "tree_text.h"
#include "valuetemplates/template_reader.h"

namespace {

// A yes/no question answered as the test says; every box's text kept.
class ScriptedSink final : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    texts.push_back(box.text);
    if (box.kind == MessageBoxKind::yes_no) return yes ? MessageAnswer::yes : MessageAnswer::no;
    return MessageAnswer::ok;
  }
  std::vector<std::string> texts;
  bool yes = false;
};

// A node of a tree by a path of operands ('l' left, 'r' right) from the top expression.
tree* node_at(tree* top, const char* path) {
  for (const char* p = path; *p != '\0' && top != nullptr; ++p) top = *p == 'l' ? top->left : top->right;
  return top;
}

std::string squeezed(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '(')) continue;
    if (c == ')' && !out.empty() && out.back() == ' ') out.pop_back();
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string printed(const sAnyval* v) {
  std::ostringstream out;
  if (v != nullptr) reinterpret_cast<const Anyval*>(v)->printf(out, 0);
  return squeezed(out.str());
}

class SymbolicMenuTest : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    menu_ = std::make_unique<SymbolicMenu>(*doc, &ic);
    old_sink_ = attach_application_host(&answers);
    reset_symbolic_status_table();
    application_host().clipboard().reset();
  }
  void TearDown() override {
    attach_application_host(old_sink_);
    application_host().clipboard().reset();
    menu_.reset();
    EngineDocTest::TearDown();
  }

  // The equation of a tree at (x, y), current, with the node at `path` as its marked part.
  eqRegion* current_equation(const char* text, const char* path, shpPoint at = {16, 40}) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(at.x, at.y, at.x + 80, at.y + 16, at.x, at.y + 12));
    doc->insert_region(eq, 1, true, false);
    if (path != nullptr) eq->setCurrentNode(node_at(eq->topNode(), path));
    doc->set_current_region(eq);
    return eq;
  }

  // The display tree the calculator's answer (value text) gives.
  std::string shown_from_calculator(const std::string& answer) {
    Anyval* v = anyval_format(doc->allocator(), answer.c_str());
    AnswerDocument in{doc->engine(), doc->allocator(), nullptr, nullptr};
    NumericalFormat format;
    const bovStruct b = build_ovalue_answer(v, in, &format);
    const std::string text = b.text != nullptr ? std::string("<") + b.text + ">" : print_tree(b.node);
    selltree(b.node);
    return text;
  }

  RecordingContext ic;
  std::unique_ptr<SymbolicMenu> menu_;
  SymbolicMenu& menu() { return *menu_; }
  ScriptedSink answers;

 private:
  ApplicationHost* old_sink_ = nullptr;
};

struct CommandCase {
  int command;
  const char* tree;
  const char* selected;  // path from the top expression
  const char* call;      // the kernel call as the calculator's request text
  const char* whole_after;
};

// Each command in place: the request it builds is the typed one, and what it puts in the
// equation is the display tree of the calculator's answer to that request.
TEST_F(SymbolicMenuTest, CommandsInPlaceMatchTheCalculator) {
  const CommandCase cases[] = {
      {595, "(PLUS (TIMES 3 (PARENS - (PLUS x x))) y)", "lrr",
       "(-EVAL (Compile 0 (-COMPILE_LITERAL (-SYMBOLIC_EVAL (tsry_simplify (-plus x x))))))",
       "(PLUS (TIMES 3 (PARENS - (TIMES 2 x))) y)"},
      {536, "(POWER (PARENS - (PLUS x 1)) 2)", "",
       "(-EVAL (Compile 0 (-COMPILE_LITERAL (-SYMBOLIC_EVAL (tsry_expand (-POWER (-plus x 1) 2))))))", nullptr},
      {537, "(MINUS (POWER x 2) 1)", "",
       "(-EVAL (Compile 0 (-COMPILE_LITERAL (-SYMBOLIC_EVAL (tsry_mfactor (-sub (-POWER x 2) 1))))))", nullptr},
      // Solving for the selected variable replaces the whole expression.
      {597, "(EQUALS (TIMES 2 x) 4)", "lr",
       "(-EVAL (Compile 0 (-COMPILE_LITERAL (-SYMBOLIC_EVAL (tsry_menu_solve (-EQUALS (-mult 2 x) 4) x)))))",
       nullptr},
      {564, "(PAIR sin (PARENS - t))", "rr",
       "(-EVAL (Compile 0 (-COMPILE_LITERAL (-SYMBOLIC_EVAL (tsry_laplace (sin t) t)))))", nullptr},
      {560, "(TIMES x x)", "r",
       "(-EVAL (Compile 0 (-COMPILE_LITERAL (-SYMBOLIC_EVAL (tsry_menu_int (-mult x x) x)))))", nullptr},
      // A number selected: the transform's variable is s.
      {562, "(DIVIDE 1 (PLUS s 1))", "l",
       "(-EVAL (Compile 0 (-COMPILE_LITERAL (-SYMBOLIC_EVAL (tsry_ilaplace (-div 1 (-plus s 1)) s)))))", nullptr},
  };
  std::vector<std::string> requests;
  for (const CommandCase& c : cases) requests.push_back(c.call);
  const std::map<int, std::string> calculated = ts::testing::calculator_answers(TSRYCALC_PROGRAM, requests);
  ASSERT_EQ(calculated.size(), requests.size());

  menu().options.in_place = 1;
  int row = 0;
  for (const CommandCase& c : cases) {
    ++row;
    SCOPED_TRACE(c.call);
    eqRegion* eq = current_equation(c.tree, c.selected);
    tree* selected = eq->getCurrentNode();
    ASSERT_NE(selected, nullptr);

    // The request the command builds is the one typed for the calculator.
    TranslationSettings settings;
    TreeToCellTranslator* whole = TreeToCellTranslator::make(doc->allocator(), eq->get_eqn(), settings, 1, false);
    TreeToCellTranslator* part = TreeToCellTranslator::make(doc->allocator(), selected, settings, 1, false);
    bool for_selection = true;
    ceComputeRequest* built = processSymbolicCommand(doc->allocator(), 10, false, whole->GetRequest(),
                                                     part->GetRequest(), nullptr, c.command, for_selection);
    whole->Release();
    part->Release();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(printed(built->_anyval), squeezed(c.call));
    EXPECT_EQ(for_selection, !find_symbolic_command(c.command)->whole);

    const std::string answer = calculated.at(row);
    ASSERT_EQ(answer.find("error"), std::string::npos) << answer;
    ASSERT_EQ(answer.find("tsry_"), std::string::npos) << "the kernel did not run the call: " << answer;
    const std::string expected_shown = shown_from_calculator(answer);

    menu().tsMAPLE_CMD(c.command, nullptr);
    EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();
    const std::string whole_after = print_tree(eq->topNode());
    if (for_selection) {
      EXPECT_EQ(print_tree(eq->getCurrentNode()), expected_shown) << "the cursor is on the answer";
      if (c.whole_after != nullptr) {
        EXPECT_EQ(whole_after, c.whole_after);
      }
    } else {
      EXPECT_EQ(whole_after, expected_shown);
    }
    EXPECT_TRUE(eq->get_status() & eqRegion::CHANGED);
    doc->remove_region(eq);
    doc->set_current_region(nullptr);
  }
}

// The series dialog's order reaches the series (the kernel's statements share no state).
TEST_F(SymbolicMenuTest, TheSeriesTakesTheDialogsOrder) {
  const std::map<int, std::string> calculated = ts::testing::calculator_answers(
      TSRYCALC_PROGRAM, {"(-EVAL (Compile 0 (-COMPILE_LITERAL (-SYMBOLIC_EVAL (KEYWORD_EXPR (exp x) (-NUMERIC_EVAL "
                         "(-mkListOfUV (-COMPILE_LITERAL dead_series) (-SYMBOLIC_EVAL x) (-SYMBOLIC_EVAL 3))))))))"});
  ASSERT_EQ(calculated.size(), 1u);
  eqRegion* eq = current_equation("(PAIR exp (PARENS - x))", "rr");
  menu().options.in_place = 1;
  menu().tsMAPLE_CMD(603, "Order:=3");
  ASSERT_TRUE(answers.texts.empty()) << answers.texts.front();
  EXPECT_EQ(print_tree(eq->topNode()), shown_from_calculator(calculated.at(1)));
  EXPECT_NE(print_tree(eq->topNode()).find("POWER x 2"), std::string::npos) << print_tree(eq->topNode());
  // The answer in place is one undo step that gives the equation its expression back.
  const std::string answered = print_tree(eq->topNode());
  ASSERT_EQ(framework.undo_manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(print_tree(eq->topNode()), "(PAIR exp (PARENS - x))");
  ASSERT_EQ(framework.undo_manager().RedoTo(nullptr), S_OK);
  EXPECT_EQ(print_tree(eq->topNode()), answered);
}

TEST_F(SymbolicMenuTest, AnswersBelowComeAQuarterInchLowerAfterTheirComment) {
  eqRegion* eq = current_equation("(PLUS (TIMES 3 (PARENS - (PLUS x x))) y)", "lrr");
  auto* later = RegionObj<eqRegion>::create();
  later->set_expression(tree_text::parse_tree("(PLUS a b)"));
  later->setBox(shpBox(16, 200, 60, 216, 16, 212));
  doc->insert_region(later, 1, false, false);
  doc->set_current_region(eq);
  const shpBox b = eq->getBox();
  const std::string before = print_tree(eq->topNode());
  const size_t units = framework.undo_manager().units().size();

  menu().options = {0, 1, 1, 1};
  menu().tsMAPLE_CMD(595, nullptr);
  ASSERT_TRUE(answers.texts.empty()) << answers.texts.front();
  EXPECT_EQ(print_tree(eq->topNode()), before) << "the equation keeps its expression";

  auto* comment = dynamic_cast<TextRegion*>(menu().last_comment());
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->text(), Msg("msgMapleSimple"));
  EXPECT_EQ(comment->getBox().UL(), shpPoint(b.left(), b.bottom() + 24));
  eqRegion* answer = menu().last_answer_region();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->getBox().UL(), shpPoint(b.left(), comment->getBox().bottom() + 24));
  EXPECT_EQ(print_tree(answer->topNode()), "(PLUS (TIMES 3 (PARENS - (TIMES 2 x))) y)");
  EXPECT_EQ(answer->document(), doc.get());
  EXPECT_EQ(comment->document(), doc.get());

  // Blank space opened below the equation: what was below moved by the new regions' room.
  const int room = 24 + comment->getBox().height() + 24 + answer->getBox().height();
  EXPECT_EQ(later->getBox().top(), 200 + room);
  // One undo step takes the space and both regions back; redo puts them in again.
  ASSERT_EQ(framework.undo_manager().units().size(), units + 1);
  EXPECT_EQ(framework.undo_manager().units().back().name, "CSymbolicEvalUndoUnit");
  EXPECT_EQ(framework.undo_manager().units().back().children,
            (std::vector<std::string>{"CInsLinesUndoUnit", "CRgnCreateUndoUnit", "CRgnCreateUndoUnit"}));
  const uint64_t answer_id = answer->undo_identity();
  ASSERT_EQ(framework.undo_manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(later->getBox().top(), 200);
  EXPECT_EQ(find_region_by_undo_identity(*doc, answer_id), nullptr);
  ASSERT_EQ(framework.undo_manager().RedoTo(nullptr), S_OK);
  EXPECT_EQ(later->getBox().top(), 200 + room);
  ASSERT_NE(find_region_by_undo_identity(*doc, answer_id), nullptr);
}

TEST_F(SymbolicMenuTest, AnswersBesideTakeTheWholeExpressionWhenTheyStandForIt) {
  eqRegion* eq = current_equation("(EQUALS (TIMES 2 x) 4)", "lr");
  const shpBox b = eq->getBox();
  menu().options = {0, 0, 0, 0};
  menu().tsMAPLE_CMD(597, nullptr);
  ASSERT_TRUE(answers.texts.empty()) << answers.texts.front();
  EXPECT_EQ(menu().last_comment(), nullptr);
  eqRegion* answer = menu().last_answer_region();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->getBox().UL(), shpPoint(b.right() + 24, b.top()));
  EXPECT_EQ(print_tree(answer->topNode()), "2");
  EXPECT_EQ(print_tree(eq->topNode()), "(EQUALS (TIMES 2 x) 4)");
}

// The precision a command sets holds for that command only: the kernel's Digits is saved
// before and restored after, also when the kernel answers an error.
TEST_F(SymbolicMenuTest, DigitsAreRestoredAfterEveryCommand) {
  eqRegion* eq = current_equation("(DIVIDE 1 3)", "");
  auto digits = [&] {
    const sAnyval* v = menu().send_maple_command("Digits", eq->handle());
    if (v != nullptr && v->type == APair) v = reinterpret_cast<const sPair*>(v)->_first;
    return printed(v);
  };
  const std::string before = digits();
  EXPECT_EQ(before, "(SymbolicExpression 20)");
  menu().options.in_place = 1;
  const size_t sent = menu().kernel_statements().size();
  menu().tsMAPLE_CMD(534, "Digits:=20;");
  EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();
  EXPECT_EQ(std::vector<std::string>(menu().kernel_statements().begin() + static_cast<long>(sent),
                                     menu().kernel_statements().end()),
            (std::vector<std::string>{"_SavedDigits:=Digits", "Digits:=20", "Digits:=_SavedDigits"}));
  EXPECT_EQ(digits(), before);
  EXPECT_EQ(print_tree(eq->topNode()), "0." + std::string(20, '3'));

  // The precision the command was given is the precision of its answer.
  eqRegion* third = current_equation("(DIVIDE 1 3)", "", {16, 80});
  menu().tsMAPLE_CMD(534, "Digits:=45;");
  EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();
  EXPECT_EQ(print_tree(third->topNode()), "0." + std::string(45, '3'));
  EXPECT_EQ(digits(), before);

  // A kernel error: its message is shown, nothing is placed, the precision comes back.
  eqRegion* bad = current_equation("(DIVIDE 1 0)", "", {16, 120});
  const size_t sent_bad = menu().kernel_statements().size();
  menu().tsMAPLE_CMD(534, "Digits:=20");
  ASSERT_EQ(answers.texts.size(), 1u);
  EXPECT_EQ(answers.texts[0], InTable("division by zero") ? Msg("division by zero") : Msg("MapleFail"));
  EXPECT_EQ(print_tree(bad->topNode()), "(DIVIDE 1 0)");
  EXPECT_EQ(menu().kernel_statements().back(), "Digits:=_SavedDigits");
  EXPECT_EQ(menu().kernel_statements().size(), sent_bad + 3);
  EXPECT_EQ(digits(), before);
}

TEST_F(SymbolicMenuTest, AssumePositiveWrapsTheQuotedCall) {
  doc->AssumePositive(true);
  eqRegion* eq = current_equation("(SQRT - (POWER x 2))", "");
  TranslationSettings settings;
  TreeToCellTranslator* whole = TreeToCellTranslator::make(doc->allocator(), eq->get_eqn(), settings, 1, false);
  TreeToCellTranslator* part = TreeToCellTranslator::make(doc->allocator(), eq->topNode(), settings, 1, false);
  bool for_selection = true;
  ceComputeRequest* built = processSymbolicCommand(doc->allocator(), 10, true, whole->GetRequest(),
                                                   part->GetRequest(), nullptr, 595, for_selection);
  whole->Release();
  part->Release();
  ASSERT_NE(built, nullptr);
  EXPECT_NE(printed(built->_anyval).find("(-SYMBOLIC_EVAL (ts_assume_positive (-SYMBOLIC_EVAL"), std::string::npos)
      << printed(built->_anyval);

  menu().options.in_place = 1;
  menu().tsMAPLE_CMD(595, nullptr);
  ASSERT_TRUE(answers.texts.empty()) << answers.texts.front();
  EXPECT_EQ(print_tree(eq->topNode()), "x");

  // Solving under the assumption keeps the positive root only.
  eqRegion* equation = current_equation("(EQUALS (POWER x 2) 4)", "ll", {16, 80});
  menu().tsMAPLE_CMD(597, nullptr);
  ASSERT_TRUE(answers.texts.empty()) << answers.texts.front();
  EXPECT_EQ(print_tree(equation->topNode()), "2");

  doc->AssumePositive(false);
  eqRegion* general = current_equation("(SQRT - (POWER x 2))", "", {16, 120});
  menu().tsMAPLE_CMD(595, nullptr);
  EXPECT_NE(print_tree(general->topNode()), "x");
}

TEST_F(SymbolicMenuTest, SubstitutionTakesTheClipboardsExpression) {
  eqRegion* eq = current_equation("(PLUS (TIMES a x) 1)", "lr");
  menu().options.in_place = 1;
  menu().tsMAPLE_CMD(601, nullptr);
  ASSERT_EQ(answers.texts.size(), 1u) << "no clipboard expression: no call";
  EXPECT_EQ(answers.texts[0], Msg("MapleFail"));
  tree* pasted = tree_text::parse_tree("3");
  menu().clipboard_tree = [&] { return pasted; };
  answers.texts.clear();
  menu().tsMAPLE_CMD(601, nullptr);
  ASSERT_TRUE(answers.texts.empty()) << answers.texts.front();
  EXPECT_EQ(print_tree(eq->topNode()), "(PLUS (TIMES a 3) 1)");
  selltree(pasted);
}

TEST_F(SymbolicMenuTest, WithoutACurrentEquationOnlyTheViewsAreUpdated) {
  doc->set_current_region(nullptr);
  framework.hints().clear();
  menu().tsMAPLE_CMD(595, nullptr);
  EXPECT_TRUE(menu().kernel_statements().empty());
  EXPECT_EQ(framework.hints(), std::vector<int>{HINT_REDRAW});
}

TEST_F(SymbolicMenuTest, ATooLongAnswerIsOfferedForTheClipboard) {
  const std::string name(300, 'q');
  eqRegion* eq = current_equation(name.c_str(), "");
  menu().options.in_place = 1;
  answers.yes = false;
  menu().tsMAPLE_CMD(595, nullptr);
  ASSERT_EQ(answers.texts.size(), 1u);
  EXPECT_EQ(answers.texts[0], Msg("mapleResTooLong"));
  EXPECT_EQ(application_host().clipboard().get("text/plain"), nullptr);
  EXPECT_EQ(print_tree(eq->topNode()), name) << "nothing placed";

  answers.yes = true;
  menu().tsMAPLE_CMD(595, nullptr);
  const std::vector<uint8_t>* text = application_host().clipboard().get("text/plain");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(std::string(text->begin(), text->end()).find(name), std::string::npos);
}

// An answer with more leaves than the display shows is offered for the clipboard as well.
TEST_F(SymbolicMenuTest, AnAnswerTooLargeToDisplayIsOfferedForTheClipboard) {
  {
    ts::testing::ScopedHome home;
    HKEY key = open_registry_subkey("Preferences", KEY_ALL_ACCESS);
    ASSERT_NE(key, nullptr);
    const DWORD three = 3;
    ASSERT_EQ(RegSetValueExA(key, "NODE_DISPLAY_LIMIT", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&three),
                             sizeof three),
              ERROR_SUCCESS);
    RegCloseKey(key);
    reset_node_display_limit();
    ASSERT_EQ(node_display_limit(), 3);
  }
  eqRegion* eq = current_equation("(POWER (PARENS - (PLUS x 1)) 2)", "");
  menu().options.in_place = 1;
  answers.yes = true;
  menu().tsMAPLE_CMD(536, nullptr);
  reset_node_display_limit();
  ASSERT_EQ(answers.texts.size(), 1u);
  EXPECT_EQ(answers.texts[0], Msg("mapleResTooLong"));
  EXPECT_EQ(print_tree(eq->topNode()), "(POWER (PARENS - (PLUS x 1)) 2)") << "nothing placed";
  const std::vector<uint8_t>* text = application_host().clipboard().get("text/plain");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(std::string(text->begin(), text->end()).find("x^2"), std::string::npos)
      << std::string(text->begin(), text->end());
}

TEST_F(SymbolicMenuTest, CommentsComeFromTheStatusTable) {
  EXPECT_EQ(menu().maple_yield_string(595), Msg("msgMapleSimple"));
  EXPECT_EQ(menu().maple_yield_string(618), Msg("msgMapleZ"));
  EXPECT_EQ(menu().maple_yield_string(999), "yields");
  for (const SymbolicCommandRow& row : symbolic_commands()) {
    ASSERT_NE(symbolic_status_key(row.id), nullptr) << row.id;
    EXPECT_TRUE(InTable(symbolic_status_key(row.id))) << symbolic_status_key(row.id);
  }
  reset_symbolic_status_table();
  EXPECT_EQ(menu().maple_yield_string(537), Msg("msgMapleFactor"));
}

}  // namespace
