// A control hosted in a worksheet takes the mouse through the window: a slider dragged with the
// mouse defines a variable again, and the equation below shows the new value; a click in another
// region deactivates it.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <string>

#include "desktop/tessary_view.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "lwfc/control_interfaces.h"
#include "tree_print.h"
#include "tree_text.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

constexpr const char* kSliderProgId = "Orvantis.SliderControl";

class HostedControlView : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    doc = std::make_unique<CTessaryDoc>(true, true);
    ASSERT_NE(doc->core()->engine(), nullptr);
    slider = CLWItem::host_control(kSliderProgId);
    ASSERT_NE(slider, nullptr) << "the form controls' module is not registered";
    docDocument& core = *doc->core();
    eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree("(LOOMWORK s (BIND GUIPLACE _))"));
    tree* gui = tree_text::find_text(eq->expression(), "GUIPLACE");
    ASSERT_NE(gui, nullptr);
    gui->ConvertToGUINode();
    auto* item = new CLWEqItem(eq, gui, doc.get(), 1);
    item->create_component(kSliderProgId, slider);
    item->add_ref();
    SetEqItem(gui, item);
    eq->setBox(shpBox(60, 40, 220, 80, 60, 60));
    core.insert_region(eq, 1, true, false);
    twice = RegionObj<eqRegion>::create();
    twice->set_expression(tree_text::parse_tree("(COMPUTE (TIMES 2 s) _)"));
    twice->setBox(shpBox(60, 160, 160, 170, 60, 160));
    core.insert_region(twice, 1, true, false);
    view = shown_view(doc.get());
    view->setFocus();
    core.Recalculate();
  }
  void TearDown() override {
    view.reset();
    doc.reset();
    ViewFixture::TearDown();
  }
  std::string shown_twice() const {
    const tree* top = twice->topNode();
    if (top == nullptr || top->right == nullptr || top->right->NTYPE() != nw::OVALUE) return "(none)";
    const tree* display = top->right->left;
    if (display == nullptr || display->NTYPE() != nw::ODISP) return "(none)";
    return print_tree(display->left);
  }
  std::string slider_position() const {
    void* found = nullptr;
    if (slider->control() == nullptr || FAILED(slider->control()->QueryInterface(ILWProperties::iid, &found)))
      return "<no control>";
    auto* props = static_cast<ILWProperties*>(found);
    std::string value;
    props->GetProperty("Position", &value);
    props->Release();
    return value;
  }
  // The viewport point at x, y of the slider as it is laid out now.
  QPoint on_slider(int x, int y) const {
    auto* item = dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(eq->expression())));
    const shpBox placed = item->getBox();
    const shpPoint doc_point = eq->getBox().UL() + shpPoint(placed.left() + x, placed.top() + y);
    const shpPoint w = view->core_view().doc_to_window(doc_point);
    return {w.x, w.y};
  }
  void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QWidget* target = view->viewport();
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  }
  // Press at x, drag through the middle to x2, let go: in the slider's own pixels.
  void drag(int x, int x2) {
    mouse(QEvent::MouseButtonPress, on_slider(x, 16), Qt::LeftButton);
    mouse(QEvent::MouseMove, on_slider((x + x2) / 2, 16), Qt::LeftButton);
    mouse(QEvent::MouseMove, on_slider(x2, 16), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, on_slider(x2, 16), Qt::NoButton);
  }

  std::unique_ptr<CTessaryDoc> doc;
  std::unique_ptr<CTessaryView> view;
  CLWItem* slider = nullptr;
  eqRegion* eq = nullptr;
  eqRegion* twice = nullptr;
};

TEST_F(HostedControlView, DraggingTheSliderChangesTheAnswerBelow) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown_twice() == "0"; })) << shown_twice();
  // The first press activates the control; the drag that follows moves its thumb.
  mouse(QEvent::MouseButtonPress, on_slider(8, 16), Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, on_slider(8, 16), Qt::NoButton);
  ASSERT_TRUE(slider->control_active());
  // 160 wide with 8-pixel track margins over 0 to 100: x = 80 is 50.
  drag(20, 80);
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown_twice() == "100"; })) << shown_twice() << " at " << slider_position();
  drag(80, 152);
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown_twice() == "200"; })) << shown_twice() << " at " << slider_position();
}

TEST_F(HostedControlView, AClickInAnotherRegionDeactivatesTheControl) {
  mouse(QEvent::MouseButtonPress, on_slider(8, 16), Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, on_slider(8, 16), Qt::NoButton);
  ASSERT_TRUE(slider->control_active());
  // While active the control has the keys: End moves its thumb to the end.
  QTest::keyClick(view.get(), Qt::Key_End);
  ASSERT_EQ(slider_position(), "100");
  const shpPoint w = view->core_view().doc_to_window(twice->getBox().UL() + shpPoint(4, 4));
  mouse(QEvent::MouseButtonPress, QPoint(w.x, w.y), Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, QPoint(w.x, w.y), Qt::NoButton);
  EXPECT_EQ(doc->core()->current_region(), twice);
  EXPECT_FALSE(slider->control_active());
  EXPECT_FALSE(eq->has_keyboard_focus());
  EXPECT_FALSE(eq->has_mouse_capture());
  // Home now goes to the worksheet, not to the control.
  QTest::keyClick(view.get(), Qt::Key_Home);
  EXPECT_EQ(slider_position(), "100");
  // A press on the control activates it again.
  mouse(QEvent::MouseButtonPress, on_slider(8, 16), Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, on_slider(8, 16), Qt::NoButton);
  EXPECT_TRUE(slider->control_active());
}

}  // namespace
