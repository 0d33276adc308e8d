// The tree being read or written by read_tree/write_tree on this thread: nodes completely read
// so far (freed together when the read fails), the generation and schema they were read with,
// and the root being written (whose parent is not written).
#pragma once

#include <cstdint>
#include <vector>

class tree;

struct TreeReadScope {
  std::vector<tree*> done;
  uint16_t version = 0;
  uint16_t schema = 0;
  TreeReadScope* previous = nullptr;
};

struct TreeWriteScope {
  const tree* root = nullptr;
  TreeWriteScope* previous = nullptr;
};

TreeReadScope*& current_tree_read();
TreeWriteScope*& current_tree_write();

// Frees a node read from a file: its text and the node, not its operands.
void free_read_node(tree* node);

// `root` and every node below it, parents before their operands, left before right.
std::vector<tree*> subtree_nodes(tree* root);
