// The row-or-column dialog under the offscreen platform.
#include "desktop/row_column_dialog.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include "desktop/test_app.h"

TEST(RowColumnDialog, TheRowIsChosenAtOpeningAndAClickChoosesTheColumn) {
  desk::test_app();
  RowColumnDialog dialog(true);
  EXPECT_EQ(dialog.windowTitle(), "Insert");
  EXPECT_EQ(dialog.choice(), 1);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // A click on the button's indicator.
  QTest::mouseClick(dialog.column_button(), Qt::LeftButton, {}, QPoint(6, dialog.column_button()->height() / 2));
  EXPECT_EQ(dialog.choice(), 0);
  QTest::mouseClick(dialog.row_button(), Qt::LeftButton, {}, QPoint(6, dialog.row_button()->height() / 2));
  EXPECT_EQ(dialog.choice(), 1);
  EXPECT_EQ(RowColumnDialog(false).windowTitle(), "Delete");
}
