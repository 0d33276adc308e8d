#include "sheetmath/node_handles.h"

#include <limits>

#include "sheetmath/tree.h"

int32_t NodeHandleTable::handle_for(const tree* node) {
  if (!node) return 0;
  auto it = by_node_.find(node);
  if (it != by_node_.end()) {
    if (by_handle_.at(it->second).serial == node->serial) return it->second;
    // A new node at a freed node's address gets a number of its own.
    by_handle_.erase(it->second);
    by_node_.erase(it);
  }
  // Numbers run 1 .. INT32_MAX and start again at 1, skipping those still in use.
  while (by_handle_.count(next_)) next_ = next_ == std::numeric_limits<int32_t>::max() ? 1 : next_ + 1;
  const int32_t h = next_;
  next_ = next_ == std::numeric_limits<int32_t>::max() ? 1 : next_ + 1;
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
