#include "valuehelpers/name_tree.h"

#include <cstring>
#include <new>

#include "valuehelpers/engine_values.h"

namespace {

NameTreeNode* new_node(ItsAllocator* gc) {
  return new (gc_alloc_checked(sizeof(NameTreeNode), gc)) NameTreeNode{};
}

using Side = NameTreeNode* NameTreeNode::*;

// Lifts x's child on side `up` into x's place (root is the tree's root); x becomes that
// child's child on side `down`.
void rotate(NameTreeNode* x, Side up, Side down, NameTreeNode* header, NameTreeNode*& root) {
  NameTreeNode* y = x->*up;
  x->*up = y->*down;
  if (y->*down != header) (y->*down)->parent = x;
  y->parent = x->parent;
  if (x->parent == header)
    root = y;
  else if (x == x->parent->*down)
    x->parent->*down = y;
  else
    x->parent->*up = y;
  y->*down = x;
  x->parent = y;
}

}  // namespace

bool NameTree::name_less(const char* a, const char* b) {
  return std::strcmp(a, b) < 0;  // strcmp compares as unsigned char
}

const char* NameTree::copy_name(void* user, const char* key) {
  const size_t n = std::strlen(key) + 1;
  auto* copy = static_cast<char*>(gc_alloc_checked(n, static_cast<ItsAllocator*>(user)));
  std::memcpy(copy, key, n);
  return copy;
}

NameTree* NameTree::make(ItsAllocator* gc, LessFn less, KeyCopyFn copy) {
  auto* tree = new (gc_alloc_checked(sizeof(NameTree), gc)) NameTree();
  tree->user_ = gc;
  tree->less_ = less;
  tree->copy_ = copy;
  NameTreeNode* h = new_node(gc);
  h->parent = h->left = h->right = h->header = h->next = h->prev = h;
  h->colour = NAME_TREE_BLACK;
  tree->header_ = h;
  tree->root_ = h;
  return tree;
}

NameTreeNode* NameTree::find(const char* key) const {
  NameTreeNode* x = root_;
  while (x != header_) {
    if (less_(x->key, key))
      x = x->right;
    else if (less_(key, x->key))
      x = x->left;
    else
      return x;
  }
  return nullptr;
}

NameTreeNode* NameTree::insert(const char* key, void* value) {
  NameTreeNode* parent = header_;
  NameTreeNode* x = root_;
  bool as_left = false;
  while (x != header_) {
    parent = x;
    if (less_(key, x->key)) {
      as_left = true;
      x = x->left;
    } else if (less_(x->key, key)) {
      as_left = false;
      x = x->right;
    } else {
      x->value = value;
      return x;
    }
  }

  auto* gc = static_cast<ItsAllocator*>(user_);
  const char* stored = copy_ != nullptr ? copy_(user_, key) : key;
  NameTreeNode* n = new_node(gc);
  n->parent = parent;
  n->left = n->right = header_;
  n->header = header_;
  n->colour = NAME_TREE_RED;
  n->key = stored;
  n->value = value;

  // Link into the tree and, between its in-order neighbours, into the key-order ring.
  NameTreeNode* before;
  NameTreeNode* after;
  if (parent == header_) {
    root_ = n;
    before = after = header_;
  } else if (as_left) {
    parent->left = n;
    after = parent;
    before = parent->prev;
  } else {
    parent->right = n;
    before = parent;
    after = parent->next;
  }
  n->prev = before;
  n->next = after;
  before->next = n;
  after->prev = n;

  rebalance(n);
  return n;
}

void NameTree::rotate_left(NameTreeNode* x) {
  rotate(x, &NameTreeNode::right, &NameTreeNode::left, header_, root_);
}

void NameTree::rotate_right(NameTreeNode* x) {
  rotate(x, &NameTreeNode::left, &NameTreeNode::right, header_, root_);
}

void NameTree::rebalance(NameTreeNode* x) {
  while (x->parent->colour == NAME_TREE_RED) {
    NameTreeNode* p = x->parent;
    NameTreeNode* g = p->parent;
    const bool parent_is_left = p == g->left;
    NameTreeNode* uncle = parent_is_left ? g->right : g->left;
    if (uncle->colour == NAME_TREE_RED) {
      p->colour = NAME_TREE_BLACK;
      uncle->colour = NAME_TREE_BLACK;
      g->colour = NAME_TREE_RED;
      x = g;
      continue;
    }
    // The two cases are mirror images.
    if (x == (parent_is_left ? p->right : p->left)) {
      x = p;
      parent_is_left ? rotate_left(x) : rotate_right(x);
    }
    x->parent->colour = NAME_TREE_BLACK;
    x->parent->parent->colour = NAME_TREE_RED;
    parent_is_left ? rotate_right(x->parent->parent) : rotate_left(x->parent->parent);
  }
  root_->colour = NAME_TREE_BLACK;
}
