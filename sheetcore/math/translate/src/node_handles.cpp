#include "sheetmath/node_handles.h"

#include <atomic>
#include <limits>

#include "sheetmath/tree.h"

namespace {

// Numbers start well above the codes function packs give their own argument paths and run up
// to INT32_MAX before they start again.
constexpr uint32_t kFirstNodeNumber = 1u << 20;
constexpr uint32_t kNodeNumbers = std::numeric_limits<int32_t>::max() - kFirstNodeNumber + 1;

// Shared by every table; only ever advanced, so no table hands out another's live number
// until the sequence wraps.
std::atomic<uint32_t> node_number_sequence{0};

int32_t next_node_number() {
  return static_cast<int32_t>(kFirstNodeNumber + node_number_sequence.fetch_add(1, std::memory_order_relaxed) % kNodeNumbers);
}

}  // namespace

int32_t NodeHandleTable::handle_for(const tree* node) {
  if (!node) return 0;
  auto it = by_node_.find(node);
  if (it != by_node_.end()) {
    if (by_handle_.at(it->second).serial == node->serial) return it->second;
    // A new node at a freed node's address gets a number of its own.
    by_handle_.erase(it->second);
    by_node_.erase(it);
  }
  // After a wrap, numbers this table still uses are skipped.
  int32_t h = next_node_number();
  while (by_handle_.count(h)) h = next_node_number();
  by_handle_.emplace(h, Named{node, node->serial});
  by_node_.emplace(node, h);
  return h;
}

tree* NodeHandleTable::node_for(int32_t handle, const tree* root) const {
  auto it = by_handle_.find(handle);
  if (it == by_handle_.end() || !root) return nullptr;
  // Only addresses are compared until the node is found inside the live tree.
  const tree* node = it->second.node;
  if (!tree_contains(root, node) || node->serial != it->second.serial) return nullptr;
  return const_cast<tree*>(node);
}

void NodeHandleTable::clear() {
  by_handle_.clear();
  by_node_.clear();
}
