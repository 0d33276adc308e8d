// Numbers that stand for tree nodes where a node crosses the engine (location tags of request
// values, node references of notifications). A number names a node only while the node is
// still inside the live tree it is looked up in: a stale, foreign or random number finds
// nothing, and no address is ever read back from a number. The numbers of all tables come
// from one sequence, so a number met in an error that arose in another region names a node
// of that region's table alone.
#pragma once

#include <cstdint>
#include <cstddef>
#include <unordered_map>

class tree;

class NodeHandleTable {
 public:
  // The number of the node (the same number while it stays registered); 0 for null.
  int32_t handle_for(const tree* node);
  // The node the number names, when that node lies in `root`'s tree; else null.
  tree* node_for(int32_t handle, const tree* root) const;
  // Forgets every number (a region's tree was replaced or freed).
  void clear();
  size_t size() const { return by_handle_.size(); }

 private:
  struct Named {
    const tree* node;
    uint64_t serial;  // the node's serial when it was numbered
  };
  std::unordered_map<int32_t, Named> by_handle_;
  std::unordered_map<const tree*, int32_t> by_node_;
};
