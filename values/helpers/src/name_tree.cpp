#include "valuehelpers/name_tree.h"

#include <cstring>
#include <new>

#include "valuehelpers/engine_values.h"

namespace {

NameTreeNode* new_node(ItsAllocator* gc) {
  return new (gc_alloc_checked(sizeof(NameTreeNode), gc)) NameTreeNode{};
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
  NameTreeNode* y = x->right;
  x->right = y->left;
  if (y->left != header_) y->left->parent = x;
  y->parent = x->parent;
  if (x->parent == header_)
    root_ = y;
  else if (x == x->parent->left)
    x->parent->left = y;
  else
    x->parent->right = y;
  y->left = x;
  x->parent = y;
}

void NameTree::rotate_right(NameTreeNode* x) {
  NameTreeNode* y = x->left;
  x->left = y->right;
  if (y->right != header_) y->right->parent = x;
  y->parent = x->parent;
  if (x->parent == header_)
    root_ = y;
  else if (x == x->parent->right)
    x->parent->right = y;
  else
    x->parent->left = y;
  y->right = x;
  x->parent = y;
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
    if (parent_is_left) {
      if (x == p->right) {
        x = p;
        rotate_left(x);
      }
      x->parent->colour = NAME_TREE_BLACK;
      x->parent->parent->colour = NAME_TREE_RED;
      rotate_right(x->parent->parent);
    } else {
      if (x == p->left) {
        x = p;
        rotate_right(x);
      }
      x->parent->colour = NAME_TREE_BLACK;
      x->parent->parent->colour = NAME_TREE_RED;
      rotate_left(x->parent->parent);
    }
  }
  root_->colour = NAME_TREE_BLACK;
}
