// The controls hosted by component equations: an older worksheet's sketch turned into a picture
// control, window messages handed to a windowless control near its box, and the control's window
// following its region to the front or the back.
#include "lwfc/control_interfaces.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"

namespace create_hosted_controls {

// How far outside its box a windowless control still takes the mouse.
constexpr int kHitMargin = 5;
constexpr unsigned kSetCursor = 32;
constexpr unsigned kEscapeKey = 27;

bool mouse_message(unsigned message) {
  return message == kSetCursor || message == LWM_CONTEXTMENU ||
         (message >= LWM_MOUSEMOVE && message <= kItemLastMouseMessage);
}

}  // namespace create_hosted_controls

int eqRegion::convert_sketch_to_picture_control() {
  if (document() == nullptr) return 1;
  tree* sketch = topNode();
  if (sketch == nullptr || sketch->NTYPE() != nw::SKETCH) return 0;
  tree* kept = copytree(sketch);
  tree* operand = sketch->left;
  sketch->left = nullptr;
  if (operand != nullptr) {
    operand->parent = nullptr;
    operand->clrAttr(nattr::LEFT_CHILD);
  }
  set_expression(operand);
  if (make_component_from_expression(kPictureControl)) {
    selltree(kept);
  } else {
    // Without a control the sketch stays as it was read.
    set_expression(kept);
  }
  return 0;
}

EqItem* eqRegion::component_control_item() { return dynamic_cast<EqItem*>(component_hosted_item(get_eqn())); }

void eqRegion::OnBringToFront() {
  if (EqItem* item = component_control_item()) item->bring_to_front();
}

void eqRegion::OnSendToBack() {
  if (EqItem* item = component_control_item()) item->send_to_back();
}

EqItem* eqRegion::windowless_item(tree*& gui) {
  gui = GetGuiNode(get_eqn());
  return gui != nullptr ? dynamic_cast<EqItem*>(GetEqItem(gui)) : nullptr;
}

bool eqRegion::OnWndlessMouseMsg(unsigned message, unsigned wparam, const shpPoint& point) {
  tree* gui = nullptr;
  EqItem* item = windowless_item(gui);
  if (item == nullptr) return false;
  // The item places its control in the region's coordinates.
  const shpPoint p = point - getBox().UL();
  if (!has_mouse_capture()) {
    const int m = create_hosted_controls::kHitMargin;
    if (p.x < gui->box.left() - m || p.x > gui->box.right() + m || p.y < gui->box.top() - m ||
        p.y > gui->box.bottom() + m)
      return false;
  }
  return item->message({message, wparam, message_lparam(p)});
}

bool eqRegion::OnWndlssMsg(unsigned message, unsigned wparam, long lparam) {
  if (create_hosted_controls::mouse_message(message))
    return OnWndlessMouseMsg(message, wparam, message_point(lparam));
  tree* gui = nullptr;
  EqItem* item = windowless_item(gui);
  if (item == nullptr) return false;
  if (item->message({message, wparam, lparam})) return true;
  // Escape the control does not take deactivates it.
  if (message == LWM_KEYDOWN && wparam == create_hosted_controls::kEscapeKey && has_keyboard_focus()) {
    item->close();
    return true;
  }
  return false;
}
