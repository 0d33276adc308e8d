// A component working on a buddy document, in the program's window: the context menu asked for
// over it ends with the buddy's verbs and runs the one chosen on the buddy; Edit > Object lists
// the same verbs, and is greyed while no component is selected. An embedded object's menu and
// Edit > Object offer "&Open" where a program opens it, which runs what a double click runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <string>

#include "desktop/command_ui.h"
#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "lwfc/control_interfaces.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/program_services.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/doc_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "test_control/scale_control.h"

namespace e2e {
namespace {

constexpr int kObjectVerb = 57872;

QMenu* bar_menu(QMenuBar& bar, const QString& title) {
  for (QAction* a : bar.actions())
    if (a->menu() != nullptr && a->text() == title) return a->menu();
  return nullptr;
}

class ObjectVerbsInTheWindow : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    start();
    doc = frame().active_document();
    ASSERT_NE(doc, nullptr);
    view = view_of(doc);
    ASSERT_NE(view, nullptr);
    frame().actions().set_update_interval(0);
  }
  docDocument& core() { return *doc->core(); }
  eqRegion* add_buddy_scale() {
    auto* eq = RegionObj<eqRegion>::create();
    eq->setBox(shpBox(40, 40, 300, 200, 40, 40));
    core().insert_region(eq, 1, false, false);
    EXPECT_TRUE(eq->make_component_from_expression(PROGID_TestBuddyScale));
    core().set_current_region(eq);
    return eq;
  }
  static IUnknown* buddy_of(eqRegion* eq) {
    auto* item = dynamic_cast<CLWEqItem*>(eq->component_control_item());
    return item != nullptr && item->component_item() != nullptr ? item->component_item()->buddy() : nullptr;
  }
  static std::string verbs_run(eqRegion* eq) {
    ts::ComPtr<ILWProperties> props;
    IUnknown* buddy = buddy_of(eq);
    if (buddy == nullptr ||
        FAILED(buddy->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(props.ReleaseAndGetAddressOf()))))
      return "<no buddy>";
    std::string value;
    props->GetProperty("Verbs", &value);
    return value;
  }
  // The window point over the component's control, once it is laid out.
  QPoint over_control(eqRegion* eq) {
    view->refresh();
    tree* gui = component_gui_node(eq->topNode());
    if (gui == nullptr || !QTest::qWaitFor([&] { return gui->box.right() > gui->box.left(); })) return {-1, -1};
    const shpPoint centre{(gui->box.left() + gui->box.right()) / 2, (gui->box.top() + gui->box.bottom()) / 2};
    const shpPoint p = view->core_view().doc_to_window(centre + eq->getBox().UL());
    return {p.x, p.y};
  }

  CTessaryDoc* doc = nullptr;
  CTessaryView* view = nullptr;
};

TEST_F(ObjectVerbsInTheWindow, TheContextMenuOverTheComponentRunsTheBuddysVerb) {
  eqRegion* eq = add_buddy_scale();
  ASSERT_NE(buddy_of(eq), nullptr) << "the test control's module is not registered";
  const QPoint at = over_control(eq);
  ASSERT_GE(at.x(), 0);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
  QApplication::sendEvent(view->viewport(), &request);
  QMenu* shown = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (shown = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }));
  QAction* open = action_of(*shown, kObjectVerb + 1);
  ASSERT_NE(open, nullptr) << "no verb entry in the component's menu";
  EXPECT_EQ(open->text(), "&Open");
  EXPECT_TRUE(open->isEnabled());
  open->trigger();
  shown->close();
  EXPECT_EQ(verbs_run(eq), "1;");
}

TEST_F(ObjectVerbsInTheWindow, EditObjectListsTheVerbsOfTheSelectedComponentOnly) {
  QMenu* edit = bar_menu(*frame().menuBar(), QStringLiteral("&Edit"));
  ASSERT_NE(edit, nullptr);
  QAction* object = frame().actions().action(kObjectVerb);
  ASSERT_NE(object, nullptr);
  ASSERT_TRUE(edit->actions().contains(object));
  Q_EMIT edit->aboutToShow();
  EXPECT_FALSE(object->isEnabled()) << "greyed without a component";
  EXPECT_EQ(object->text(), "&Object");

  eqRegion* eq = add_buddy_scale();
  ASSERT_NE(buddy_of(eq), nullptr);
  Q_EMIT edit->aboutToShow();
  EXPECT_TRUE(object->isEnabled());
  EXPECT_EQ(object->text(), "Notebook &Object");
  ASSERT_NE(object->menu(), nullptr);
  QAction* edit_verb = action_of(*object->menu(), kObjectVerb);
  ASSERT_NE(edit_verb, nullptr);
  edit_verb->trigger();
  EXPECT_EQ(verbs_run(eq), "0;");

  // Leaving the component greys the entry again.
  core().go_into_limbo();
  Q_EMIT edit->aboutToShow();
  EXPECT_FALSE(object->isEnabled());
  EXPECT_EQ(object->menu(), nullptr);
}

class EmbeddedObjectVerbsInTheWindow : public ObjectVerbsInTheWindow {
 protected:
  static inline int opened = 0;
  void SetUp() override {
    ObjectVerbsInTheWindow::SetUp();
    opened = 0;
    program_services_of(host())->embedded_objects = {[](COleDocItem&) { ++opened; },
                                                   [](const COleDocItem&) { return true; }};
  }
};

TEST_F(EmbeddedObjectVerbsInTheWindow, TheObjectsMenuAndEditObjectOpenIt) {
  COleDocItem* item = new_ole_doc_item();
  item->setBox(shpBox(40, 40, 140, 100, 40, 40));
  core().insert_region(item, 1, false, false);
  core().set_current_region(item);
  view->refresh();

  QMenu* edit = bar_menu(*frame().menuBar(), QStringLiteral("&Edit"));
  ASSERT_NE(edit, nullptr);
  QAction* object = frame().actions().action(kObjectVerb);
  ASSERT_NE(object, nullptr);
  Q_EMIT edit->aboutToShow();
  EXPECT_TRUE(object->isEnabled());
  EXPECT_EQ(object->text(), "Open &Object");
  object->trigger();
  EXPECT_EQ(opened, 1);

  const shpPoint p = view->core_view().doc_to_window(shpPoint(90, 70));
  const QPoint at(p.x, p.y);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
  QApplication::sendEvent(view->viewport(), &request);
  QMenu* shown = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (shown = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }));
  QAction* open = action_of(*shown, kObjectVerb);
  ASSERT_NE(open, nullptr) << "no verb entry in the object's menu";
  EXPECT_EQ(open->text(), "Open &Object");
  EXPECT_TRUE(open->isEnabled());
  open->trigger();
  shown->close();
  EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace e2e
