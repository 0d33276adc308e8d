// An active control hosted in a worksheet window names the pointer over it (its own shape over
// its face, the sizing shapes over the handles of its box) and is asked first for the context
// menu: one that answers it with a menu of its own gets no worksheet menu, and a menu asked for
// again while the control handles the request is refused.
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "desktop/tessary_view.h"
#include "lwfc/control_interfaces.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetcore/site_services.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "test_control/scale_control.h"
#include "tree_text.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

// Runs a test's action while the control handles a context-menu request.
class MenuHook final : public ITestMenuHook {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (riid != IUnknown::iid && riid != ITestMenuHook::iid) return E_NOINTERFACE;
    *object = static_cast<ITestMenuHook*>(this);
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override { return --refs_; }  // lives on the test's stack
  HRESULT OnControlMenu() override {
    ++calls;
    if (during) during();
    return S_OK;
  }
  std::function<void()> during;
  int calls = 0;

 private:
  std::atomic<uint32_t> refs_{0};
};

class HostedControlPointer : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    doc = std::make_unique<CTessaryDoc>(true, true);
    control = CLWItem::host_control(PROGID_TestScaleControl);
    ASSERT_NE(control, nullptr) << "the test control is not registered";
    eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree("(LOOMWORK s (BIND GUIPLACE _))"));
    tree* gui = tree_text::find_text(eq->expression(), "GUIPLACE");
    ASSERT_NE(gui, nullptr);
    gui->ConvertToGUINode();
    auto* item = new CLWEqItem(eq, gui, doc.get(), 1);
    item->create_component(PROGID_TestScaleControl, control);
    item->add_ref();
    SetEqItem(gui, item);
    eq->setBox(shpBox(60, 40, 220, 80, 60, 60));
    doc->core()->insert_region(eq, 1, true, false);
    view = shown_view(doc.get());
    view->setFocus();
  }
  void TearDown() override {
    host.site_services()->offer(ITestMenuHook::iid, nullptr);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    view.reset();
    doc.reset();
    ViewFixture::TearDown();
  }
  std::string property(const char* name) const {
    void* found = nullptr;
    if (control->control() == nullptr || FAILED(control->control()->QueryInterface(ILWProperties::iid, &found)))
      return "<no control>";
    auto* props = static_cast<ILWProperties*>(found);
    std::string value;
    props->GetProperty(name, &value);
    props->Release();
    return value;
  }
  void set(const char* name, const char* value) { ASSERT_TRUE(control->set_property(name, value)); }
  // The control's position in the region as it is laid out now.
  shpRect position() const {
    auto* item = dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(eq->expression())));
    return item->getBox();
  }
  // The viewport point at (dx, dy) from the control's top-left corner.
  QPoint at(int dx, int dy) const {
    const shpRect r = position();
    const shpPoint w = view->core_view().doc_to_window(eq->getBox().UL() + shpPoint(r.left() + dx, r.top() + dy));
    return {w.x, w.y};
  }
  void mouse(QEvent::Type type, QPoint p, Qt::MouseButtons held) {
    QWidget* target = view->viewport();
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(p), QPointF(target->mapToGlobal(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  }
  void activate() {
    mouse(QEvent::MouseButtonPress, at(10, 10), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at(10, 10), Qt::NoButton);
    ASSERT_TRUE(control->control_active());
  }
  Qt::CursorShape pointer_after_move(QPoint p) {
    mouse(QEvent::MouseMove, p, Qt::NoButton);
    return view->viewport()->cursor().shape();
  }
  void ask_menu(QPoint p) {
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, view->viewport()->mapToGlobal(p));
    QApplication::sendEvent(view->viewport(), &e);
  }
  // A closed menu stays until the next one opens: only a visible one counts.
  QMenu* shown_menu() const {
    for (QMenu* menu : view->findChildren<QMenu*>())
      if (menu->isVisible()) return menu;
    return nullptr;
  }
  void close_menu() {
    if (QMenu* menu = shown_menu()) {
      menu->close();
      ASSERT_TRUE(QTest::qWaitFor([&] { return shown_menu() == nullptr; }, 2000));
    }
  }

  std::unique_ptr<CTessaryDoc> doc;
  std::unique_ptr<CTessaryView> view;
  CLWItem* control = nullptr;
  eqRegion* eq = nullptr;
};

TEST_F(HostedControlPointer, TheActiveControlNamesThePointerOverItsFaceAndHandles) {
  // Inactive, the control names no pointer: the worksheet's own shows.
  EXPECT_NE(pointer_after_move(at(10, 10)), Qt::CrossCursor);
  activate();
  const shpRect r = position();
  const int w = r.width(), h = r.height();
  struct Case {
    const char* where;
    QPoint point;
    Qt::CursorShape shape;
  };
  const Case cases[] = {
      {"face", at(10, 10), Qt::CrossCursor},
      {"right handle", at(w + 2, h / 2), Qt::SizeHorCursor},
      {"left handle", at(-3, h / 2), Qt::SizeHorCursor},
      {"top handle", at(w / 2, -3), Qt::SizeVerCursor},
      {"bottom right handle", at(w + 2, h + 2), Qt::SizeFDiagCursor},
      {"top right handle", at(w + 2, -3), Qt::SizeBDiagCursor},
      {"frame between handles", at(w / 4, -3), Qt::ArrowCursor},
      {"face again", at(w - 10, h - 10), Qt::CrossCursor},
  };
  for (const Case& c : cases) EXPECT_EQ(pointer_after_move(c.point), c.shape) << c.where;
  // Far from the control the worksheet's pointer is back.
  EXPECT_NE(pointer_after_move(at(w + 200, h + 200)), Qt::CrossCursor);
}

TEST_F(HostedControlPointer, TheSizingPointerStaysThroughADrag) {
  activate();
  const shpRect r = position();
  mouse(QEvent::MouseButtonPress, at(r.width() + 2, r.height() / 2), Qt::LeftButton);
  // Over the face, the drag keeps the handle's pointer until the release.
  EXPECT_EQ(pointer_after_move(at(r.width() / 2, r.height() / 2)), Qt::SizeHorCursor);
  mouse(QEvent::MouseButtonRelease, at(r.width() / 2, r.height() / 2), Qt::NoButton);
  EXPECT_EQ(pointer_after_move(at(4, 4)), Qt::CrossCursor);
}

TEST_F(HostedControlPointer, TheActiveControlIsAskedForTheContextMenuFirst) {
  // An inactive control is not asked: the worksheet's menu shows.
  ask_menu(at(10, 10));
  EXPECT_NE(shown_menu(), nullptr);
  EXPECT_EQ(property("Menus"), "0");
  close_menu();

  activate();
  // A control that does not answer the request: the worksheet's menu shows.
  ask_menu(at(10, 10));
  EXPECT_EQ(property("Menus"), "1");
  EXPECT_NE(shown_menu(), nullptr);
  close_menu();

  // A control that shows a menu of its own: none of the worksheet's.
  set("OwnMenu", "1");
  ask_menu(at(10, 10));
  EXPECT_EQ(property("Menus"), "2");
  EXPECT_EQ(shown_menu(), nullptr);
  // Away from the control the worksheet answers.
  ask_menu(at(300, 300));
  EXPECT_EQ(property("Menus"), "2");
  EXPECT_NE(shown_menu(), nullptr);
  close_menu();
}

TEST_F(HostedControlPointer, AMenuAskedForWhileTheControlHandlesOneIsRefused) {
  activate();
  MenuHook hook;
  hook.during = [&] { ask_menu(at(10, 10)); };
  host.site_services()->offer(ITestMenuHook::iid, &hook);
  // The control does not answer: the request asked for meanwhile shows nothing and does not
  // reach the control again; the outer request then shows the worksheet's menu.
  ask_menu(at(10, 10));
  EXPECT_EQ(hook.calls, 1);
  EXPECT_EQ(property("Menus"), "1");
  ASSERT_NE(shown_menu(), nullptr);
  EXPECT_EQ(view->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), 1);
  close_menu();
  // Once the control is done, requests are taken again.
  host.site_services()->offer(ITestMenuHook::iid, nullptr);
  ask_menu(at(10, 10));
  EXPECT_EQ(property("Menus"), "2");
  EXPECT_NE(shown_menu(), nullptr);
  close_menu();
}

}  // namespace
