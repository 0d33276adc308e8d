// Plain mouse work in a worksheet of the program's window: clicks and drags in free space, which
// end a selection rectangle whose drawing context the window may replace on the way.
#include <gtest/gtest.h>

#include <QTest>

#include "desktop/child_frame.h"
#include "desktop/tessary_view.h"
#include "shell_fixture.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"

namespace {

class ViewMouse : public ShellFixture {
 protected:
  CTessaryView* view() {
    const std::vector<CChildFrame*> frames = frame().frames_of(frame().active_document());
    return frames.empty() ? nullptr : frames.front()->view();
  }
};

TEST_F(ViewMouse, ClicksAndDragsInFreeSpaceLeaveTheWorksheetUsable) {
  start();
  CTessaryView* v = view();
  ASSERT_NE(v, nullptr);
  QWidget* port = v->viewport();
  const QPoint points[] = {{40, 60}, {200, 120}, {5, 5}, {port->width() - 3, port->height() - 3}};
  for (const QPoint& p : points) QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, p);
  // A selection rectangle dragged over free space and released; then the window resized while
  // nothing is pressed, and one more rectangle.
  QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, {30, 30});
  QTest::mouseMove(port, {150, 140});
  QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, {150, 140});
  frame().resize(frame().width() - 40, frame().height() - 30);
  QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, {20, 20});
  QTest::mouseMove(port, {90, 80});
  QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, {90, 80});
  // Typing still makes a region where the last click put the cursor.
  QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, {60, 200});
  QTest::keyClicks(v, "a:3");
  docDocument& doc = *frame().active_document()->core();
  EXPECT_NE(doc.current_region(), nullptr);
}

}  // namespace
