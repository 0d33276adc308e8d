// A GUI node's item travels with its tree: the archived tree writes and reads it, freeing the
// node releases it and a copied node hosts a copy of its own.
#include "sheetmath/eq_item.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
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

struct NodeItemRegistration {
  NodeItemRegistration() {
    NodeObjectBinding binding;
    binding.expected = &EqItem::tsclassEqItem;
    binding.get = &archived_item;
    binding.adopt = &adopt_item;
    set_node_object_binding(NodeObject::component_item, std::move(binding));
    set_node_item_hooks({&release_freed_node_item, &copied_item});
  }
};
const NodeItemRegistration registration;

}  // namespace
