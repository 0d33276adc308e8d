// The Properties sheet and the lock and protection dialogs under the offscreen platform: fields
// bound to their models, OK, Cancel, refused input and keyboard navigation.
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "desktop/lock_dialogs_view.h"
#include "desktop/modal_runner.h"
#include "desktop/page_setup_view.h"
#include "desktop/properties_dialog.h"
#include "desktop/solver_dialogs_view.h"
#include "desktop/test_app.h"
#include "desktop/web_options_dialog.h"
#include "desktop/zoom_dialog.h"
#include "sheetcore/document.h"
#include "sheetcore/page_setup_dialog.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/lock_dialogs.h"
#include "sheetmath/eq_region.h"

namespace desk {
namespace {

void press_sheet_button(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->button(which), nullptr);
  box->button(which)->click();
}

class SheetDialogs : public ::testing::Test {
 protected:
  void SetUp() override { test_app(); }
  template <class T = docRegion>
  T* add(int top) {
    RegionObj<T>* r = RegionObj<T>::create();
    r->setBox(shpBox(20, top, 120, top + 20, 20, top));
    doc->insert_region(r, 1, false, false);
    return r;
  }
  void make_area() {
    doc->set_cursor({16, 96});
    doc->tsSETLOCK_CMD();
    doc->set_cursor({16, 120});
  }
  // Runs `work` on each dialog shown (message boxes are recorded and closed with OK).
  ScopedModalAnswerer answer(std::function<void(QDialog&)> work) {
    return ScopedModalAnswerer([this, work](QDialog& d) {
      if (auto* box = qobject_cast<QMessageBox*>(&d)) {
        boxes << box->text();
        box->accept();
        return;
      }
      work(d);
    });
  }

  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
  QStringList boxes;
};

// Every dialog: OK and Cancel, the first field focused first and Tab leading to the next one.
TEST_F(SheetDialogs, EveryDialogHasOkCancelAndATabOrder) {
  make_area();
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    std::function<QWidget*(QDialog&)> first;
  };
  const Case cases[] = {
      {"lock", [&] { return std::make_unique<CLockDlg>(*doc); },
       [](QDialog& d) -> QWidget* { return static_cast<CLockDlg&>(d).password; }},
      {"unlock", [&] { return std::make_unique<CUnlockDlg>(*doc); },
       [](QDialog& d) -> QWidget* { return static_cast<CUnlockDlg&>(d).password; }},
      {"protect", [&] { return std::make_unique<CProtectDlg>(*doc); },
       [](QDialog& d) -> QWidget* { return static_cast<CProtectDlg&>(d).password; }},
      {"unprotect", [&] { return std::make_unique<CUnprotectDlg>(*doc); },
       [](QDialog& d) -> QWidget* { return static_cast<CUnprotectDlg&>(d).password; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QDialog> d = c.make();
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    auto* buttons = d->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_NE(buttons->button(QDialogButtonBox::Ok), nullptr);
    EXPECT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
    QWidget* first = c.first(*d);
    first->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }));
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_FALSE(first->hasFocus()) << "Tab moves on";
    press_sheet_button(*d, QDialogButtonBox::Cancel);
    EXPECT_EQ(d->result(), QDialog::Rejected);
  }
  EXPECT_EQ(doc->CursorInLockedArea(), 0) << "cancelled dialogs lock nothing";
  EXPECT_EQ(doc->get_protected(), 0);
}

TEST_F(SheetDialogs, TheConfirmationFollowsThePasswordAsTyped) {
  make_area();
  CLockDlg d(*doc);
  d.show();
  EXPECT_FALSE(d.confirmation->isEnabled());
  QTest::keyClicks(d.password, "pw");
  EXPECT_TRUE(d.confirmation->isEnabled());
  QTest::keyClicks(d.confirmation, "p");
  d.password->clear();
  EXPECT_FALSE(d.confirmation->isEnabled());
  EXPECT_TRUE(d.confirmation->text().isEmpty());
  QTest::keyClicks(d.password, QString(40, 'x'));
  EXPECT_EQ(d.password->text().size(), 31) << "a 32nd character cannot be typed";
}

TEST_F(SheetDialogs, LockingRefusesADifferentConfirmationThenLocks) {
  make_area();
  int shown = 0;
  auto scope = answer([&](QDialog& d) {
    auto& lock = static_cast<CLockDlg&>(d);
    ++shown;
    QTest::keyClicks(lock.password, "pw");
    QTest::keyClicks(lock.confirmation, "px");
    press_sheet_button(lock, QDialogButtonBox::Ok);
    EXPECT_TRUE(lock.isVisible()) << "a different confirmation keeps the dialog open";
    lock.confirmation->clear();
    QTest::keyClicks(lock.confirmation, "pw");
    press_sheet_button(lock, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(run_lock_dialog(nullptr, *doc));
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0].toStdString(), lockdlg::mismatch_text());
  EXPECT_EQ(doc->CursorInLockedArea(), 1);
}

TEST_F(SheetDialogs, AWrongUnlockPasswordIsSelectedForRetyping) {
  make_area();
  std::string pw = "pw";
  ASSERT_EQ(doc->lock_cmd(pw, 0), 1);
  auto scope = answer([&](QDialog& d) {
    auto& unlock = static_cast<CUnlockDlg&>(d);
    EXPECT_FALSE(unlock.expand->isEnabled());
    QTest::keyClicks(unlock.password, "guess");
    press_sheet_button(unlock, QDialogButtonBox::Ok);
    EXPECT_TRUE(unlock.isVisible());
    EXPECT_EQ(unlock.password->selectedText(), "guess");
    QTest::keyClicks(unlock.password, "pw");  // replaces the selection
    press_sheet_button(unlock, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(run_unlock_dialog(nullptr, *doc));
  EXPECT_EQ(boxes.size(), 1);
  EXPECT_EQ(doc->CursorInUnlockedArea(), 1);
}

TEST_F(SheetDialogs, ProtectThenUnprotect) {
  {
    auto scope = answer([&](QDialog& d) {
      auto& protect = static_cast<CProtectDlg&>(d);
      EXPECT_TRUE(protect.levels[2]->isChecked());
      protect.levels[1]->click();
      QTest::keyClicks(protect.password, "s");
      QTest::keyClicks(protect.confirmation, "s");
      press_sheet_button(protect, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(run_protect_dialog(nullptr, *doc));
  }
  EXPECT_EQ(doc->get_protected(), 2);
  EXPECT_FALSE(doc->get_protect_password().empty());
  auto scope = answer([&](QDialog& d) {
    auto& unprotect = static_cast<CUnprotectDlg&>(d);
    QTest::keyClicks(unprotect.password, "s");
    press_sheet_button(unprotect, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(run_unprotect_dialog(nullptr, *doc));
  EXPECT_EQ(doc->get_protected(), 0);
}

TEST_F(SheetDialogs, PropertiesShowsMixedStatesAndAppliesOnlyShownPages) {
  eqRegion* a = add<eqRegion>(100);
  eqRegion* b = add<eqRegion>(200);
  a->ShowBorder(1);
  b->set_inhibit(true);
  doc->selection().append(a, a->getBox());
  doc->selection().append(b, b->getBox());
  CPropDialog sheet(*doc, false);
  ASSERT_EQ(sheet.page_count(), 3);
  sheet.show();
  auto* display = static_cast<CRegionProps*>(sheet.page_of(propsheet::PageKind::display));
  ASSERT_NE(display, nullptr);
  EXPECT_TRUE(display->border->isTristate());
  EXPECT_EQ(display->border->checkState(), Qt::PartiallyChecked);
  EXPECT_FALSE(display->tag->isVisible()) << "two regions: no tag";
  EXPECT_FALSE(display->colour->isEnabled());
  display->highlight->click();
  EXPECT_TRUE(display->colour->isEnabled());
  press_sheet_button(sheet, QDialogButtonBox::Ok);
  EXPECT_EQ(a->GetFlag(RF_HIGHLIGHT), 1);
  EXPECT_EQ(b->GetFlag(RF_HIGHLIGHT), 1);
  EXPECT_EQ(a->GetFlag(0x400), 1) << "a mixed border stays as it was";
  EXPECT_EQ(b->GetFlag(0x400), 0);
  EXPECT_EQ(b->get_inhibit(), 1) << "the calculation page was never shown";
}

TEST_F(SheetDialogs, PropertiesCancelChangesNothingAndLeavesNoUndoStep) {
  eqRegion* a = add<eqRegion>(100);
  doc->set_current_region(a);
  auto scope = answer([&](QDialog& d) {
    auto& sheet = static_cast<CPropDialog&>(d);
    sheet.set_active_page(1);
    auto* calc = static_cast<CEquationProps*>(sheet.page_of(propsheet::PageKind::calculation));
    ASSERT_NE(calc, nullptr);
    calc->disabled->click();
    press_sheet_button(sheet, QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(run_properties(nullptr, *doc));
  EXPECT_EQ(a->get_inhibit(), 0);
  EXPECT_TRUE(framework.undo_manager().units().empty());
}

TEST_F(SheetDialogs, PropertiesOkKeepsOneUndoStepWithAUnitPerRegion) {
  eqRegion* a = add<eqRegion>(100);
  doc->set_current_region(a);
  auto scope = answer([&](QDialog& d) {
    auto& sheet = static_cast<CPropDialog&>(d);
    sheet.set_active_page(1);
    static_cast<CEquationProps*>(sheet.page_of(propsheet::PageKind::calculation))->disabled->click();
    press_sheet_button(sheet, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(run_properties(nullptr, *doc));
  EXPECT_EQ(a->get_inhibit(), 1);
  const auto& units = framework.undo_manager().units();
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0].children,
            (std::vector<std::string>{"CRgnPropsRegionUndoUnit", "CRgnPropsEqnUndoUnit", }));
}

TEST_F(SheetDialogs, PageSetupShowsTheRecordAndRefusesMarginsThatDoNotFit) {
  PageSetupDialog record;
  record.flags = PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES;
  record.settings.mode = DevMode{};
  record.margins = {1000, 1000, 1000, 1000};
  record.first_column_only = 1;
  auto scope = answer([&](QDialog& d) {
    auto& setup = static_cast<CPageSetupDlg&>(d);
    EXPECT_TRUE(setup.option->isChecked());
    EXPECT_TRUE(setup.portrait->isChecked());
    EXPECT_DOUBLE_EQ(setup.margins[0]->value(), 1.0);
    setup.margins[0]->setValue(5.0);
    setup.margins[2]->setValue(5.0);  // 10 in of margins on 8.5 in paper
    press_sheet_button(setup, QDialogButtonBox::Ok);
    EXPECT_TRUE(setup.isVisible());
    setup.margins[2]->setValue(0.5);
    setup.option->click();
    setup.landscape->click();
    press_sheet_button(setup, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(run_page_setup(nullptr, record));
  EXPECT_EQ(boxes.size(), 1);
  EXPECT_EQ(record.margins.left, 5000);
  EXPECT_EQ(record.margins.right, 500);
  EXPECT_EQ(record.first_column_only, 0);
  EXPECT_EQ(record.settings.mode->orientation, 2);
}

TEST_F(SheetDialogs, PageSetupCancelLeavesTheRecord) {
  PageSetupDialog record;
  record.margins = {1000, 1000, 1000, 1000};
  auto scope = answer([&](QDialog& d) {
    static_cast<CPageSetupDlg&>(d).option->click();
    press_sheet_button(d, QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(run_page_setup(nullptr, record));
  EXPECT_EQ(record.first_column_only, 1);
}

TEST_F(SheetDialogs, ZoomRefusesOutOfRangeAndKeepsTheDialogOpen) {
  auto scope = answer([&](QDialog& d) {
    auto& zoom = static_cast<CZoomDlg&>(d);
    EXPECT_TRUE(zoom.radios[1]->isChecked()) << "100 % is a preset";
    EXPECT_FALSE(zoom.custom->isEnabled());
    zoom.radios[5]->click();
    EXPECT_TRUE(zoom.custom->isEnabled());
    EXPECT_TRUE(zoom.custom->hasFocus() || !zoom.isActiveWindow());
    zoom.custom->setText("401");
    press_sheet_button(zoom, QDialogButtonBox::Ok);
    EXPECT_TRUE(zoom.isVisible());
    EXPECT_FALSE(zoom.message->text().isEmpty());
    EXPECT_EQ(zoom.custom->text(), "100");
    zoom.custom->setText("150");
    press_sheet_button(zoom, QDialogButtonBox::Ok);
  });
  EXPECT_EQ(run_zoom_dialog(nullptr, 100), 150);
}

TEST_F(SheetDialogs, ZoomToTheSamePercentChangesNothing) {
  auto scope = answer([&](QDialog& d) { press_sheet_button(d, QDialogButtonBox::Ok); });
  EXPECT_EQ(run_zoom_dialog(nullptr, 75), 0);
}

TEST_F(SheetDialogs, ARefusedTextPageKeepsTheSheetOpenAndChangesNoPage) {
  auto* a = add<TextRegion>(100);
  auto* b = add<TextRegion>(200);
  docRegion* left = add(200);
  left->setBox(shpBox(0, 195, 8, 215, 0, 200));
  doc->selection().append(a, a->getBox());
  doc->selection().append(b, b->getBox());
  auto scope = answer([&](QDialog& d) {
    auto& sheet = static_cast<CPropDialog&>(d);
    static_cast<CRegionProps*>(sheet.page_of(propsheet::PageKind::display))->border->click();
    sheet.set_active_page(1);
    auto* text = static_cast<CTextProps*>(sheet.page_of(propsheet::PageKind::text));
    ASSERT_NE(text, nullptr);
    text->page_width->click();
    EXPECT_TRUE(text->push_down->isChecked());
    EXPECT_FALSE(text->push_down->isEnabled());
    press_sheet_button(sheet, QDialogButtonBox::Ok);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.active_page(), 1);
    press_sheet_button(sheet, QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(run_properties(nullptr, *doc));
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(a->GetFlag(0x400), 0) << "the display page did not apply";
  EXPECT_EQ(a->page_width_mode, 0);
}

TEST_F(SheetDialogs, HtmlOptionsAreOneModelessDialogOverTheProfile) {
  MemoryProfileStore store;
  CWebOptionsEx* first = show_web_options(nullptr, &store);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(show_web_options(nullptr, &store), first) << "a second command shows the same dialog";
  EXPECT_EQ(first->cell_spacing->value(), 2);
  EXPECT_EQ(first->margin_top->text(), "0.5em");
  first->border->setValue(3);
  press_sheet_button(*first, QDialogButtonBox::Ok);
  EXPECT_EQ(store.read("Preferences", "HTMLBorder", ""), "3");
  EXPECT_EQ(store.read("Preferences", "HTMLMarginBottom", ""), "1em");
  EXPECT_TRUE(QTest::qWaitFor([] { return open_web_options() == nullptr; })) << "closed and forgotten";
}

TEST_F(SheetDialogs, SolverOptionsEditTheWordsOnlyOnOk) {
  uint32_t words[2] = {(2u << 5) | 0x3u, 77u};
  {
    auto scope = answer([&](QDialog& d) {
      auto& dlg = static_cast<CSolveAdvOptDlg&>(d);
      EXPECT_TRUE(dlg.button(1091)->isChecked());
      dlg.button(1090)->click();
      dlg.button(1094)->click();
      press_sheet_button(dlg, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(run_solver_options(nullptr, words));
  }
  EXPECT_EQ(words[0], (2u << 5) | 0x3u) << "Cancel leaves the node's words";
  auto scope = answer([&](QDialog& d) {
    auto& dlg = static_cast<CSolveAdvOptDlg&>(d);
    dlg.button(1090)->click();
    dlg.button(1094)->click();
    EXPECT_FALSE(dlg.button(1095)->isChecked()) << "one button of each pair";
    press_sheet_button(dlg, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(run_solver_options(nullptr, words));
  EXPECT_EQ(words[0], (1u << 5) | (1u << 11) | 0x3u);
  EXPECT_EQ(words[1], 77u);
}

TEST_F(SheetDialogs, TheSolverReportShowsItsText) {
  CSolverReportDlg with("line 1\nline 2");
  EXPECT_EQ(with.text->toPlainText(), "line 1\nline 2");
  EXPECT_TRUE(with.text->isReadOnly());
  CSolverReportDlg without(nullptr);
  EXPECT_TRUE(without.text->toPlainText().isEmpty());
}

}  // namespace
}  // namespace desk
