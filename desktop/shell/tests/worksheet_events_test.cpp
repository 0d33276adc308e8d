#include <gtest/gtest.h>

#include <QTest>

#include "desktop/child_frame.h"
#include "desktop/hyperlink_actions.h"
#include "desktop/popup_windows.h"
#include "desktop/tessary_view.h"
#include "desktop/worksheet_events.h"
#include "shell_fixture.h"
#include "sheetcore/tessary_doc.h"

namespace {

using WorksheetLinks = ShellFixture;

TEST_F(WorksheetLinks, ALinkToAWorksheetOpensItOnceAndAnEBookIsRefused) {
  start();
  desk::WorksheetEvents& events = frame().worksheet_events();
  CTessaryDoc* opened = events.open_location(QString::fromStdString(example()));
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(frame().window_count(), 2);
  // The same worksheet again: its window comes to the front, no second copy.
  EXPECT_EQ(events.open_location(QString::fromStdString(example())), opened);
  EXPECT_EQ(frame().window_count(), 2);
  EXPECT_EQ(frame().active_document(), opened);

  EXPECT_EQ(events.open_location(QStringLiteral("/data/book.HBK")), nullptr);
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_NE(box_texts()[0].find("book.HBK"), std::string::npos);
  EXPECT_EQ(frame().window_count(), 2);
}

TEST_F(WorksheetLinks, AViewsLinkReachesTheFrame) {
  start();
  CTessaryView* view = frame().active_child()->view();
  Q_EMIT view->hyperlinks().openWorksheetRequested(QString::fromStdString(example()));
  EXPECT_EQ(frame().window_count(), 2);
}

TEST_F(WorksheetLinks, PopupsShowOnceAndIgnoreTheirOwnWorksheet) {
  start();
  desk::WorksheetEvents& events = frame().worksheet_events();
  const CTessaryDoc* source = frame().active_document();
  ASSERT_TRUE(events.show_popup(QString::fromStdString(example()), QPoint(50, 50), source));
  CTessaryDoc* popup = events.popups().current_document();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(events.show_popup(QString::fromStdString(loop_sheet()), QPoint(60, 60), popup));
  EXPECT_EQ(events.popups().current_document(), popup);
  // A popup is no worksheet window of the frame.
  EXPECT_EQ(frame().window_count(), 1);

  EXPECT_FALSE(events.show_popup(dir_.filePath(QStringLiteral("missing.tsd")), QPoint(), source));
  EXPECT_EQ(box_texts().size(), 1u);
  EXPECT_FALSE(events.show_popup(QString(), QPoint(), source));
  events.destroy_popup();
  EXPECT_TRUE(QTest::qWaitFor([&] { return events.popups().current_document() == nullptr; }, 2000));
}

}  // namespace
