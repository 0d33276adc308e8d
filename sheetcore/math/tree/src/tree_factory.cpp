#include "sheetmath/tree_factory.h"

#include <cstring>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "sheetmath/tree.h"
#include "valuehelpers/error_text.h"

namespace {

char* copy_text(const char* text, int32_t& capacity) {
  if (!text) {
    capacity = 0;
    return nullptr;
  }
  const size_t n = std::strlen(text) + 1;
  char* p = new (std::nothrow) char[n];
  if (!p) return nullptr;
  std::memcpy(p, text, n);
  capacity = static_cast<int32_t>(n);
  return p;
}

bool is_error_wrapper(const tree* t) {
  return t->NTYPE() == nw::SERROR || t->NTYPE() == nw::NERROR;
}

NodeRecordHooks& node_record_hooks_slot() {
  static NodeRecordHooks h;
  return h;
}

bool node_holds_record(const tree* t) {
  return t->options != 0 && (t->NTYPE() == nw::PLOT || t->NTYPE() == nw::SURFACE);
}

// Frees what the node owns besides its children.
void free_node_data(tree* t) {
  if (node_holds_record(t) && node_record_hooks_slot().release != nullptr) {
    node_record_hooks_slot().release(t);
    t->options = 0;
  }
  delete[] t->text;
  t->text = nullptr;
  if (is_error_wrapper(t) && t->options) {
    delete[] reinterpret_cast<char*>(t->options);
    t->options = 0;
  }
}

void unlink_from_parent(tree* t) {
  if (tree* p = t->parent) {
    if (p->left == t) p->left = nullptr;
    if (p->right == t) p->right = nullptr;
  }
  t->parent = nullptr;
}

NodeItemHooks& hooks() {
  static NodeItemHooks h;
  return h;
}

}  // namespace

NodeItemHooks set_node_item_hooks(NodeItemHooks h) {
  const NodeItemHooks previous = hooks();
  hooks() = h;
  return previous;
}

const NodeItemHooks& node_item_hooks() { return hooks(); }

NodeRecordHooks set_node_record_hooks(NodeRecordHooks h) {
  const NodeRecordHooks previous = node_record_hooks_slot();
  node_record_hooks_slot() = h;
  return previous;
}

tree* buynode(uint32_t word) { return new (std::nothrow) tree(word); }

tree* buynullo() { return buynode(nw::NULLO); }

tree* buynode_with_placeholders(uint32_t word) {
  tree* node = buynode(word);
  tree* left = buynullo();
  tree* right = buynullo();
  if (!node || !left || !right) {
    for (tree* t : {node, left, right}) sellnode(t);
    return nullptr;
  }
  node->hangLeft(left);
  node->hangRight(right);
  return node;
}

tree* buytextnode(uint32_t word, const char* text) {
  tree* t = buynode(word);
  if (!t) return nullptr;
  if (text) {
    t->text = copy_text(text, t->text_capacity);
    if (!t->text) {
      delete t;
      return nullptr;
    }
  }
  return t;
}

tree* buyname(const char* text) { return buytextnode(nw::NAME, text ? text : ""); }

void set_node_text(tree* t, const char* text) {
  delete[] t->text;
  t->text = nullptr;
  t->text_capacity = 0;
  if (text) t->text = copy_text(text, t->text_capacity);
}

// The wrapper holds its key and its detail in one buffer, "KEY\0DETAIL\0": readers of the key
// see the key alone.
void set_error_key(tree* wrapper, const char* key, const char* detail) {
  if (wrapper->options) delete[] reinterpret_cast<char*>(wrapper->options);
  wrapper->options = 0;
  const std::string_view k = key != nullptr ? key : "";
  const std::string_view d = detail != nullptr ? detail : "";
  char* p = new (std::nothrow) char[k.size() + d.size() + 2];
  if (p == nullptr) return;
  std::memcpy(p, k.data(), k.size());
  p[k.size()] = '\0';
  std::memcpy(p + k.size() + 1, d.data(), d.size());
  p[k.size() + 1 + d.size()] = '\0';
  wrapper->options = reinterpret_cast<uintptr_t>(p);
}

const char* error_key(const tree* wrapper) {
  return reinterpret_cast<const char*>(wrapper->options);
}

const char* error_detail(const tree* wrapper) {
  const char* key = error_key(wrapper);
  return key != nullptr ? key + std::strlen(key) + 1 : "";
}

std::string error_wrapper_text(const tree* wrapper, const char* message) {
  return ts::message_with_place(message != nullptr ? message : "", error_detail(wrapper));
}

void sellnode(tree* t) {
  if (!t) return;
  if (t->tstAttr(nattr::BORROWED)) {
    unlink_from_parent(t);
    return;
  }
  free_node_data(t);
  delete t;
}

void selltree(tree* t) {
  if (!t) return;
  if (t->tstAttr(nattr::BORROWED)) {
    unlink_from_parent(t);
    return;
  }
  std::vector<tree*> stack{t};
  while (!stack.empty()) {
    tree* n = stack.back();
    stack.pop_back();
    if (n->tstAttr(nattr::BORROWED)) {
      n->parent = nullptr;
      continue;
    }
    // An error wrapper's left link points into its own right subtree: not owned.
    if (n->left && !is_error_wrapper(n)) stack.push_back(n->left);
    if (n->right) stack.push_back(n->right);
    // A component node owns its port store.
    if (tree* store = n->get_rewrite_info(); store && store->parent == n) {
      n->set_rewrite_info(nullptr);
      store->parent = nullptr;
      stack.push_back(store);
    }
    free_node_data(n);
    delete n;
  }
}

tree* copytree(const tree* t, int, int keep) {
  if (!t) return nullptr;
  // Pairs of (original, copy); the copy's children are still the original's until replaced.
  std::vector<std::pair<const tree*, tree*>> stack;
  std::vector<std::pair<const tree*, tree*>> wrappers;  // error wrappers to relink
  std::vector<std::pair<const tree*, tree*>> copies;    // every copy, for the wrapper links
  auto copy_one = [&](const tree* o) -> tree* {
    tree* c = nullptr;
    if (!keep && o->NTYPE() == nw::ODISP) {
      c = buynullo();
      if (c) c->attributes = o->attributes & (nattr::LEFT_CHILD | nattr::RIGHT_CHILD);
      return c;
    }
    c = new (std::nothrow) tree(*o);
    if (!c) return nullptr;
    c->left = c->right = nullptr;
    c->text = nullptr;
    c->legacy_data = nullptr;
    // A copied control is a control of its own: the copy never shares the original's item.
    if (o->NTYPE() == nw::GUI && o->legacy_data != nullptr && hooks().copy != nullptr) c->legacy_data = hooks().copy(o);
    if (node_holds_record(o) && node_record_hooks_slot().copy != nullptr) c->options = node_record_hooks_slot().copy(o);
    // The original's port store stays the original's: the copy would keep a dangling pointer.
    if (tree* store = o->get_rewrite_info(); store && store->parent == o) c->set_rewrite_info(nullptr);
    if (o->text) {
      c->text = copy_text(o->text, c->text_capacity);
      if (!c->text) {
        delete c;
        return nullptr;
      }
      c->text_capacity = o->text_capacity > c->text_capacity ? o->text_capacity : c->text_capacity;
    }
    if (is_error_wrapper(o)) {
      c->options = 0;
      if (o->options) set_error_key(c, error_key(o), error_detail(o));
    }
    return c;
  };
  tree* top = copy_one(t);
  if (!top) return nullptr;
  top->parent = t->parent;
  stack.emplace_back(t, top);
  bool failed = false;
  while (!stack.empty() && !failed) {
    auto [o, c] = stack.back();
    stack.pop_back();
    copies.emplace_back(o, c);
    if (!keep && o->NTYPE() == nw::ODISP) continue;
    if (is_error_wrapper(o)) wrappers.emplace_back(o, c);
    else if (o->left) {
      tree* l = copy_one(o->left);
      if (!l) { failed = true; break; }
      c->left = l;
      l->parent = c;
      stack.emplace_back(o->left, l);
    }
    if (o->right) {
      tree* r = copy_one(o->right);
      if (!r) { failed = true; break; }
      c->right = r;
      r->parent = c;
      stack.emplace_back(o->right, r);
    }
  }
  if (failed) {
    selltree(top);
    return nullptr;
  }
  // An error wrapper's cross link points at the copy of the node it blamed.
  for (auto& [o, c] : wrappers) {
    c->left = nullptr;
    if (!o->left) continue;
    for (auto& [oo, cc] : copies)
      if (oo == o->left) {
        c->left = cc;
        break;
      }
  }
  return top;
}

tree* new_region_root() {
  tree* root = buynode(CLOSED_EROOT);
  tree* hole = buynullo();
  if (!root || !hole) {
    delete root;
    delete hole;
    return nullptr;
  }
  hole->pos_at_left();
  root->hangRight(hole);
  return root;
}

long tree_node_count(const tree* t) {
  long n = 0;
  std::vector<const tree*> stack;
  if (t) stack.push_back(t);
  while (!stack.empty()) {
    const tree* c = stack.back();
    stack.pop_back();
    ++n;
    if (c->left && !is_error_wrapper(c)) stack.push_back(c->left);
    if (c->right) stack.push_back(c->right);
  }
  return n;
}
