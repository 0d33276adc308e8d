#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <algorithm>

#include "desktop/shadow_view.h"
#include "desktop/view_context_menu.h"
#include "sheetcore/region_kinds.h"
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

QAction* action_for(QMenu& menu, int id) {
  for (QAction* a : menu.actions())
    if (!a->isSeparator() && a->menu() == nullptr && a->data().toInt() == id) return a;
  return nullptr;
}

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
// Clear Custom Display Bits when the preference asks for it, the developer's entries once the
// Debugger is switched on.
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
    for (const int developer : {32854, 127, 644}) EXPECT_EQ(has(ids, developer), row.insertions && row.debugger) << developer;
  }
  doc->core()->put_protected(0);
  CTessaryApp::instance().set_clear_display_bits_entry(false);
  CTessaryApp::instance().set_debugger(false);
}

// The area menus: in free space inside an unlocked area Lock and Collapse, in an e-book only
// Collapse; a marker's and a bar's own entries collapse and expand the area through the window's
// commands.
TEST_F(ContextMenuTest, AreaMenusCollapseAndExpandTheArea) {
  CTessaryView view(doc.get());
  view.resize(600, 400);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  docDocument& core = *doc->core();
  const QPoint free = free_spot(view, *doc);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, free);
  std::unique_ptr<QMenu> menu = view.make_context_menu(free);
  ASSERT_NE(menu, nullptr);
  QAction* insert_area = action_for(*menu, 592);
  ASSERT_NE(insert_area, nullptr);
  insert_area->trigger();
  const LockBox* area = core.locked_areas().find_at_y(core.cursor_delta().y);
  ASSERT_NE(area, nullptr);
  ASSERT_NE(area->start, nullptr);
  ASSERT_NE(area->end, nullptr);
  Lock* start = area->start;
  const auto window_of = [&](shpPoint p) {
    const shpPoint w = view.core_view().doc_to_window(p);
    return QPoint(w.x, w.y);
  };
  const QPoint inside = window_of({start->getBox().left() + 40, (start->getBox().bottom() + area->end->getBox().top()) / 2});
  const auto bar = [&]() -> docRegion* {
    for (docRegion* r = core.first_region(); r != nullptr; r = docDocument::next_region(r))
      if (r->castToCollapseBar() != nullptr) return r;
    return nullptr;
  };
  const auto centre = [&](docRegion* r) {
    const shpBox b = r->getBox();
    return window_of({b.left() + 40, (b.top() + b.bottom()) / 2});
  };

  const struct {
    int mode;  // 0 worksheet, 1 e-book
    bool lock;
  } places[] = {{0, true}, {1, false}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.mode);
    core.set_win_type(place.mode);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, inside);
    ASSERT_EQ(core.current_region(), nullptr);
    ASSERT_TRUE(core.CursorInUnlockedArea());
    menu = view.make_context_menu(inside);
    ASSERT_NE(menu, nullptr);
    const std::vector<int> ids = ids_of(*menu);
    EXPECT_EQ(has(ids, 565), place.lock);
    EXPECT_TRUE(has(ids, 625));
  }
  core.set_win_type(0);

  // Collapse from free space, expand from the bar's own menu, collapse from the marker's.
  menu = view.make_context_menu(inside);
  ASSERT_NE(menu, nullptr);
  action_for(*menu, 625)->trigger();
  docRegion* folded = bar();
  ASSERT_NE(folded, nullptr) << "Collapse Area left the area open";

  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre(folded));
  ASSERT_EQ(core.current_region(), folded);
  menu = view.make_context_menu(centre(folded));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(action_for(*menu, 625), nullptr);
  QAction* expand = action_for(*menu, 635);
  ASSERT_NE(expand, nullptr);
  expand->trigger();
  EXPECT_EQ(bar(), nullptr) << "Expand Area left the area collapsed";

  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre(start));
  ASSERT_EQ(core.current_region(), start);
  menu = view.make_context_menu(centre(start));
  ASSERT_NE(menu, nullptr);
  QAction* collapse = action_for(*menu, 625);
  ASSERT_NE(collapse, nullptr) << "no Collapse Area on the marker";
  collapse->trigger();
  EXPECT_NE(bar(), nullptr) << "the marker's Collapse Area did nothing";
}

// Where regions overlap, their menu offers the layers and separating them; separated, it no
// longer does.
TEST_F(ContextMenuTest, OverlappingRegionsOfferLayersAndSeparation) {
  CTessaryView view(doc.get());
  view.resize(600, 400);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  docDocument& core = *doc->core();
  docRegion* first = core.first_region();
  ASSERT_NE(first, nullptr);
  docRegion* second = docDocument::next_region(first);
  ASSERT_NE(second, nullptr);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre_of(view, first));
  std::unique_ptr<QMenu> menu = view.make_context_menu(centre_of(view, first));
  ASSERT_NE(menu, nullptr);
  for (const int id : {334, 335, 590}) EXPECT_FALSE(has(ids_of(*menu), id)) << id;

  // The second region moved onto the first.
  second->translate(first->getBox().UL() - second->getBox().UL() + shpPoint{4, 4});
  view.refresh();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre_of(view, first) - QPoint(2, 2));
  ASSERT_NE(core.current_region(), nullptr);
  menu = view.make_context_menu(centre_of(view, first));
  ASSERT_NE(menu, nullptr);
  for (const int id : {334, 335, 590}) EXPECT_TRUE(has(ids_of(*menu), id)) << id;
  action_for(*menu, 590)->trigger();
  std::vector<docRegion*> found;
  core.locate(first->getBox(), &found);
  EXPECT_EQ(found.size(), 1u) << "Separate Regions left them overlapping";
}

}  // namespace
