// Popup result windows over the example worksheet.
#include "desktop/popup_windows.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

#include "desktop/shadow_view.h"
#include "desktop/test_app.h"
#include "sheetcore/tessary_doc.h"

namespace {

class PopupWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    QFile file(TS_EXAMPLE_WORKSHEET);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << TS_EXAMPLE_WORKSHEET;
    bytes = file.readAll();
  }
  const QString path = QStringLiteral(TS_EXAMPLE_WORKSHEET);
  QByteArray bytes;
  CPopupWindows popups;
};

TEST_F(PopupWindowsTest, PlainPopupIsAToolWindowSizedToItsWorksheet) {
  QWidget main;
  popups.set_main_window(&main);
  std::vector<CTessaryDoc*> shown;
  QObject::connect(&popups, &CPopupWindows::popupShown, [&](CTessaryDoc* doc) { shown.push_back(doc); });
  CPopupFrame* frame = popups.show(path, QPoint(100, 120), false);
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->is_shadow());
  EXPECT_TRUE(popups.is_popup_frame(frame));
  EXPECT_FALSE(popups.is_popup_frame(&main));
  EXPECT_EQ(frame->windowTitle(), CPopupWindows::popup_title());
  EXPECT_EQ(frame->parentWidget(), &main) << "owned by the main window when no frame is active";
  const Qt::WindowFlags flags = frame->windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->geometry().topLeft(), QPoint(100, 120));
  EXPECT_EQ(frame->size(), frame->size_for_contents());
  EXPECT_GT(frame->width(), 50);
  ASSERT_NE(popups.current_document(), nullptr);
  EXPECT_FALSE(popups.current_document()->IsEmpty());
  EXPECT_FALSE(popups.current_document()->IsModified());
  EXPECT_TRUE(frame->view()->read_only());
  EXPECT_EQ(shown, std::vector<CTessaryDoc*>{popups.current_document()});
}

TEST_F(PopupWindowsTest, OtherKindReplacesAtTheSamePlaceSameKindReuses) {
  ASSERT_NE(popups.show(path, QPoint(40, 50), false), nullptr);
  QPointer<CPopupFrame> plain = popups.current_frame();
  CPopupFrame* shadow = popups.show_data(bytes, QPoint(300, 300), true);
  ASSERT_NE(shadow, nullptr);
  EXPECT_TRUE(plain.isNull()) << "the plain popup was replaced";
  EXPECT_TRUE(shadow->is_shadow());
  EXPECT_EQ(shadow->windowTitle(), CPopupWindows::shadow_title());
  EXPECT_EQ(shadow->geometry().topLeft(), QPoint(40, 50));
  CPopupFrame* again = popups.show_data(bytes, QPoint(500, 500), true);
  EXPECT_EQ(again, shadow) << "same kind: same window";
  EXPECT_EQ(again->geometry().topLeft(), QPoint(40, 50));
  EXPECT_FALSE(popups.current_document()->IsEmpty());
}

TEST_F(PopupWindowsTest, ClosingThePopupForgetsItAndAsksNothing) {
  CPopupFrame* frame = popups.show(path, QPoint(10, 10), false);
  ASSERT_NE(frame, nullptr);
  popups.current_document()->SetModifiedFlag(true);
  EXPECT_TRUE(popups.current_document()->CanCloseFrame()) << "a popup closes without the save question";
  frame->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return popups.current_frame() == nullptr; }, 2000));
  EXPECT_EQ(popups.current_document(), nullptr);
  CPopupFrame* fresh = popups.show(path, QPoint(200, 210), false);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->geometry().topLeft(), QPoint(200, 210));
  popups.destroy_popup();
  EXPECT_EQ(popups.current_frame(), nullptr);
}

TEST_F(PopupWindowsTest, UnreadableWorksheetShowsNoPopup) {
  EXPECT_EQ(popups.show_data(QByteArray("not a worksheet at all"), QPoint(0, 0), true), nullptr);
  EXPECT_EQ(popups.current_frame(), nullptr);
  ASSERT_NE(popups.show(path, QPoint(5, 5), false), nullptr);
  EXPECT_EQ(popups.show("/nonexistent/sheet.tsd", QPoint(0, 0), false), nullptr);
  EXPECT_EQ(popups.current_frame(), nullptr);
}

}  // namespace
