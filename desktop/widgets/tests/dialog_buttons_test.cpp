// OK and Cancel of a dialog: each runs the dialog's own accept() or reject(), and the buttons
// added to a layout stand at its end.
#include "desktop/dialog_buttons.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widget_test_app.h"

namespace {

// Counts what its buttons asked of it.
class CountingDialog : public QDialog {
 public:
  void accept() override {
    ++accepted;
    QDialog::accept();
  }
  void reject() override {
    ++rejected;
    QDialog::reject();
  }
  int accepted = 0;
  int rejected = 0;
};

TEST(DialogButtons, OkAndCancelRunTheDialogsOwnAcceptAndReject) {
  desk::testing::widget_test_app();
  CountingDialog dialog;
  QDialogButtonBox* buttons = desk::ok_cancel_buttons(&dialog);
  EXPECT_EQ(buttons->parent(), static_cast<QObject*>(&dialog));
  EXPECT_EQ(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(dialog.accepted, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  buttons->button(QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(dialog.rejected, 1);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.accepted, 1);
}

TEST(DialogButtons, AddedButtonsStandLastInTheLayout) {
  desk::testing::widget_test_app();
  CountingDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("field"), &dialog));
  QDialogButtonBox* buttons = desk::add_ok_cancel_buttons(&dialog, layout);
  ASSERT_EQ(layout->count(), 2);
  EXPECT_EQ(layout->itemAt(1)->widget(), buttons);
  buttons->button(QDialogButtonBox::Cancel)->click();
  EXPECT_EQ(dialog.rejected, 1);
}

}  // namespace
