#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <algorithm>

#include "desktop/shadow_view.h"
#include "desktop/view_context_menu.h"
#include "sheetcore/tessary_app.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

std::vector<int> ids_of(const QMenu& menu) {
  std::vector<int> ids;
  for (QAction* a : menu.actions()) ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
  return ids;
}

bool has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

class ContextMenuTest : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    doc = open_example();
  }
  void TearDown() override {
    doc.reset();
    ViewFixture::TearDown();
  }
  static QPoint centre_of(CTessaryView& view, docRegion* r) {
    const shpBox b = r->getBox();
    const shpPoint p = view.core_view().doc_to_window({(b.left() + b.right()) / 2, (b.top() + b.bottom()) / 2});
    return {p.x, p.y};
  }
  static QPoint free_spot(CTessaryView& view, CTessaryDoc& doc) {
    view.core_view().scroll_view_to(doc.core()->getBox().bottom() + 50, 0, 0);
    view.refresh();
    return {30, 30};
  }
  std::unique_ptr<CTessaryDoc> doc;
};

TEST_F(ContextMenuTest, OffersTheCommandsOfThePlace) {
  CTessaryView view(doc.get());
  view.resize(600, 400);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

  docRegion* first = doc->core()->first_region();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre_of(view, first));
  ASSERT_EQ(desk::context_menu_place(*doc->core()), desk::MenuPlace::region);
  std::unique_ptr<QMenu> menu = view.make_context_menu(centre_of(view, first));
  ASSERT_NE(menu, nullptr);
  std::vector<int> ids = ids_of(*menu);
  EXPECT_TRUE(has(ids, 525));   // Delete
  EXPECT_FALSE(has(ids, 587));  // no Select All on a region
  // No separator at either end or twice in a row.
  EXPECT_NE(ids.front(), 0);
  EXPECT_NE(ids.back(), 0);
  for (size_t i = 1; i < ids.size(); ++i) EXPECT_FALSE(ids[i] == 0 && ids[i - 1] == 0);

  const QPoint free = free_spot(view, *doc);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, free);
  ASSERT_EQ(desk::context_menu_place(*doc->core()), desk::MenuPlace::free_space);
  menu = view.make_context_menu(free);
  ASSERT_NE(menu, nullptr);
  ids = ids_of(*menu);
  EXPECT_TRUE(has(ids, 587));
  EXPECT_TRUE(has(ids, 46));
  EXPECT_FALSE(has(ids, 525));

  // Choosing an item runs its command in the view's context.
  ASSERT_EQ(doc->core()->first_marked(), nullptr);
  for (QAction* a : menu->actions())
    if (a->data().toInt() == 587) a->trigger();
  EXPECT_NE(doc->core()->first_marked(), nullptr);
  EXPECT_EQ(desk::context_menu_place(*doc->core()), desk::MenuPlace::several_regions);
  menu = view.make_context_menu(free);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(has(ids_of(*menu), 140));  // align the marked regions
}

TEST_F(ContextMenuTest, TheRequestShowsTheMenuUnlessCalculating) {
  CTessaryView view(doc.get());
  view.resize(600, 400);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const QPoint free = free_spot(view, *doc);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, free);

  begin_busy();
  QContextMenuEvent during(QContextMenuEvent::Keyboard, QPoint(5, 5), view.viewport()->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(view.viewport(), &during);
  end_busy();
  EXPECT_EQ(view.findChild<QMenu*>(), nullptr);

  // From the keyboard the menu opens at the document cursor.
  QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), view.viewport()->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(view.viewport(), &request);
  auto* menu = view.findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  const shpPoint cursor = view.core_view().doc_to_window(doc->core()->cursor_delta());
  const QPoint expected = view.viewport()->mapToGlobal(QPoint(cursor.x, cursor.y));
  EXPECT_LE((menu->pos() - expected).manhattanLength(), 2);
  // Closed, the menu stays until the next one opens (a command it ran may still be running).
  menu->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 2000));
}

TEST_F(ContextMenuTest, TheReadOnlyViewLeavesOutItsRefusedCommands) {
  CTessaryShadowView view(doc.get());
  view.resize(600, 400);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  docRegion* first = doc->core()->first_region();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre_of(view, first));
  std::unique_ptr<QMenu> menu = view.make_context_menu(centre_of(view, first));
  ASSERT_NE(menu, nullptr);
  std::vector<int> ids = ids_of(*menu);
  EXPECT_FALSE(has(ids, 525));
  EXPECT_FALSE(has(ids, 32889));
  EXPECT_TRUE(has(ids, 507));  // Calculate stays

  const QPoint free = free_spot(view, *doc);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, free);
  menu = view.make_context_menu(free);
  ASSERT_NE(menu, nullptr);
  ids = ids_of(*menu);
  EXPECT_FALSE(has(ids, 46));
  EXPECT_FALSE(has(ids, 45));
  EXPECT_TRUE(has(ids, 587));
}

TEST(ContextMenuBuild, SkipsUnknownAndRefusedCommandsAndStraySeparators) {
  desk::test_app();
  const int ids[] = {0, 99999, 0, 587, 0, 0, 46, 0};
  desk::CommandContext none;
  std::unique_ptr<QMenu> menu = desk::build_context_menu(ids, none, [](int) { return true; }, nullptr);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(ids_of(*menu), (std::vector<int>{587, 0, 46}));
  // Nothing accepted: no menu.
  EXPECT_EQ(desk::build_context_menu(ids, none, [](int) { return false; }, nullptr), nullptr);
}

// The free-space menu follows the worksheet: its insertions only while it is open to editing,
// Clear Custom Display Bits when the preference asks for it, the Debugger once switched on.
TEST_F(ContextMenuTest, TheFreeSpaceMenuFollowsProtectionAndThePreferences) {
  CTessaryView view(doc.get());
  view.resize(600, 400);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const QPoint free = free_spot(view, *doc);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, free);
  ASSERT_EQ(desk::context_menu_place(*doc->core()), desk::MenuPlace::free_space);
  const struct {
    int level;
    bool clear_bits;
    bool debugger;
    bool insertions;  // Insert Area and the Include
  } rows[] = {
      {0, false, false, true},
      {1, true, true, true},
      {2, true, true, false},
      {3, false, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.level);
    doc->core()->put_protected(row.level);
    CTessaryApp::instance().set_clear_display_bits_entry(row.clear_bits);
    CTessaryApp::instance().set_debugger(row.debugger);
    std::unique_ptr<QMenu> menu = view.make_context_menu(free);
    ASSERT_NE(menu, nullptr);
    const std::vector<int> ids = ids_of(*menu);
    EXPECT_TRUE(has(ids, 587)) << "Select All is always there";
    EXPECT_EQ(has(ids, 592), row.insertions);
    EXPECT_EQ(has(ids, 552), row.insertions);
    EXPECT_EQ(has(ids, 32962), row.insertions && row.clear_bits);
    EXPECT_EQ(has(ids, 32854), row.insertions && row.debugger);
  }
  doc->core()->put_protected(0);
  CTessaryApp::instance().set_clear_display_bits_entry(false);
  CTessaryApp::instance().set_debugger(false);
}

}  // namespace
