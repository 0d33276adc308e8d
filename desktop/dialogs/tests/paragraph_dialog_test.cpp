// The paragraph window under the offscreen platform: the model's values shown, a refused
// field keeping the window open, the first-line kind following the typed amount.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "desktop/paragraph_dialog.h"
#include "desktop/test_app.h"

namespace desk {
namespace paragraph_dialog_test {

class ParagraphDialog : public ::testing::Test {
 protected:
  void SetUp() override { test_app(); }
  static void press_ok(QDialog& dialog) {
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  }
};

TEST_F(ParagraphDialog, ShowsTheValuesAndRefusesAnIndentOutOfRange) {
  const ParPropDefault props(96, -1, -1, -1, 2, nullptr, -1, nullptr);
  ParagraphModel model(props, 0, ParagraphModel::kDefaultMaxTwips, 96);
  CParPropDlg dialog(model);
  EXPECT_EQ(dialog.fields[ParagraphModel::left_field]->text(), "1");
  EXPECT_EQ(dialog.fields[ParagraphModel::right_field]->text(), "0");
  EXPECT_TRUE(dialog.alignments[2]->isChecked());
  EXPECT_EQ(dialog.kind->currentIndex(), 0);

  dialog.fields[ParagraphModel::left_field]->setText("9");
  press_ok(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Rejected) << "still open";
  EXPECT_EQ(dialog.message->text(), "Type a position between 0 and 8.5.");

  dialog.fields[ParagraphModel::left_field]->setText("2");
  dialog.alignments[1]->click();
  QTest::keyClicks(dialog.fields[ParagraphModel::first_line_field], "0.25");
  EXPECT_EQ(dialog.kind->currentIndex(), 1) << "an amount makes a first-line indent";
  press_ok(dialog);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ParPropDefault out;
  ASSERT_FALSE(model.ok(out));
  EXPECT_EQ(out.get_left(), 192);
  EXPECT_EQ(out.get_just(), 1);
  EXPECT_EQ(out.get_spec(), 1);
  EXPECT_EQ(out.get_specBy(), 24);
}

}  // namespace paragraph_dialog_test
}  // namespace desk
