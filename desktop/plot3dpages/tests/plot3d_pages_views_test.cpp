// The bitmap export dialog and the floating-point spin on the offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "desktop/plot3d_bitmap_dialog.h"
#include "desktop/plot3d_float_spin.h"
#include "desktop/test_app.h"

namespace {

TEST(Plot3DBitmapDialog, OkWithoutChangesGives600DpiAnd24Bits) {
  desk::test_app();
  desk::Plot3DBitmapDialog dialog;
  EXPECT_EQ(dialog.resolution_group()->checkedId(), 2);
  EXPECT_EQ(dialog.depth_group()->checkedId(), 2);
  EXPECT_EQ(dialog.resolution_group()->button(2)->text(), "600 dots per inch");
  dialog.accept();
  EXPECT_EQ(dialog.model().choice().dotsPerInch, 600);
  EXPECT_EQ(dialog.model().choice().bitsPerPixel, 24);
}

TEST(Plot3DBitmapDialog, CheckedButtonsBecomeTheChoice) {
  desk::test_app();
  desk::Plot3DBitmapDialog dialog;
  dialog.show();
  QTest::mouseClick(dialog.resolution_group()->button(1), Qt::LeftButton);
  QTest::mouseClick(dialog.depth_group()->button(1), Qt::LeftButton);
  dialog.accept();
  EXPECT_EQ(dialog.model().resolution(), 300);
  EXPECT_EQ(dialog.model().bits_per_pixel(), 16);
}

TEST(Plot3DBitmapDialog, AskAnswersNothingWhenCancelled) {
  desk::test_app();
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<desk::Plot3DBitmapDialog*>(w)) d->reject();
    }
  });
  EXPECT_FALSE(desk::Plot3DBitmapDialog::ask(nullptr).has_value());
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<desk::Plot3DBitmapDialog*>(w)) d->accept();
    }
  });
  const auto choice = desk::Plot3DBitmapDialog::ask(nullptr);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->dotsPerInch, 600);
}

TEST(Plot3DFloatSpin, ArrowKeysStepTheEdit) {
  desk::test_app();
  desk::Plot3DFloatSpin spin;
  spin.show();
  spin.set_text("0.1");
  QTest::keyClick(&spin, Qt::Key_Up);
  EXPECT_EQ(spin.text(), "0.2");
  spin.set_text("10");
  QTest::keyClick(&spin, Qt::Key_Up);
  EXPECT_EQ(spin.text(), "10.0");
  EXPECT_EQ(spin.position(), 100);
  spin.set_text("abc");
  spin.set_position(10);
  spin.stepBy(1);
  EXPECT_EQ(spin.text(), "1.1");
}

}  // namespace
