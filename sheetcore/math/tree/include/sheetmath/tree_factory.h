// Making, freeing and copying nodes and trees. Freeing and copying walk with explicit stacks,
// so trees of any depth are handled without deep recursion.
#pragma once

#include <cstdint>
#include <string>

class tree;

// A new node of the word with no operands, or null when memory is exhausted.
tree* buynode(uint32_t word);
// A new empty placeholder.
tree* buynullo();
// A new node of the word with an empty placeholder on each side; null, nothing kept, when
// memory is exhausted.
tree* buynode_with_placeholders(uint32_t word);
// A new NAME leaf holding a copy of the text (null when memory is exhausted).
tree* buyname(const char* text);
// A new node of the word holding a copy of the text (NAME, STRING and the picture kinds).
tree* buytextnode(uint32_t word, const char* text);
// Replaces the node's text by a copy of `text` (null clears it).
void set_node_text(tree* t, const char* text);
// Sets an error wrapper's message key and the detail shown after its message (the place the
// error names: ": slop", " (argument 1 of ln)"), copies owned by the node.
void set_error_key(tree* wrapper, const char* key, const char* detail = nullptr);
const char* error_key(const tree* wrapper);
// The wrapper's detail; empty when it has none.
const char* error_detail(const tree* wrapper);
// The wrapper's message as it is shown: `message` (the key's text) followed by the detail.
std::string error_wrapper_text(const tree* wrapper, const char* message);

// Frees one node: its text, its own data and the node; a borrowed node is only unlinked.
void sellnode(tree* t);
// Frees a node with all its subtrees (borrowed nodes are only unlinked).
void selltree(tree* t);
// A deep copy that keeps the copied top node's parent link (callers clear it). With keep 0 an
// ODISP node copies as an empty placeholder. Null when memory is exhausted.
tree* copytree(const tree* t, int unused = 0, int keep = 1);

// What a node does with the item a GUI node hosts: the library of hosted items installs these.
// `release` runs when a GUI node holding an item is destroyed; `copy` gives the item the copy of
// such a node hosts (null: the copy hosts nothing). Without them a freed node leaves its item
// alone and a copy hosts nothing.
struct NodeItemHooks {
  void (*release)(tree* gui) = nullptr;
  void* (*copy)(const tree* gui) = nullptr;
};
// Installs the hooks; answers the ones they replace (tests put those back).
NodeItemHooks set_node_item_hooks(NodeItemHooks hooks);
const NodeItemHooks& node_item_hooks();

// What a PLOT or SURFACE node does with the record its options word points at (a graph format,
// the data of an old 3-D plot): the graphs install these. `release` frees the record when the
// node is freed with its tree; `copy` makes the record of a copied node. Without them a freed
// node leaves its record alone and a copy points at the original's.
struct NodeRecordHooks {
  void (*release)(tree* node) = nullptr;
  uintptr_t (*copy)(const tree* node) = nullptr;
};
NodeRecordHooks set_node_record_hooks(NodeRecordHooks hooks);

// A region root: a closed EROOT whose right child is an empty placeholder at its left end.
tree* new_region_root();
// Number of nodes of a tree (iterative).
long tree_node_count(const tree* t);
