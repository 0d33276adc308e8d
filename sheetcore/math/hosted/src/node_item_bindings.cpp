// A GUI node's item travels with its tree: the archived tree writes and reads it, freeing the
// node releases it and a copied node hosts a copy of its own.
#include <cstring>
#include <string>

#include "platform/class_table.h"
#include "platform/cp1252.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"
#include "treeserial/tree_serial.h"

namespace {

EqItem* item_of(const tree& gui) { return dynamic_cast<EqItem*>(GetEqItem(&gui)); }

const tsObject* archived_item(const tree& gui) { return item_of(gui); }

// The node takes the item read and holds one reference to it.
void adopt_item(tree& gui, tsObject* object) {
  auto* item = dynamic_cast<EqItem*>(object);
  if (item == nullptr) return;
  if (GetEqItem(&gui) != nullptr) release_freed_node_item(&gui);
  item->add_ref();
  SetEqItem(&gui, item);
}

void* copied_item(const tree* gui) {
  const EqItem* item = item_of(*gui);
  EqItem* copy = item != nullptr ? item->clone() : nullptr;
  if (copy == nullptr) return nullptr;
  copy->add_ref();
  return static_cast<HostedItem*>(copy);
}

const CLWItem* control_of(const tree* gui) {
  const auto* item = dynamic_cast<const CLWEqItem*>(GetEqItem(gui));
  return item != nullptr ? item->component_item() : nullptr;
}

// The class id of the control's class name.
bool control_class(const tree* gui, std::array<uint8_t, 16>& class_id) {
  const CLWItem* control = control_of(gui);
  if (control == nullptr) return false;
  const std::u16string wide = ts::cp1252_to_utf16(control->class_name().c_str());
  CLSID id{};
  if (FAILED(CLSIDFromProgID(wide.c_str(), &id))) return false;
  static_assert(sizeof(CLSID) == 16);
  std::memcpy(class_id.data(), &id, 16);
  return true;
}

bool control_ports(const tree* gui, int& inputs, int& outputs) {
  const CLWItem* control = control_of(gui);
  if (control == nullptr) return false;
  inputs = control->inputs();
  outputs = control->outputs();
  return true;
}

struct NodeItemRegistration {
  NodeItemRegistration() {
    NodeObjectBinding binding;
    binding.expected = &EqItem::tsclassEqItem;
    binding.get = &archived_item;
    binding.adopt = &adopt_item;
    set_node_object_binding(NodeObject::component_item, std::move(binding));
    set_node_item_hooks({&release_freed_node_item, &copied_item});
    set_hosted_item_queries(&control_class, &control_ports);
  }
};
const NodeItemRegistration registration;

}  // namespace
