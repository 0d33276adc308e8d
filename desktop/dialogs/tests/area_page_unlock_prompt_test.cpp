// The area page of the Properties sheet and the password prompt of an undone lock, worked
// through their widgets under the offscreen platform.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "desktop/area_page.h"
#include "desktop/lock_dialogs_view.h"
#include "desktop/modal_runner.h"
#include "desktop/properties_dialog.h"
#include "desktop/test_app.h"
#include "desktop/unlock_prompt.h"
#include "graphformat/area_props_page.h"
#include "sheetcore/document.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/undo_manager.h"

namespace desk {
namespace {

void press_button(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  box->button(which)->click();
}

class AreaDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    ASSERT_NE(doc(), nullptr);
  }
  docDocument* doc() { return framework.core(); }
  UndoManager& manager() { return framework.undo_manager(); }
  // An area from y `top`; the free cursor inside it.
  Lock* make_area(int top) {
    doc()->set_cursor({16, top});
    doc()->tsSETLOCK_CMD();
    Lock* start = nullptr;
    for (docRegion* r = doc()->first_region(); r != nullptr; r = docDocument::next_region(r))
      if (Lock* l = r->castToLock(); l != nullptr && l->is_start() && l->getBox().top() == top) start = l;
    doc()->set_cursor({16, top + 24});
    return start;
  }
  bool locked_at(int y) {
    doc()->set_cursor({16, y});
    return doc()->CursorInLockedArea() == 1;
  }
  // Answers each unlock dialog with the next list of passwords, tried while it stays open (an
  // empty list: Cancel); message boxes are counted and closed.
  ScopedModalAnswerer answer_unlock(std::vector<std::vector<std::string>>& dialogs) {
    return ScopedModalAnswerer([this, &dialogs](QDialog& d) {
      if (auto* box = qobject_cast<QMessageBox*>(&d)) {
        ++message_boxes;
        return box->accept();
      }
      auto* unlock = dynamic_cast<CUnlockDlg*>(&d);
      ASSERT_NE(unlock, nullptr);
      ASSERT_FALSE(dialogs.empty()) << "asked once too often";
      const std::vector<std::string> tries = dialogs.front();
      dialogs.erase(dialogs.begin());
      if (tries.empty()) return press_button(d, QDialogButtonBox::Cancel);
      for (const std::string& text : tries) {
        unlock->password->setText(QString::fromStdString(text));
        press_button(d, QDialogButtonBox::Ok);
        if (!unlock->isVisible()) return;
      }
    });
  }

  int message_boxes = 0;

  CTessaryDoc framework{true, false};
};

TEST_F(AreaDialogs, TheSheetOfAnAreaShowsItsPageAndOkIsOneUndoStep) {
  Lock* start = make_area(96);
  ASSERT_NE(start, nullptr);
  Lock* end = start->partner();
  write_area_props(start, {"Inputs", 1, 0, 1, 0});
  manager().DiscardAll();
  doc()->set_current_region(end);
  ScopedModalAnswerer scope([&](QDialog& d) {
    auto& sheet = static_cast<CPropDialog&>(d);
    auto* page = static_cast<CAreaProps*>(sheet.page_of(propsheet::PageKind::area));
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < sheet.page_count(); ++i)
      if (sheet.page(i) == page) sheet.set_active_page(i);
    EXPECT_EQ(page->name->text(), "Inputs");
    EXPECT_EQ(page->show_name->checkState(), Qt::Checked);
    EXPECT_EQ(page->show_icon->checkState(), Qt::Unchecked);
    EXPECT_EQ(page->show_border->checkState(), Qt::Checked);
    EXPECT_EQ(page->show_time_stamp->checkState(), Qt::Unchecked);
    // Emptying the name clears "show the name"; a new one sets it again.
    page->name->selectAll();
    QTest::keyClick(page->name, Qt::Key_Delete);
    EXPECT_EQ(page->show_name->checkState(), Qt::Unchecked);
    QTest::keyClicks(page->name, "Results");
    EXPECT_EQ(page->show_name->checkState(), Qt::Checked);
    page->show_time_stamp->click();
    press_button(sheet, QDialogButtonBox::Ok);
  });
  ASSERT_TRUE(run_properties(nullptr, *doc()));
  EXPECT_EQ(read_area_props(start), (AreaProps{"Results", 1, 0, 1, 1}));
  EXPECT_EQ(end->name(), "Results");
  ASSERT_EQ(manager().undo_stack().size(), 1u);
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_EQ(read_area_props(start), (AreaProps{"Inputs", 1, 0, 1, 0}));
  EXPECT_EQ(end->name(), "Inputs");
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  EXPECT_EQ(read_area_props(start), (AreaProps{"Results", 1, 0, 1, 1}));
}

TEST_F(AreaDialogs, TwoAreasShowADifferingFlagMixedAndKeepEachOnesValue) {
  Lock* first = make_area(96);
  Lock* second = make_area(400);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  write_area_props(first, {"A", 0, 1, 0, 0});
  write_area_props(second, {"B", 0, 0, 0, 0});
  doc()->selection().append(first, first->getBox());
  doc()->selection().append(second, second->getBox());
  manager().DiscardAll();
  CPropDialog sheet(*doc(), false);
  auto* page = static_cast<CAreaProps*>(sheet.page_of(propsheet::PageKind::area));
  ASSERT_NE(page, nullptr);
  page->load();
  EXPECT_TRUE(page->show_icon->isTristate());
  EXPECT_EQ(page->show_icon->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(page->show_border->checkState(), Qt::Unchecked);
  QTest::keyClicks(page->name, "Both");
  page->show_border->click();
  EXPECT_EQ(page->store(), "");
  EXPECT_EQ(read_area_props(first), (AreaProps{"Both", 1, 1, 1, 0}));
  EXPECT_EQ(read_area_props(second), (AreaProps{"Both", 1, 0, 1, 0}));
  // One unit per area: undoing both gives each its own properties back.
  EXPECT_EQ(manager().undo_stack().size(), 2u);
  while (manager().UndoTo(nullptr) == S_OK) {
  }
  EXPECT_EQ(read_area_props(first), (AreaProps{"A", 0, 1, 0, 0}));
  EXPECT_EQ(read_area_props(second), (AreaProps{"B", 0, 0, 0, 0}));
}

TEST_F(AreaDialogs, UndoingAPasswordLockAsksInTheUnlockDialog) {
  ASSERT_NE(make_area(96), nullptr);
  install_unlock_prompt(framework);
  manager().DiscardAll();
  std::string pw = "secret";
  doc()->set_cursor({16, 120});
  ASSERT_EQ(doc()->lock_cmd(pw, 0), 1);
  ASSERT_EQ(manager().undo_stack().size(), 1u);

  // Cancel: still locked, the step stays for the next Undo.
  std::vector<std::vector<std::string>> dialogs = {{}, {"wrong", "secret"}};
  auto scope = answer_unlock(dialogs);
  EXPECT_EQ(manager().UndoTo(nullptr), E_FAIL);
  EXPECT_TRUE(locked_at(120));
  EXPECT_EQ(manager().undo_stack().size(), 1u);
  EXPECT_TRUE(manager().redo_stack().empty());
  // A wrong password keeps the dialog open; the right one unlocks and the step moves to redo.
  doc()->set_cursor({16, 120});
  ASSERT_EQ(manager().UndoTo(nullptr), S_OK);
  EXPECT_TRUE(dialogs.empty());
  EXPECT_EQ(message_boxes, 1) << "the wrong password is refused";
  EXPECT_FALSE(locked_at(120));
  EXPECT_TRUE(manager().undo_stack().empty());
  ASSERT_EQ(manager().redo_stack().size(), 1u);
  ASSERT_EQ(manager().RedoTo(nullptr), S_OK);
  EXPECT_TRUE(locked_at(120));
}

}  // namespace
}  // namespace desk
