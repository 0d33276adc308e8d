// Find and Replace in the program's window: the Edit menu's commands open the modeless dialog
// over the active worksheet, one at a time, and its buttons act on that worksheet.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "desktop/command_ui.h"
#include "desktop/main_frame.h"
#include "desktop/worksheet_find_dialog.h"
#include "e2e_support.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/find_replace.h"

namespace e2e {
namespace {

using FindReplaceInTheWindow = ProgramTest;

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

}  // namespace
}  // namespace e2e
