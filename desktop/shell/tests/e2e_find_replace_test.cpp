// Find and Replace in the program's window: the Edit menu's commands open the modeless dialog
// over the active worksheet, one at a time, and its buttons act on that worksheet.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <string>

#include "desktop/command_ui.h"
#include "desktop/main_frame.h"
#include "desktop/worksheet_find_dialog.h"
#include "e2e_support.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "desktop/tessary_view.h"
#include "sheetdialogs/find_replace.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/readable_text.h"

namespace e2e {
namespace {

using FindReplaceInTheWindow = ProgramTest;

// The equations' texts, one a line, in worksheet order.
std::string regions_text(CTessaryDoc& doc) {
  std::string text;
  for (docRegion* r = doc.core()->first_region(); r != nullptr; r = docDocument::next_region(r))
    if (eqRegion* eq = r->castToEq()) text += readable_text(eq->topNode()) + "\n";
  return text;
}

TEST_F(FindReplaceInTheWindow, EditMenuOpensTheDialogsOverTheActiveWorksheet) {
  start();
  findrep::reset_edit_state();
  CTessaryDoc* doc = open(example_sheet("intro").path);
  ASSERT_NE(doc, nullptr);
  desk::CommandActions& actions = frame().actions();
  actions.update_states();
  QAction* find = actions.action("ID_EDIT_FIND");
  QAction* replace = actions.action("ID_EDIT_REPLACE");
  ASSERT_NE(find, nullptr);
  ASSERT_NE(replace, nullptr);
  ASSERT_TRUE(find->isEnabled());

  find->trigger();
  QPointer<desk::CFindReplaceDlg> box = desk::open_find_replace();
  ASSERT_FALSE(box.isNull());
  EXPECT_TRUE(box->find_only());
  EXPECT_TRUE(box->isVisible());
  replace->trigger();
  ASSERT_NE(desk::open_find_replace(), nullptr);
  EXPECT_FALSE(desk::open_find_replace()->find_only()) << "Replace takes the place of Find";
  EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, 2000));

  // A name of the example's equations ("a" is defined first) is found there.
  desk::CFindReplaceDlg* dialog = desk::open_find_replace();
  dialog->search_math->setChecked(true);
  dialog->find_text->setText(QStringLiteral("a"));
  dialog->whole_word->setChecked(true);
  doc->core()->go_into_limbo();
  doc->core()->set_cursor({0, 0});
  QTest::mouseClick(dialog->find_next, Qt::LeftButton);
  ASSERT_NE(doc->core()->current_region(), nullptr);
  EXPECT_NE(doc->core()->current_region()->castToEq(), nullptr);
  delete dialog;
  findrep::reset_edit_state();
}

// Replace All over typed equations, then one Ctrl+Z: every replacement is taken back, the
// worksheet as typed and its answers as before; Ctrl+Y does them all again.
TEST_F(FindReplaceInTheWindow, OneUndoTakesBackAWholeReplaceAllInEquations) {
  start();
  findrep::reset_edit_state();
  CTessaryDoc* doc = frame().active_document();
  ASSERT_NE(doc, nullptr);
  CTessaryView* view = view_of(doc);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  for (const char* line : {"ww:2", "ww+1=", "sum:ww+ww", "sum="}) {
    QTest::keyClicks(view, QString::fromLatin1(line));
    QTest::keyClick(view, Qt::Key_Return);
  }
  const std::string typed = wait_for_lines(*doc, "2: 3\n4: 4\n");
  ASSERT_EQ(typed, "2: 3\n4: 4\n");
  const std::string text_typed = regions_text(*doc);

  frame().actions().update_states();
  frame().actions().action("ID_EDIT_REPLACE")->trigger();
  desk::CFindReplaceDlg* dialog = desk::open_find_replace();
  ASSERT_NE(dialog, nullptr);
  dialog->search_math->setChecked(true);
  dialog->find_text->setText(QStringLiteral("ww"));
  dialog->replace_text->setText(QStringLiteral("vv"));
  QTest::mouseClick(dialog->replace_all, Qt::LeftButton);
  delete dialog;
  frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
  EXPECT_EQ(wait_for_lines(*doc, typed), typed);
  const std::string replaced = regions_text(*doc);
  EXPECT_EQ(replaced.find("ww"), std::string::npos) << replaced;

  view->setFocus();
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(wait_for_lines(*doc, typed), typed);
  EXPECT_EQ(regions_text(*doc), text_typed) << "one undo of Replace All";
  // Redo is offered once the calculation the undo started is over.
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame().actions().action("ID_EDIT_REDO")->isEnabled(); }))
      << "nothing to redo";
  QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(wait_for_lines(*doc, typed), typed);
  EXPECT_EQ(regions_text(*doc), replaced) << "one redo of Replace All";
  findrep::reset_edit_state();
}

}  // namespace
}  // namespace e2e
