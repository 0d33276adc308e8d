#include "sheetmath/hosted_item.h"

#include "sheetmath/component_ports.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

HostedItem* GetEqItem(const tree* node) {
  if (node == nullptr || node->NTYPE() != nw::GUI) return nullptr;
  return static_cast<HostedItem*>(node->legacy_data);
}

HostedItem* component_hosted_item(tree* root) {
  tree* top = root != nullptr ? root->top_math_node() : nullptr;
  if (top == nullptr || top->kind() != nk::LOOMWORK) return nullptr;
  return GetEqItem(component_gui_node(top));
}

void SetEqItem(tree* gui, HostedItem* item) {
  if (gui != nullptr && gui->NTYPE() == nw::GUI) gui->legacy_data = item;
}

ITsxComponent* get_component_interface(const tree* gui) {
  HostedItem* item = GetEqItem(gui);
  return item != nullptr ? item->component_evaluator() : nullptr;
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
