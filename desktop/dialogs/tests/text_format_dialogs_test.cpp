// The evaluation style and tab stops dialogs under the offscreen platform: the stored values
// shown, the controls that follow each other, refused entries keeping the dialog open, OK and
// Cancel.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QFontComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include "desktop/modal_runner.h"
#include "desktop/test_app.h"
#include "desktop/text_format_dialogs.h"
#include "sheetcore/document.h"

namespace desk {
namespace {

void press_button(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  box->button(which)->click();
}

void type_into(QLineEdit* edit, const char* text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

class TextFormatDialogs : public ::testing::Test {
 protected:
  void SetUp() override { test_app(); }
};

TEST_F(TextFormatDialogs, EvalStyleShowsTheBytesAndInPlaceDisablesTheRest) {
  uint8_t options[4] = {0, 1, 1, 0};
  ScopedModalAnswerer scope([&](QDialog& d) {
    auto& dlg = static_cast<CEvalStyleDlg&>(d);
    EXPECT_TRUE(dlg.positions[1]->isChecked());
    EXPECT_TRUE(dlg.comments->isChecked());
    EXPECT_TRUE(dlg.comments->isEnabled());
    dlg.in_place->click();
    EXPECT_FALSE(dlg.comments->isEnabled());
    for (QRadioButton* r : dlg.positions) EXPECT_FALSE(r->isEnabled());
    dlg.in_place->click();
    EXPECT_TRUE(dlg.positions[2]->isEnabled());
    dlg.positions[2]->click();
    dlg.in_place->click();
    press_button(dlg, QDialogButtonBox::Ok);
  });
  ASSERT_TRUE(run_eval_style_dialog(nullptr, options));
  EXPECT_EQ(options[0], 1);
  EXPECT_EQ(options[1], 1);
  EXPECT_EQ(options[2], 0) << "beside, though disabled, is written";
  EXPECT_EQ(options[3], 0);
}

TEST_F(TextFormatDialogs, EvalStyleCancelChangesNothing) {
  uint8_t options[4] = {0, 0, 1, 1};
  ScopedModalAnswerer scope([&](QDialog& d) {
    auto& dlg = static_cast<CEvalStyleDlg&>(d);
    dlg.comments->click();
    press_button(dlg, QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(run_eval_style_dialog(nullptr, options));
  EXPECT_EQ(options[1], 0);
}

TabsDialogModel worksheet_stops() {
  TabsDialogModel m;
  m.format.mask = PFM_TABS_AND_INDENTS;
  m.format.tab_count = 1;
  m.format.tabs[0] = 1440;
  m.kinds = {0};
  m.ruler_units = 0;
  m.document_default = true;
  return m;
}

TEST_F(TextFormatDialogs, TabsSetClearAndOkWithTheTypedStop) {
  TabsDialogModel model = worksheet_stops();
  ScopedModalAnswerer scope([&](QDialog& d) {
    auto& dlg = static_cast<CFormatTabDlg&>(d);
    ASSERT_EQ(dlg.list->count(), 1);
    EXPECT_EQ(dlg.list->item(0)->text(), "1");
    EXPECT_TRUE(dlg.label->text().contains("inches"));
    EXPECT_FALSE(dlg.kind->isHidden());
    EXPECT_TRUE(dlg.kind->isEnabled());
    EXPECT_FALSE(dlg.set_button->isEnabled()) << "an empty edit";
    EXPECT_TRUE(dlg.ok_button->isDefault());
    type_into(dlg.position, "2.5 cm");
    EXPECT_TRUE(dlg.set_button->isEnabled());
    EXPECT_TRUE(dlg.set_button->isDefault());
    dlg.set_button->click();
    ASSERT_EQ(dlg.list->count(), 2);
    EXPECT_EQ(dlg.list->item(0)->text(), "0.99");
    EXPECT_EQ(dlg.position->selectedText(), "2.5 cm") << "the edit keeps its text, selected";
    dlg.list->setCurrentRow(1);
    EXPECT_EQ(dlg.position->text(), "1");
    dlg.clear_button->click();
    ASSERT_EQ(dlg.list->count(), 1);
    type_into(dlg.position, "23");
    press_button(dlg, QDialogButtonBox::Ok);
    EXPECT_FALSE(dlg.message->text().isEmpty()) << "23 inches is out of range";
    EXPECT_TRUE(dlg.message->text().contains("22"));
    EXPECT_EQ(dlg.result(), QDialog::Rejected) << "still open";
    dlg.kind->setCheckState(Qt::Checked);
    type_into(dlg.position, "3");
    press_button(dlg, QDialogButtonBox::Ok);
  });
  ASSERT_TRUE(run_format_tabs_dialog(nullptr, model));
  ASSERT_EQ(model.format.tab_count, 2);
  EXPECT_EQ(model.format.tabs[0], 1426);
  EXPECT_EQ(model.format.tabs[1], 4320);
  EXPECT_EQ(model.format.mask, PFM_TABSTOPS);
  EXPECT_EQ(model.kinds, (std::vector<char>{1, 1}));
}

TEST_F(TextFormatDialogs, TabsEnterSetsATypedStopAndOkWithAnEmptyEdit) {
  TabsDialogModel model = worksheet_stops();
  ScopedModalAnswerer scope([&](QDialog& d) {
    auto& dlg = static_cast<CFormatTabDlg&>(d);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    dlg.position->setFocus();
    type_into(dlg.position, "2");
    QTest::keyClick(dlg.position, Qt::Key_Return);
    EXPECT_EQ(dlg.list->count(), 2) << "Enter presses Set while the edit has text";
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(dlg.position->selectedText(), "2");
    QTest::keyClick(dlg.position, Qt::Key_Backspace);  // the selected text goes
    EXPECT_TRUE(dlg.position->text().isEmpty());
    EXPECT_TRUE(dlg.ok_button->isDefault());
    QTest::keyClick(dlg.position, Qt::Key_Return);
  });
  ASSERT_TRUE(run_format_tabs_dialog(nullptr, model));
  EXPECT_EQ(model.format.tab_count, 2);
  EXPECT_EQ(model.format.tabs[1], 2880);
}

TEST_F(TextFormatDialogs, TabsOfATextRegionHideTheKindAndCancelKeepsTheModel) {
  TabsDialogModel model = worksheet_stops();
  model.document_default = false;
  ScopedModalAnswerer scope([&](QDialog& d) {
    auto& dlg = static_cast<CFormatTabDlg&>(d);
    EXPECT_TRUE(dlg.kind->isHidden());
    EXPECT_FALSE(dlg.kind->isEnabled());
    dlg.clear_all_button->click();
    EXPECT_EQ(dlg.list->count(), 0);
    EXPECT_FALSE(dlg.clear_all_button->isEnabled());
    press_button(dlg, QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(run_format_tabs_dialog(nullptr, model));
  EXPECT_EQ(model.format.tab_count, 1);
  EXPECT_EQ(model.format.tabs[0], 1440);
}

TEST_F(TextFormatDialogs, CharacterDialogShowsMixedValuesAndReturnsOnlyWhatWasTouched) {
  docDocument doc(false);
  GUIService& fonts = *doc.guiservice();
  const int red = fonts.get_colrid(GUIService::Rgb{255, 0, 0});
  const int values[9] = {0, 0, red, 1, -1, 0, -1, 2, 0};
  TextFontModel model(fonts, values);
  CTextPropertyDlg dlg(model);
  EXPECT_EQ(dlg.size->text(), "(mixed)");
  EXPECT_EQ(dlg.bold->checkState(), Qt::Checked);
  EXPECT_EQ(dlg.italic->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(dlg.underline->checkState(), Qt::Unchecked);
  EXPECT_EQ(dlg.superscript->checkState(), Qt::Checked);
  EXPECT_EQ(dlg.subscript->checkState(), Qt::Unchecked);
  EXPECT_TRUE(dlg.colour->text().contains("#ff0000"));
  dlg.subscript->click();  // partly checked comes after unchecked: click until checked
  while (dlg.subscript->checkState() != Qt::Checked) dlg.subscript->click();
  EXPECT_EQ(dlg.superscript->checkState(), Qt::Unchecked) << "sub- and superscript exclude each other";
  dlg.size->setValue(14);
  dlg.accept();
  EXPECT_TRUE(model.choice.face.empty()) << "the face was not touched";
  EXPECT_EQ(model.choice.points, 14);
  EXPECT_TRUE(model.choice.size_edited);
  EXPECT_EQ(model.choice.weight, 700);
  EXPECT_EQ(model.choice.italic, -1);
  EXPECT_EQ(model.choice.script, 1);
  int out[9] = {0, 0, red, 1, -1, 0, -1, 2, 0};
  model.apply(out);
  EXPECT_EQ(out[1], 14);
  EXPECT_EQ(out[2], red) << "the colour was not changed";
  EXPECT_EQ(out[4], -1);
  EXPECT_EQ(out[7], 1);
}

}  // namespace
}  // namespace desk
