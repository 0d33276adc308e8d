// The developer's entries of the free-space menu, reached as a user reaches them once the
// Debugger command has run: the walk through every region and the editing-tree cases; the
// equation debug view from its key and from an equation's menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "app/busy_section.h"
#include "desktop/equation_debug_view.h"
#include "desktop/main_frame.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace e2e {
namespace {

// An expression in prefix form: K(left,right), names as their text.
std::string shape(const tree* t) {
  if (t == nullptr) return "_";
  switch (t->NTYPE()) {
    case nw::NAME: return t->text_or_empty();
    case nw::PLUS: return "+(" + shape(t->left) + "," + shape(t->right) + ")";
    case nw::TIMES: return "*(" + shape(t->left) + "," + shape(t->right) + ")";
    case nw::FACTORIAL: return "!(" + shape(t->left) + ")";
    case nw::UMINUS: return "-(" + shape(t->right) + ")";
    default: return "?";
  }
}

class DeveloperEntries : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    start();
    doc = frame().active_document();
    ASSERT_NE(doc, nullptr);
    view = view_of(doc);
    ASSERT_TRUE(frame().run_command("IDM_DEBUGGER"));
  }
  void TearDown() override {
    CTessaryApp::instance().set_debugger(false);
    ProgramTest::TearDown();
  }

  // Equations typed at three places, top to bottom; their tags.
  std::vector<unsigned long> type_equations() {
    std::vector<unsigned long> tags;
    for (const int y : {60, 120, 180}) {
      QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(120, y));
      QTest::keyClicks(view, QStringLiteral("q:2"));
      docRegion* r = doc->core()->current_region();
      if (r == nullptr) return {};
      tags.push_back(r->get_region_tag());
    }
    return tags;
  }

  // The free-space menu as a right click far below the regions opens it.
  QMenu* free_space_menu() {
    view->core_view().scroll_view_to(doc->core()->getBox().bottom() + 600, 0, 0);
    view->refresh();
    const QPoint at(40, 40);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (doc->core()->current_region() != nullptr) return nullptr;
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &request);
    QMenu* shown = nullptr;
    if (!QTest::qWaitFor([&] { return (shown = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }))
      return nullptr;
    return shown;
  }

  CTessaryDoc* doc = nullptr;
  CTessaryView* view = nullptr;
};

// Each region in turn becomes current and is scrolled into sight; then the cursor is in free
// space. Asked to stop, the walk ends at the region it stands on.
TEST_F(DeveloperEntries, TheRegionWalkVisitsEachRegionInTurnUntilStopped) {
  const std::vector<unsigned long> tags = type_equations();
  ASSERT_EQ(tags.size(), 3u);
  const struct {
    size_t stop_after;  // interrupt once this many regions were visited; 0 never
    size_t visited;
  } rows[] = {{0, 3}, {2, 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stop_after);
    QMenu* menu = free_space_menu();
    ASSERT_NE(menu, nullptr);
    QAction* walk = action_of(*menu, 127);
    ASSERT_NE(walk, nullptr) << "no Walk Regions entry with the Debugger on";
    menu->close();
    std::vector<unsigned long> visited;
    bool all_in_sight = true;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      docRegion* r = doc->core()->current_region();
      if (r == nullptr || (!visited.empty() && visited.back() == r->get_region_tag())) return;
      visited.push_back(r->get_region_tag());
      const shpPoint off = view->core_view().visibility_offset(r->getBox());
      all_in_sight = all_in_sight && off.x == 0 && off.y == 0;
      if (visited.size() == row.stop_after) request_interrupt();
    });
    watch.start();
    walk->trigger();
    watch.stop();
    EXPECT_EQ(visited, std::vector<unsigned long>(tags.begin(), tags.begin() + static_cast<long>(row.visited)));
    EXPECT_TRUE(all_in_sight) << "a region was current out of sight";
    EXPECT_EQ(doc->core()->current_region(), nullptr) << "the walk ends in free space";
    EXPECT_EQ(busy_counter(), 0);
  }
}

// b + c! first, then one equation a case, 100 units apart, each case logged to the file the user
// named; stopped as a calculation is stopped.
TEST_F(DeveloperEntries, TheEditingTreeCasesBecomeEquationsAndAreLogged) {
  const QString log = dir_.filePath(QStringLiteral("cases.txt"));
  chooser_->export_answers.push_back(log);
  QMenu* menu = free_space_menu();
  ASSERT_NE(menu, nullptr);
  QAction* cases = action_of(*menu, 644);
  ASSERT_NE(cases, nullptr) << "no editing-tree entry with the Debugger on";
  menu->close();
  const auto count = [&] {
    int n = 0;
    for (docRegion* r = doc->core()->first_region(); r != nullptr; r = docDocument::next_region(r)) ++n;
    return n;
  };
  QTimer stopper;
  stopper.setInterval(0);
  QObject::connect(&stopper, &QTimer::timeout, [&] {
    if (count() >= 4) request_interrupt();
  });
  stopper.start();
  cases->trigger();
  stopper.stop();
  EXPECT_EQ(busy_counter(), 0);

  std::vector<std::string> shapes;
  std::vector<shpPoint> places;
  for (docRegion* r = doc->core()->first_region(); r != nullptr; r = docDocument::next_region(r)) {
    eqRegion* eq = r->castToEq();
    ASSERT_NE(eq, nullptr);
    shapes.push_back(shape(eq->get_eqn()->right));
    places.push_back(r->getBox().alignPt());
  }
  ASSERT_GE(shapes.size(), 4u);
  EXPECT_LT(shapes.size(), 50u) << "the run did not stop when asked";
  EXPECT_EQ(shapes[0], "+(b,!(c))");
  EXPECT_EQ(shapes[1], "+(+(+(a,b),c),d)");
  EXPECT_EQ(shapes[2], "*(+(+(a,b),c),d)");
  // Each case 100 units below the one before (up to the grid the regions snap to).
  for (size_t i = 1; i < 3; ++i) EXPECT_NEAR(places[i].y - places[i - 1].y, 100, doc->core()->grid().y);

  QFile file(log);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readLine().startsWith("var[v_index]: avar[v_index]: b"));

  // Cancelled: nothing is added.
  const int before = count();
  menu = free_space_menu();
  ASSERT_NE(menu, nullptr);
  cases = action_of(*menu, 644);
  ASSERT_NE(cases, nullptr);
  menu->close();
  cases->trigger();
  EXPECT_EQ(count(), before);
}

// Ctrl+Shift+F12 in an equation opens its debug view, which follows the keys typed after it; the
// equation's menu offers it too once the Debugger is on.
TEST_F(DeveloperEntries, TheEquationDebugViewOpensFromItsKeyAndTheEquationsMenu) {
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 60));
  QTest::keyClicks(view, QStringLiteral("q:2"));
  ASSERT_NE(doc->core()->current_region(), nullptr);
  // The key is the command's, enabled by the idle update once an equation is current.
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame().actions().action(32862)->isEnabled(); }));
  QTest::keyClick(view, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
  desk::EquationDebugView* shown = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    const auto views = frame().findChildren<desk::EquationDebugView*>();
    shown = views.size() == 1 && views.front()->isVisible() ? views.front() : nullptr;
    return shown != nullptr;
  })) << "no debug view after the key";
  EXPECT_TRUE(shown->text->toPlainText().contains(QStringLiteral("\"q\""))) << shown->text->toPlainText().toStdString();
  QTest::keyClicks(view, QStringLiteral("+7"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown->text->toPlainText().contains(QStringLiteral("7")); }))
      << "the view does not follow the keys";
  shown->close();

  docRegion* equation = doc->core()->current_region();
  ASSERT_NE(equation, nullptr);
  const shpBox box = equation->getBox();
  const shpPoint at = view->core_view().doc_to_window({box.left() + 2, box.alignPtY()});
  std::unique_ptr<QMenu> menu = view->make_context_menu(QPoint(at.x, at.y));
  ASSERT_NE(menu, nullptr);
  QAction* entry = action_of(*menu, 32862);
  ASSERT_NE(entry, nullptr) << "no Equation Debug View entry with the Debugger on";
  entry->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !frame().findChildren<desk::EquationDebugView*>().isEmpty(); }));
}

}  // namespace
}  // namespace e2e
