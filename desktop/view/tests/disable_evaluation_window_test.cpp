// Disable Evaluation through the window: the equation's context menu and the Tools command take
// a definition out of the engine, so what uses it below turns into an error, and enabling it
// again brings the answers back. The properties sheet's Calculation page and its undo do the same.
#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>
#include <string>

#include "desktop/command_table.h"
#include "desktop/tessary_view.h"
#include "sheetdialogs/calculation_page.h"
#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/region_commands.h"
#include "sheetmath/tree.h"
#include "view_fixture.h"

namespace {

constexpr int kEquationOnOff = 532;

class DisableEvaluation : public desk::testing::BlankWorksheetView {
 protected:
  void SetUp() override {
    BlankWorksheetView::SetUp();
    definition = typed_at(40, "x:3");
    shown = typed_at(100, "x*2=");
    ASSERT_NE(definition, nullptr);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shows(6)) << state();
  }
  // What the evaluation shows, for a failure's message: error, answer taken, its value, turns due.
  std::string state() {
    double re = 0, im = 0;
    const bool got = scalar_answer(*shown, re, im);
    return std::to_string(shown->erron()) + " " + std::to_string(got) + " " + std::to_string(re) + " " +
           std::to_string(doc->core()->answer_cycle().due());
  }
  // The evaluation shows `value` once the window's turns have taken every answer.
  bool shows(double value) {
    return QTest::qWaitFor(
        [&] {
          double re = 0, im = 0;
          return !shown->erron() && scalar_answer(*shown, re, im) && re == value &&
                 !doc->core()->answer_cycle().due();
        },
        20000);
  }
  bool shows_error() {
    return QTest::qWaitFor([&] { return shown->erron() && !doc->core()->answer_cycle().due(); }, 20000);
  }
  // The entry of the definition's context menu with the command's number.
  QAction* menu_entry(QMenu& menu) {
    for (QAction* a : menu.actions())
      if (!a->isSeparator() && a->data().toInt() == kEquationOnOff) return a;
    return nullptr;
  }
  // The menu of a right click on the definition, made current as a click makes it.
  std::unique_ptr<QMenu> definition_menu() {
    doc->core()->enter_region(definition);
    tree* define = definition->get_eqn()->top_math_node();
    const shpPoint centre{(define->box.left() + define->box.right()) / 2, (define->box.top() + define->box.bottom()) / 2};
    const shpPoint w = view->core_view().doc_to_window(centre + definition->getBox().UL());
    return view->make_context_menu(QPoint(w.x, w.y));
  }
  bool run_tools_command() {
    desk::CommandContext context = view->command_context();
    return desk::run_command(kEquationOnOff, context);
  }

  eqRegion* definition = nullptr;
  eqRegion* shown = nullptr;
};

TEST_F(DisableEvaluation, TheContextMenuEntryTakesTheDefinitionOutAndBackIn) {
  std::unique_ptr<QMenu> menu = definition_menu();
  ASSERT_NE(menu, nullptr);
  QAction* entry = menu_entry(*menu);
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  doc->core()->go_into_limbo();
  EXPECT_NE(definition->get_inhibit(), 0);
  EXPECT_TRUE(shows_error()) << "x is still defined for the evaluation below";
  EXPECT_TRUE(doc->core()->is_changed());

  menu = definition_menu();
  ASSERT_NE(menu, nullptr);
  entry = menu_entry(*menu);
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  doc->core()->go_into_limbo();
  EXPECT_EQ(definition->get_inhibit(), 0);
  EXPECT_TRUE(shows(6));
}

TEST_F(DisableEvaluation, TheToolsCommandOnTheCurrentDefinitionDoesTheSame) {
  docDocument& core = *doc->core();
  core.enter_region(definition);
  ASSERT_TRUE(run_tools_command());
  core.go_into_limbo();
  EXPECT_NE(definition->get_inhibit(), 0);
  EXPECT_TRUE(shows_error());

  core.enter_region(definition);
  ASSERT_TRUE(run_tools_command());
  core.go_into_limbo();
  EXPECT_EQ(definition->get_inhibit(), 0);
  EXPECT_TRUE(shows(6));
}

TEST_F(DisableEvaluation, TheCalculationPageAndItsUndoSendTheDefinitionAgain) {
  docDocument& core = *doc->core();
  propsheet::CalculationPage page(core, {definition});
  page.disabled = 1;
  page.apply();
  EXPECT_NE(definition->get_inhibit(), 0);
  EXPECT_TRUE(shows_error());

  core.tsUNDO_CMD();
  EXPECT_EQ(definition->get_inhibit(), 0);
  EXPECT_TRUE(shows(6));
}

}  // namespace
