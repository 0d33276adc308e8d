// An old graph in an equation becomes a component equation hosting the graph control.
#include "sheetmath/old_graph_conversion.h"

#include <memory>
#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/region_port_edits.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

// The stickiness bits of a closed node, and the attribute of a hidden operand.
constexpr uint32_t kClosed = 0x3000;
constexpr uint32_t kHidden = 0x8000;

struct TreeFreed {
  void operator()(tree* t) const { selltree(t); }
};
using OwnedTree = std::unique_ptr<tree, TreeFreed>;

// The graph's input expressions in order: the elements of a sequence, else the operand.
std::vector<const tree*> graph_inputs(const tree* operand) {
  std::vector<const tree*> out;
  if (operand == nullptr) return out;
  if (operand->NTYPE() != nw::SEQUENCE) return {operand};
  std::vector<const tree*> pending{operand};
  while (!pending.empty()) {
    const tree* n = pending.back();
    pending.pop_back();
    if (n == nullptr) continue;
    if (n->NTYPE() != nw::SEQUENCE) {
      out.push_back(n);
      continue;
    }
    pending.push_back(n->right);
    pending.push_back(n->left);
  }
  return out;
}

// A copy of one input, standing alone; a bare matrix goes into parentheses.
OwnedTree copied_input(const tree* input) {
  OwnedTree copy(copytree(input, 0, 0));
  if (copy == nullptr) return nullptr;
  copy->parent = nullptr;
  copy->clrAttr(nattr::LEFT_CHILD | nattr::RIGHT_CHILD);
  if (copy->NTYPE() != nw::INARRAY) return copy;
  OwnedTree parens(buynode(CLOSED_PARENS));
  if (parens == nullptr) return nullptr;
  parens->hangRight(copy.release());
  return parens;
}

// The inputs operand: one input as itself, several as a row of them, none as a placeholder.
OwnedTree inputs_operand(const tree* graph) {
  std::vector<OwnedTree> inputs;
  for (const tree* input : graph_inputs(graph->right)) {
    inputs.push_back(copied_input(input));
    if (inputs.back() == nullptr) return nullptr;
  }
  if (inputs.empty()) return OwnedTree(buynullo());
  if (inputs.size() == 1) return std::move(inputs.front());
  OwnedTree row(buynode(CLOSED_PARENS));
  if (row == nullptr) return nullptr;
  const auto columns = static_cast<int32_t>(inputs.size());
  tree* previous = nullptr;
  for (OwnedTree& input : inputs) {
    tree* cell = buynode(nw::INARRAY);
    if (cell == nullptr) return nullptr;
    cell->count = 1;
    set_matrix_columns(cell, columns);
    if (previous != nullptr) previous->hangLeft(cell);
    else row->hangRight(cell);
    cell->hangRight(input.release());
    previous = cell;
  }
  return row;
}

// outputs := GUI over the inputs (hidden until the ports are brought in line).
OwnedTree component_over(OwnedTree inputs) {
  OwnedTree component(buynode(nw::LOOMWORK | kClosed));
  tree* outputs = buynullo();
  tree* operands = buynode(nw::BIND);
  tree* gui = buynullo();
  if (component == nullptr || outputs == nullptr || operands == nullptr || gui == nullptr) {
    selltree(outputs);
    selltree(operands);
    selltree(gui);
    return nullptr;
  }
  inputs->setAttr(kHidden);
  operands->hangLeft(gui);
  operands->hangRight(inputs.release());
  component->hangLeft(outputs);
  component->hangRight(operands);
  return component;
}

}  // namespace

const char* old_graph_control_class(int32_t plot_type) {
  return plot_type == 23 || plot_type == 24 ? kGraph3DControl : kGraph2DControl;
}

docRegion* convert_old_graph_equation(docDocument& doc, eqRegion& old, const tree* graph, int32_t plot_type) {
  if (graph == nullptr) return nullptr;
  OwnedTree inputs = inputs_operand(graph);
  OwnedTree component = inputs != nullptr ? component_over(std::move(inputs)) : nullptr;
  if (component == nullptr) return nullptr;
  auto* eq = RegionObj<eqRegion>::create();
  if (eq == nullptr) return nullptr;
  eq->setBox(old.getBox());
  tree* top = component.release();
  eq->set_expression(top);
  tree* gui = component_gui_node(top);
  eq->setCurrentNode(gui);

  auto* item = new CLWEqItem(eq, gui, doc.framework(), 0);
  try {
    if (item->create_component(old_graph_control_class(plot_type)) != 0)
      item->set_property_id(kOldPlotTypeProperty, plot_type);
  } catch (...) {
    // The equation is converted without its control.
  }

  doc.remove_region(&old);
  doc.insert_region(eq, 0, false, false);
  gui->ConvertToGUINode();
  item->add_ref();
  SetEqItem(gui, item);
  RegionPortEdits edits(*eq);
  update_component_ports(top, &edits);
  eq->cursor_stream().rebuild(eq->get_eqn(), top);
  eq->pack_and_invalidate(0);
  return eq;
}

bool host_converted_control(docDocument& doc, eqRegion& old, tree* gui, IUnknown* control, const char* class_name) {
  if (gui == nullptr || control == nullptr) return false;
  CLWItem* hosted = CLWItem::host_made_control(control, class_name);
  if (hosted == nullptr) return false;
  auto* item = new CLWEqItem(&old, gui, doc.framework(), 0);
  item->create_component(class_name, hosted);
  item->add_ref();
  SetEqItem(gui, item);
  tree* top = old.expression();
  RegionPortEdits edits(old);
  update_component_ports(top, &edits);
  old.cursor_stream().rebuild(old.get_eqn(), top);
  old.pack_and_invalidate(0);
  return true;
}
