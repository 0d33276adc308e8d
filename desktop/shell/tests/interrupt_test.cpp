#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

#include "app/busy_section.h"
#include "desktop/child_frame.h"
#include "desktop/tessary_view.h"
#include "shell_fixture.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

// The first NAME leaf with this text in a tree (depth first), or null.
tree* find_name(tree* t, const char* text) {
  if (t == nullptr) return nullptr;
  if (t->Str() != nullptr && std::strcmp(t->Str(), text) == 0 && t->Left() == nullptr && t->Right() == nullptr) return t;
  if (tree* found = find_name(t->Left(), text)) return found;
  return find_name(t->Right(), text);
}

class Interruption : public ShellFixture {
 protected:
  // Opens the loop worksheet and points its call at the value that never ends the loop.
  eqRegion* start_endless() {
    start({loop_sheet()});
    docDocument* doc = frame().active_document()->core();
    EXPECT_TRUE(QTest::qWaitFor([] { return busy_counter() == 0; }, 20000));
    eqRegion* call = nullptr;
    for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
      if (eqRegion* eq = r->castToEq()) call = eq;  // the last equation: (spin n)
    if (call == nullptr) return nullptr;
    tree* n = find_name(call->get_eqn(), "n");
    if (n == nullptr) return nullptr;
    set_node_text(n, "p");
    call->Update();
    return call;
  }

  // Runs `during` from the event loop once the calculation is under way, then calculates the
  // worksheet; a guard stops the loop after half a minute so that a fault fails instead of
  // hanging.
  void calculate_with(std::function<void()> during) {
    bool guard_fired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      guard_fired = true;
      request_interrupt();
    });
    guard.start(30000);
    QTimer::singleShot(300, [&] {
      ran_during_calculation = busy_counter() > 0;
      calculation_text = frame().calculation_text().toStdString();
      if (auto* pane = frame().findChild<QLabel*>(QStringLiteral("CalculationPane"))) pane_text = pane->text().toStdString();
      during();
    });
    frame().run_command("IDM_PROCESS");
    EXPECT_FALSE(guard_fired) << "the calculation did not stop";
  }

  void escape_stops(bool in_view);

  bool ran_during_calculation = false;
  std::string calculation_text;
  std::string pane_text;
};

TEST_F(Interruption, TheInterruptCommandStopsAnEndlessLoopWhileTheWindowTakesInput) {
  eqRegion* call = start_endless();
  ASSERT_NE(call, nullptr);
  bool status_bar_shown = frame().bar_visible(59393);
  bool input_taken = false;
  calculate_with([&] {
    // Input reaches the window while the loop runs: a command through the menu's path, then
    // the interrupt command.
    input_taken = frame().run_command("ID_VIEW_STATUS_BAR");
    frame().run_command("IDM_INTERRUPT");
  });
  EXPECT_TRUE(ran_during_calculation);
  EXPECT_EQ(calculation_text, "Calculating...");
  EXPECT_EQ(pane_text, "Calculating...");  // the status bar shows it
  EXPECT_TRUE(input_taken);
  EXPECT_NE(frame().bar_visible(59393), status_bar_shown);
  EXPECT_EQ(busy_counter(), 0);
  EXPECT_GT(host().pumped(), 0);
  EXPECT_EQ(frame().calculation_text().toStdString(), "Ready");
}

// Esc asks first; Cancel lets the calculation go on, OK stops it.
void Interruption::escape_stops(bool in_view) {
  ASSERT_NE(start_endless(), nullptr);
  answers_ = {MessageAnswer::cancel, MessageAnswer::ok};
  host().clear_messages();
  QWidget* target = in_view ? static_cast<QWidget*>(frame().active_child()->view()) : frame().statusBar();
  int busy_after_cancel = -1;
  calculate_with([&] {
    QTest::keyClick(target, Qt::Key_Escape);
    busy_after_cancel = busy_counter();
    QTest::keyClick(target, Qt::Key_Escape);
  });
  EXPECT_TRUE(ran_during_calculation);
  EXPECT_GT(busy_after_cancel, 0);
  EXPECT_EQ(busy_counter(), 0);
  ASSERT_EQ(host().messages().size(), 2u);
  EXPECT_EQ(host().messages()[0].kind, MessageBoxKind::ok_cancel);
}

TEST_F(Interruption, EscapeInTheViewAsksAndStopsTheCalculation) { escape_stops(true); }
TEST_F(Interruption, EscapeOutsideTheViewAsksAndStopsTheCalculation) { escape_stops(false); }

TEST_F(Interruption, EscapeThatClosesAMenuDuringACalculationAsksNothing) {
  ASSERT_NE(start_endless(), nullptr);
  host().clear_messages();
  QWidget* view = frame().active_child()->view();
  bool menu_closed = false;
  calculate_with([&] {
    QMenu* edit = nullptr;
    for (QAction* top : frame().menuBar()->actions())
      if (top->menu() != nullptr && top->text().remove(QLatin1Char('&')) == QStringLiteral("Edit")) edit = top->menu();
    if (edit == nullptr) return request_interrupt();
    edit->popup(frame().mapToGlobal(QPoint(40, 40)));
    if (!QTest::qWaitFor([&] { return edit->isVisible(); }, 2000)) return request_interrupt();
    // The press closes the menu; the release goes to the window that has the keyboard.
    QTest::keyPress(edit, Qt::Key_Escape);
    menu_closed = !edit->isVisible();
    QTest::keyRelease(view, Qt::Key_Escape);
    frame().run_command("IDM_INTERRUPT");
  });
  EXPECT_TRUE(ran_during_calculation);
  EXPECT_TRUE(menu_closed);
  EXPECT_TRUE(host().messages().empty()) << host().messages().front().text;
  EXPECT_EQ(busy_counter(), 0);
}

TEST_F(Interruption, ClosingTheProgramWaitsForTheCalculationToStop) {
  ASSERT_NE(start_endless(), nullptr);
  answers_ = {MessageAnswer::no, MessageAnswer::no};
  bool closed_at_once = true;
  calculate_with([&] { closed_at_once = frame().close(); });
  EXPECT_FALSE(closed_at_once);
  EXPECT_EQ(busy_counter(), 0);
  // The close was asked again once the calculation had stopped.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !frame().isVisible(); }, 5000));
}

}  // namespace
