// A name-keyed red-black tree in collectable engine memory whose nodes are also linked in
// key order. It lives as long as the engine values that reach it; nothing frees it.
#pragma once

#include <cstdint>

#include "values/allocator.h"

struct NameTreeNode {
  NameTreeNode* parent;
  NameTreeNode* left;
  NameTreeNode* right;
  NameTreeNode* header;  // the tree's header node
  NameTreeNode* next;    // next in key order (the header after the last node)
  NameTreeNode* prev;    // previous in key order (the header before the first node)
  uint8_t colour;        // NAME_TREE_BLACK or NAME_TREE_RED
  const char* key;
  void* value;
};

inline constexpr uint8_t NAME_TREE_BLACK = 1;
inline constexpr uint8_t NAME_TREE_RED = 0;

class NameTree {
 public:
  // True when key a orders before key b.
  using LessFn = bool (*)(const char* a, const char* b);
  // The key to store for a new node (the user data is the tree's allocator).
  using KeyCopyFn = const char* (*)(void* user, const char* key);

  // Byte-wise unsigned order of NUL-terminated texts (a prefix orders first).
  static bool name_less(const char* a, const char* b);
  // A copy of the text in the allocator's collectable memory.
  static const char* copy_name(void* user, const char* key);

  // An empty tree in the allocator's collectable memory; without a key copy, keys are stored
  // as given. Throws gc_alloc_failure when memory runs out.
  static NameTree* make(ItsAllocator* gc, LessFn less = name_less, KeyCopyFn copy = copy_name);

  // The node of an equal key gets the value; otherwise a new node (copied key) is inserted and
  // the tree rebalanced. Answers the node. Throws gc_alloc_failure.
  NameTreeNode* insert(const char* key, void* value);
  // The node whose key is equal (neither orders before the other), or null.
  NameTreeNode* find(const char* key) const;

  // The sentinel: its next is the first node and its prev the last; every absent child and the
  // root's parent are the header.
  NameTreeNode* header() const { return header_; }
  bool empty() const { return root_ == header_; }

 private:
  NameTree() = default;
  void rotate_left(NameTreeNode* x);
  void rotate_right(NameTreeNode* x);
  void rebalance(NameTreeNode* x);

  void* user_;  // the ItsAllocator
  NameTreeNode* root_;
  LessFn less_;
  KeyCopyFn copy_;
  NameTreeNode* header_;
};
