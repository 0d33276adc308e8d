// Window messages reach an active hosted control at points relative to the control: a press,
// moves and a release sent to the document at document points drag a slider hosted in an
// equation that does not stand at the document's origin.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "draw/graphics_context.h"
#include "formcontrols/form_ids.h"
#include "lwfc/control_interfaces.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_item.h"
#include "tree_text.h"

namespace {

long packed_window_point(shpPoint p) {
  return static_cast<long>((static_cast<uint32_t>(p.x) & 0xFFFFu) | ((static_cast<uint32_t>(p.y) & 0xFFFFu) << 16));
}

std::string slider_position(const CLWItem* item) {
  void* found = nullptr;
  if (item == nullptr || item->control() == nullptr || FAILED(item->control()->QueryInterface(ILWProperties::iid, &found)))
    return "<no control>";
  auto* props = static_cast<ILWProperties*>(found);
  std::string value;
  if (FAILED(props->GetProperty("Position", &value))) value = "<unknown>";
  props->Release();
  return value;
}

class HostedControlMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    image.reset(winGraphicsContext::create_image_gc(600, 400));
    ASSERT_TRUE(image);
    slider = CLWItem::host_control(forms::PROGID_Slider);
    ASSERT_NE(slider, nullptr) << "the form controls' module is not registered";
    eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree("(LOOMWORK s (BIND GUIPLACE _))"));
    tree* gui = component_gui_node(eq->expression());
    ASSERT_NE(gui, nullptr);
    gui->ConvertToGUINode();
    item = new CLWEqItem(eq, gui, &framework, 1);
    item->create_component(forms::PROGID_Slider, slider);
    item->add_ref();
    SetEqItem(gui, item);
    // Far from the document's origin, so that document and region points differ.
    eq->setBox(shpBox(130, 210, 140, 220, 130, 220));
    doc->insert_region(eq, 1, false, false);
    eq->pack(image.get());
  }
  // The document point at x, y of the control.
  shpPoint at_control(int x, int y) const {
    const tree* gui = component_gui_node(eq->expression());
    return eq->getBox().UL() + shpPoint(gui->box.left() + x, gui->box.top() + y);
  }
  bool send(unsigned message, unsigned wparam, shpPoint doc_point) {
    return doc->OnWndlssMsg(message, wparam, packed_window_point(doc_point));
  }

  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
  std::unique_ptr<winGraphicsContext> image;
  CLWItem* slider = nullptr;
  eqRegion* eq = nullptr;
  CLWEqItem* item = nullptr;
};

TEST_F(HostedControlMessages, PressMoveAndReleaseReachTheControlAtItsOwnPoints) {
  // The slider is 160 wide with 8-pixel track margins over 0 to 100.
  const struct {
    int press_x, move_x, release_x;
    const char* position;
  } cases[] = {
      {20, 60, 80, "50"},  // let go in the middle
      {80, 120, 152, "100"},  // the track's end
      {100, 50, 44, "25"},  // dragged back to the left
      {150, 4, 0, "0"},  // past the track's start, still on the control
  };
  // The first click activates the control (the region's own press, in region coordinates).
  const tree* gui = component_gui_node(eq->expression());
  item->on_mouse_down({gui->box.left() + 10, gui->box.top() + 10});
  ASSERT_TRUE(slider->control_active());
  send(LWM_LBUTTONUP, 0, at_control(10, 10));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.release_x);
    EXPECT_TRUE(send(LWM_LBUTTONDOWN, 1, at_control(c.press_x, 16)));
    EXPECT_TRUE(send(LWM_MOUSEMOVE, 1, at_control(c.move_x, 16)));
    EXPECT_TRUE(send(LWM_MOUSEMOVE, 1, at_control(c.release_x, 16)));
    EXPECT_TRUE(send(LWM_LBUTTONUP, 0, at_control(c.release_x, 16)));
    EXPECT_EQ(slider_position(slider), c.position);
  }
}

TEST_F(HostedControlMessages, PointsAwayFromTheControlDoNotReachIt) {
  const tree* gui = component_gui_node(eq->expression());
  item->on_mouse_down({gui->box.left() + 10, gui->box.top() + 10});
  send(LWM_LBUTTONUP, 0, at_control(10, 10));
  ASSERT_EQ(slider_position(slider), "1");
  // Far to the right of the control and above the region: the document has nobody to give them.
  EXPECT_FALSE(send(LWM_LBUTTONDOWN, 1, at_control(400, 16)));
  EXPECT_FALSE(send(LWM_LBUTTONDOWN, 1, shpPoint(5, 5)));
  EXPECT_EQ(slider_position(slider), "1");
}

TEST_F(HostedControlMessages, LeavingTheControlsNodeDeactivatesIt) {
  tree* gui = component_gui_node(eq->expression());
  item->on_mouse_down({gui->box.left() + 10, gui->box.top() + 10});
  send(LWM_LBUTTONUP, 0, at_control(10, 10));
  ASSERT_TRUE(slider->control_active());
  // The cursor goes elsewhere in the equation: a later drag does not move the thumb.
  node_leave(gui);
  EXPECT_FALSE(slider->control_active());
  send(LWM_LBUTTONDOWN, 1, at_control(80, 16));
  send(LWM_LBUTTONUP, 0, at_control(80, 16));
  EXPECT_EQ(slider_position(slider), "1");
}

TEST_F(HostedControlMessages, TheActiveControlHasTheKeysAndEscapeDeactivatesIt) {
  constexpr unsigned kKeyDown = 0x100, kEnd = 0x23, kF5 = 0x74, kEscape = 0x1B;
  doc->set_current_region(eq);
  // Before it is active, the control has no keys.
  EXPECT_FALSE(doc->OnWndlssMsg(kKeyDown, kEnd, 1));
  const tree* gui = component_gui_node(eq->expression());
  item->on_mouse_down({gui->box.left() + 10, gui->box.top() + 10});
  send(LWM_LBUTTONUP, 0, at_control(10, 10));
  EXPECT_TRUE(doc->OnWndlssMsg(kKeyDown, kEnd, 1));
  // A key it does not take goes back to the window.
  EXPECT_FALSE(doc->OnWndlssMsg(kKeyDown, kF5, 1));
  EXPECT_TRUE(slider->control_active());
  EXPECT_TRUE(doc->OnWndlssMsg(kKeyDown, kEscape, 1));
  EXPECT_FALSE(slider->control_active());
  // Deactivated, it has the keys no more.
  EXPECT_FALSE(doc->OnWndlssMsg(kKeyDown, kEnd, 1));
}

}  // namespace
