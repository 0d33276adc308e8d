#include "sheetmath/node_handles.h"

#include <limits>

#include "sheetmath/tree.h"

int32_t NodeHandleTable::handle_for(const tree* node) {
  if (!node) return 0;
  auto it = by_node_.find(node);
  if (it != by_node_.end()) return it->second;
  // Numbers run 1 .. INT32_MAX and start again at 1, skipping those still in use.
  while (by_handle_.count(next_)) next_ = next_ == std::numeric_limits<int32_t>::max() ? 1 : next_ + 1;
  const int32_t h = next_;
  next_ = next_ == std::numeric_limits<int32_t>::max() ? 1 : next_ + 1;
  by_handle_.emplace(h, node);
  by_node_.emplace(node, h);
  return h;
}

tree* NodeHandleTable::node_for(int32_t handle, const tree* root) const {
  auto it = by_handle_.find(handle);
  if (it == by_handle_.end() || !root) return nullptr;
  // Only addresses are compared until the node is found inside the live tree.
  return tree_contains(root, it->second) ? const_cast<tree*>(it->second) : nullptr;
}

void NodeHandleTable::clear() {
  by_handle_.clear();
  by_node_.clear();
}
