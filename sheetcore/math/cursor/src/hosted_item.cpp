#include "sheetmath/hosted_item.h"

#include "sheetmath/tree.h"

HostedItem* GetEqItem(const tree* node) {
  if (node == nullptr || node->NTYPE() != nw::GUI) return nullptr;
  return static_cast<HostedItem*>(node->legacy_data);
}

void SetEqItem(tree* gui, HostedItem* item) {
  if (gui != nullptr && gui->NTYPE() == nw::GUI) gui->legacy_data = item;
}

void node_enter(tree* node, dspIC*, int x_offset) {
  if (HostedItem* item = GetEqItem(node)) item->on_enter(x_offset);
}

void node_leave(tree* node) {
  if (HostedItem* item = GetEqItem(node)) item->on_leave();
}

void node_mouse_down(tree* node, const shpPoint& point) {
  if (HostedItem* item = GetEqItem(node)) item->on_mouse_down(point);
}

void node_dblclick(tree* node, const shpPoint& point) {
  if (HostedItem* item = GetEqItem(node)) item->on_dblclick(point);
}
