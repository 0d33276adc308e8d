// A component node (kind 94): outputs := item, with the inputs below the item. Its parts, its
// ports and the store that keeps a port's subtree while the item has fewer ports.
#pragma once

class tree;

namespace component_side {
constexpr int OUTPUTS = 0;
constexpr int INPUTS = 1;
}  // namespace component_side

// Flag bits of the component node's `count`.
namespace component_flags {
constexpr int NO_INPUTS = 0x1;
constexpr int NO_OUTPUTS = 0x2;
constexpr int INPUTS_HIDDEN = 0x8;
constexpr int OUTPUTS_HIDDEN = 0x10;
}  // namespace component_flags

tree* component_outputs(tree* component);
void set_component_outputs(tree* component, tree* outputs);
tree* component_operands(tree* component);
tree* component_gui_node(tree* component);
tree* component_inputs(tree* component);
void set_component_inputs(tree* component, tree* inputs);

// Ports of a side: the count (0 for a hidden or missing side), port i's subtree (null when there
// is no such port), and hanging a subtree into port i, which frees what the port held. false
// (the subtree stays the caller's) when the port does not exist.
int component_port_count(const tree* component, int side);
tree* component_port(tree* component, int i, int side);
bool put_component_port(tree* component, tree* subtree, int i, int side);

// The port store: saving takes port i's subtree out of the tree (an empty placeholder stands in
// its place); restoring hangs the kept subtree back into port i. An empty port keeps nothing.
void save_component_port(tree* component, int i, int side);
void restore_component_port(tree* component, int i, int side);
// Whether the store keeps a subtree for port i.
bool component_port_kept(const tree* component, int i, int side);
// Frees the store with every subtree it keeps.
void free_component_port_store(tree* component);

// What bringing the ports in line asks of the region that shows the component.
class ComponentPortEdits {
 public:
  virtual ~ComponentPortEdits() = default;
  // The region's error wrappers are removed before a side changes.
  virtual void remove_error_wrappers() {}
  virtual tree* current_node() { return nullptr; }
  // The cursor leaves its node.
  virtual void leave(tree* /*node*/) {}
  virtual void set_current_node(tree* /*node*/) {}
};

// Brings the placeholders in line with the hosted item's numbers of inputs and outputs; false
// when nothing changed (no GUI node, or the item did not answer its counts).
bool update_component_ports(tree* component, ComponentPortEdits* region = nullptr);

// Hides or shows both placeholder lists; the cursor moves to the component (the region then
// rebuilds its cursor stream and lays itself out). false without a component or outputs.
bool toggle_component_placeholders(tree* component, ComponentPortEdits* region = nullptr);
