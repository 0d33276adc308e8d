// The window's context menu over an equation: the node's entries come first, the region's own
// entries are not doubled by the window's, and choosing an entry changes the equation; the
// entry an equation leaves to the window (Trace Error, a graph's Format Graph...) runs the
// window's command.
#include <QAction>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <vector>

#include "desktop/tessary_view.h"
#include "fake_target.h"
#include "testsupport/test_collector.h"
#include "values/views.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/typed_keys.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

class EquationMenu : public ViewFixture {
 protected:
  void TearDown() override {
    doc.reset();
    ViewFixture::TearDown();
  }
  // A window on the example whose commands go to `target`, shown.
  std::unique_ptr<CTessaryView> shown_for(desk::testing::FakeTarget& target) {
    auto view = std::make_unique<CTessaryView>(doc.get());
    view->set_command_target(&target);
    view->resize(600, 400);
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    return view;
  }
  // A new equation below the example's regions, the current region.
  eqRegion* current_equation_below(int height) {
    docDocument* core = doc->core();
    const int top = core->getBox().bottom() + 40;
    auto* eq = RegionObj<eqRegion>::create();
    eq->setBox(shpBox(40, top, 40 + height, top + height, 40, top + height / 2));
    core->insert_region(eq, 1, false, false);
    core->set_current_region(eq);
    return eq;
  }
  std::unique_ptr<CTessaryDoc> doc = open_example();
};

TEST_F(EquationMenu, OffersTheNodesEntriesAndRunsThem) {
  CTessaryView view(doc.get());
  view.resize(600, 400);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  docDocument* core = doc->core();
  const shpBox last = core->getBox();
  auto* eq = RegionObj<eqRegion>::create();
  eq->setBox(shpBox(40, last.bottom() + 40, 40, last.bottom() + 40, 40, last.bottom() + 40));
  core->insert_region(eq, 1, false, false);
  core->set_current_region(eq);
  ASSERT_TRUE(type_keys(*eq, "x:1"));
  view.core_view().scroll_view_to(eq->getBox().top() - 20, 0, 0);
  view.refresh();
  tree* define = eq->get_eqn()->top_math_node();
  ASSERT_EQ(define->kind(), nk::DEFINE);
  ASSERT_TRUE(QTest::qWaitFor([&] { return define->box.right() > define->box.left(); })) << "never laid out";
  const shpPoint node_centre{(define->box.left() + define->box.right()) / 2,
                             (define->box.top() + define->box.bottom()) / 2};
  const shpPoint w = view.core_view().doc_to_window(node_centre + eq->getBox().UL());
  std::unique_ptr<QMenu> menu = view.make_context_menu(QPoint(w.x, w.y));
  ASSERT_NE(menu, nullptr);
  std::vector<int> ids;
  for (QAction* a : menu->actions()) ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
  ASSERT_GE(ids.size(), 3u);
  EXPECT_EQ((std::vector<int>{ids[0], ids[1], ids[2]}), (std::vector<int>{32966, 32967, 32968}));
  EXPECT_TRUE(menu->actions()[0]->isChecked());
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 532), 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 525), 1) << "the window's own commands stay";

  menu->actions()[2]->trigger();
  EXPECT_EQ((define->attributes & nattr::ALT_DISPLAY) >> 19, 2u);
  EXPECT_TRUE(core->is_changed());
}

TEST_F(EquationMenu, TraceErrorOnAnErrorRunsTheWindowsCommand) {
  desk::testing::FakeTarget target;
  std::unique_ptr<CTessaryView> shown = shown_for(target);
  CTessaryView& view = *shown;
  eqRegion* eq = current_equation_below(0);
  ASSERT_TRUE(type_keys(*eq, "x:1"));
  tree* define = eq->get_eqn()->top_math_node();
  eq->HandleError(reinterpret_cast<sAnyval*>(aError::mk(ts::testing::test_collector(), "undefined",
                                                        eq->node_handles().handle_for(define), 0, nullptr, nullptr)));
  ASSERT_TRUE(eq->erron());
  view.core_view().scroll_view_to(eq->getBox().top() - 20, 0, 0);
  view.refresh();
  ASSERT_TRUE(QTest::qWaitFor([&] { return define->box.right() > define->box.left(); })) << "never laid out";
  const shpPoint node_centre{(define->box.left() + define->box.right()) / 2,
                             (define->box.top() + define->box.bottom()) / 2};
  const shpPoint w = view.core_view().doc_to_window(node_centre + eq->getBox().UL());
  std::unique_ptr<QMenu> menu = view.make_context_menu(QPoint(w.x, w.y));
  ASSERT_NE(menu, nullptr);
  QAction* trace = nullptr;
  for (QAction* a : menu->actions())
    if (!a->isSeparator() && a->data().toInt() == 32959) trace = a;
  ASSERT_NE(trace, nullptr);
  trace->trigger();
  EXPECT_EQ(target.calls, std::vector<std::string>{"error trace"});
}

TEST_F(EquationMenu, FormatGraphOnAGraphOpensItsFormatSheet) {
  desk::testing::FakeTarget target;
  std::unique_ptr<CTessaryView> shown = shown_for(target);
  CTessaryView& view = *shown;
  tree* plot = buynode(nw::PLOT);
  plot->hangLeft(buynullo());
  plot->hangRight(buynullo());
  eqRegion* eq = current_equation_below(20);
  eq->set_expression(plot);
  view.core_view().scroll_view_to(eq->getBox().top() - 20, 0, 0);
  view.refresh();
  ASSERT_TRUE(QTest::qWaitFor([&] { return plot->box.right() - plot->box.left() > 100; })) << "never laid out";
  const shpPoint inside{(plot->box.left() + plot->box.right()) / 2, (plot->box.top() + plot->box.bottom()) / 2};
  const shpPoint w = view.core_view().doc_to_window(inside + eq->getBox().UL());
  std::unique_ptr<QMenu> menu = view.make_context_menu(QPoint(w.x, w.y));
  ASSERT_NE(menu, nullptr);
  QAction* format = nullptr;
  for (QAction* a : menu->actions())
    if (!a->isSeparator() && a->text().remove('&') == "Format Graph...") format = a;
  ASSERT_NE(format, nullptr);
  EXPECT_TRUE(format->isEnabled());
  format->trigger();
  EXPECT_EQ(target.calls, std::vector<std::string>{"format graph x-y"});
}

}  // namespace
