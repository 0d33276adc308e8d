// Each dialog of the region and area commands opens from its command in the program's window and
// does its work when answered.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <functional>
#include <string>

#include "desktop/header_footer_dialog.h"
#include "desktop/lock_dialogs_view.h"
#include "desktop/modal_runner.h"
#include "desktop/page_setup_view.h"
#include "desktop/properties_dialog.h"
#include "desktop/web_options_dialog.h"
#include "shell_fixture.h"
#include "sheetcore/document.h"
#include "sheetcore/page_model.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/rich_edit.h"
#include "sheetcore/tessary_doc.h"

namespace {

void press_ok(QDialog& dialog) { dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

class SheetDialogCommands : public ShellFixture {
 protected:
  docDocument& core() { return *frame().active_document()->core(); }
  // Runs a command with an answerer that types into the dialog it opens; false when the command
  // did not act. `opened` counts the dialogs of the expected class.
  template <class Dialog>
  bool run_answered(const char* command, std::function<void(Dialog&)> work) {
    opened = 0;
    desk::ScopedModalAnswerer scope([&](QDialog& d) {
      if (auto* dialog = qobject_cast<Dialog*>(&d)) {
        ++opened;
        work(*dialog);
      }
    });
    return frame().run_command(command);
  }
  int opened = 0;
};

TEST_F(SheetDialogCommands, EachDialogOpensFromItsCommand) {
  start();
  docDocument& d = core();
  d.set_cursor({16, 96});
  d.tsSETLOCK_CMD();
  d.set_cursor({16, 120});

  EXPECT_TRUE(run_answered<desk::CLockDlg>("IDM_LOCK", [](desk::CLockDlg& dlg) {
    QTest::keyClicks(dlg.password, "pw");
    QTest::keyClicks(dlg.confirmation, "pw");
    press_ok(dlg);
  }));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(d.CursorInLockedArea(), 1);

  EXPECT_TRUE(run_answered<desk::CUnlockDlg>("IDM_UNLOCK", [](desk::CUnlockDlg& dlg) {
    QTest::keyClicks(dlg.password, "pw");
    press_ok(dlg);
  }));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(d.CursorInUnlockedArea(), 1);

  auto* region = RegionObj<docRegion>::create();
  region->setBox(shpBox(20, 400, 120, 420, 20, 400));
  d.insert_region(region, 1, false, false);
  d.set_current_region(region);
  EXPECT_TRUE(run_answered<desk::CPropDialog>("IDM_PROPERTIES", [](desk::CPropDialog& sheet) {
    static_cast<desk::CRegionProps*>(sheet.page_of(propsheet::PageKind::display))->border->click();
    press_ok(sheet);
  }));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(region->GetFlag(0x400), 1);

  EXPECT_TRUE(run_answered<desk::CProtectDlg>("IDM_PROTECT", [](desk::CProtectDlg& dlg) {
    QTest::keyClicks(dlg.password, "s");
    QTest::keyClicks(dlg.confirmation, "s");
    press_ok(dlg);
  }));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(d.get_protected(), 3);

  EXPECT_TRUE(run_answered<desk::CUnprotectDlg>("IDM_PROTECT", [](desk::CUnprotectDlg& dlg) {
    QTest::keyClicks(dlg.password, "s");
    press_ok(dlg);
  }));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(d.get_protected(), 0);
  EXPECT_TRUE(frame().active_document()->IsModified());

  EXPECT_TRUE(run_answered<desk::CPageSetupDlg>("ID_FILE_PAGE_SETUP", [](desk::CPageSetupDlg& dlg) {
    EXPECT_FALSE(dlg.option->isChecked());
    dlg.option->setChecked(true);
    press_ok(dlg);
  }));
  EXPECT_EQ(opened, 1);
  ASSERT_NE(d.page_model(), nullptr);
  EXPECT_EQ(d.page_model()->first_column_only(), 1);

  // The modeless HTML options: one dialog, however often asked for.
  EXPECT_TRUE(frame().run_command("IDM_WEB_OPTIONS"));
  desk::CWebOptionsEx* options = desk::open_web_options();
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(frame().run_command("IDM_WEB_OPTIONS"));
  EXPECT_EQ(desk::open_web_options(), options);
  options->reject();
  EXPECT_TRUE(QTest::qWaitFor([] { return desk::open_web_options() == nullptr; }));
}

// Headers and footers from their command: the dialog edits the page model, OK is one undo step,
// and the parts are saved with the worksheet and read back.
TEST_F(SheetDialogCommands, HeadersAndFootersAreEditedUndoneAndSaved) {
  start();
  CTessaryDoc* doc = frame().active_document();
  EXPECT_TRUE(run_answered<desk::CHeaderFooterView>("IDM_HEADER_FOOTER", [](desk::CHeaderFooterView& dlg) {
    dlg.parts[1]->setFocus();
    QTest::keyClicks(dlg.parts[1], "Report ");
    dlg.fields[2]->click();  // the page number
    dlg.tabs->setCurrentIndex(1);
    dlg.parts[2]->setFocus();
    QTest::keyClicks(dlg.parts[2], "Footer");
    press_ok(dlg);
  }));
  EXPECT_EQ(opened, 1);
  ASSERT_NE(core().page_model(), nullptr);
  EXPECT_EQ(rtf_plain_text(core().page_model()->record(0).text[1]), "Report {n}");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(desk::command_state(57643, frame().command_context()).text, "&Undo Headers and Footers");

  EXPECT_TRUE(frame().run_command("ID_EDIT_UNDO"));
  EXPECT_TRUE(core().page_model()->record(0).text[1].empty());
  EXPECT_TRUE(frame().run_command("ID_EDIT_REDO"));
  EXPECT_EQ(rtf_plain_text(core().page_model()->record(0).text[1]), "Report {n}");

  // Cancel changes nothing and records nothing.
  EXPECT_FALSE(run_answered<desk::CHeaderFooterView>("IDM_HEADER_FOOTER", [](desk::CHeaderFooterView& dlg) {
    dlg.parts[1]->setFocus();
    QTest::keyClicks(dlg.parts[1], "x");
    dlg.reject();
  }));
  EXPECT_EQ(rtf_plain_text(core().page_model()->record(0).text[1]), "Report {n}");

  const std::string path = QDir(dir_.path()).filePath("headers.tsd").toStdString();
  ASSERT_TRUE(doc->DoSave(path.c_str(), 1));
  CTessaryDoc again(true, false);
  ASSERT_TRUE(again.OnOpenDocument(path.c_str()));
  ASSERT_NE(again.core()->page_model(), nullptr);
  EXPECT_EQ(rtf_plain_text(again.core()->page_model()->record(0).text[1]), "Report {n}");
  EXPECT_EQ(rtf_plain_text(again.core()->page_model()->record(1).text[2]), "Footer");
}

}  // namespace
