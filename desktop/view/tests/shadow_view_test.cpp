#include <QScrollBar>
#include <QTest>

#include "desktop/shadow_view.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

class ShadowViewTest : public ViewFixture {};

TEST_F(ShadowViewTest, RefusesEditsButScrollsAndSelects) {
  auto doc = open_example();
  CTessaryShadowView view(doc.get());
  view.resize(500, 400);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_TRUE(view.read_only());
  EXPECT_FALSE(view.acceptDrops());
  const int regions = region_count(*doc);

  // Typing into free space or a region changes nothing.
  view.core_view().scroll_view_to(doc->core()->getBox().bottom() + 50, 0, 0);
  view.refresh();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  const shpPoint cursor = doc->core()->cursor_delta();
  QTest::keyClick(&view, Qt::Key_Right);
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(doc->core()->cursor_delta().x, cursor.x);
  EXPECT_EQ(doc->core()->cursor_delta().y, cursor.y);
  QTest::keyClicks(&view, "x:3");
  QTest::keyClick(&view, Qt::Key_Return);
  QTest::keyClick(&view, Qt::Key_Backspace);
  QTest::keyClick(&view, Qt::Key_Delete);
  EXPECT_EQ(region_count(*doc), regions);
  EXPECT_FALSE(doc->IsModified());

  // Selecting and scrolling work as in a worksheet window.
  view.core_view().scroll_view_to(0, 0, 0);
  view.refresh();
  docRegion* first = doc->core()->first_region();
  const shpBox b = first->getBox();
  const shpPoint p = view.core_view().doc_to_window({(b.left() + b.right()) / 2, (b.top() + b.bottom()) / 2});
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y));
  EXPECT_EQ(doc->core()->current_region(), first);
  view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_GT(view.core_view().scroll_offset().y, 0);
  view.set_zoom(150);
  EXPECT_EQ(view.zoom(), 150);
}

TEST_F(ShadowViewTest, RefusesTheEditingCommandsOnly) {
  auto doc = open_example();
  CTessaryShadowView view(doc.get());
  // Paste, Cut, Undo, Redo, Enter, insert matrix, optimise equation are refused.
  for (int id : {573, 522, 608, 581, 181, 540, 32889, 514, 521}) EXPECT_FALSE(view.accepts_command(id)) << id;
  // Copy, the scroll and zoom commands are not.
  for (int id : {512, 513, 523, 0, 32890}) EXPECT_TRUE(view.accepts_command(id)) << id;
  CTessaryView plain(doc.get());
  EXPECT_TRUE(plain.accepts_command(573));
}

}  // namespace
