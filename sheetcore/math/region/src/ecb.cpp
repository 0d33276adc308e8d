#include "sheetmath/ecb.h"

#include <cstring>

#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

bool is_wrapper(const tree* t) { return t && (t->NTYPE() == nw::SERROR || t->NTYPE() == nw::NERROR); }

bool same_message(const tree* wrapper, const char* message) {
  const char* key = error_key(wrapper);
  return key != nullptr && std::strcmp(key, message) == 0;
}

}  // namespace

ecb::ecb() : root_(new_region_root()) {}

ecb::ecb(const ecb& other) : status_(other.status_), word_(other.word_), bound_(other.bound_) {
  root_ = other.root_ ? copytree(other.root_) : nullptr;
  if (root_) root_->parent = nullptr;
}

ecb& ecb::operator=(const ecb& other) {
  if (this == &other) return *this;
  tree* copy = other.root_ ? copytree(other.root_) : nullptr;
  if (copy) copy->parent = nullptr;
  if (root_) before_free(root_, true, copy != nullptr ? copy->right : nullptr);
  selltree(root_);
  root_ = copy;
  status_ = other.status_;
  bound_ = other.bound_;
  return *this;
}

ecb::~ecb() { selltree(root_); }

void ecb::replace_tree(tree* root) {
  tree* fresh = root ? root : new_region_root();
  if (root_) before_free(root_, true, fresh != nullptr ? fresh->right : nullptr);
  selltree(root_);
  root_ = fresh;
}

tree* ecb::topNode() const {
  if (!root_) return nullptr;
  tree* t = root_->right;
  while (is_wrapper(t)) t = t->right;
  return t;
}

bool ecb::eqtop(uint32_t word) const {
  const tree* top = topNode();
  return top && top->NTYPE() == (word & NTYPE_MASK);
}

int ecb::eqErrCode(tree* node, const char* message) {
  if (message == nullptr || root_ == nullptr) return 0;
  if (eqtop(nw::COMPUTE)) killans();
  status_ = 0x404;
  // The node's ancestor right below the root (or the top expression when the node is not in
  // this tree): the wrapper goes between the root and it.
  tree* below_root = root_->right;
  tree* wrapper = buynode(nw::SERROR);
  if (!wrapper) return 0;
  set_error_key(wrapper, message);
  wrapper->count = 0;
  root_->hangRight(wrapper);
  wrapper->hangRight(below_root);
  wrapper->left = node != nullptr && tree_contains(root_, node) ? node : topNode();
  for (tree* w = wrapper->right; is_wrapper(w); w = w->right)
    if (w->count == wrapper->count && same_message(w, message)) {
      tree::SetNType(*wrapper, nw::NERROR);
      break;
    }
  return 0;
}

int ecb::remerr_ecb(tree** expression) {
  int code = -1;
  if (root_ == nullptr) return -1;
  while (is_wrapper(root_->right)) {
    tree* w = root_->right;
    if (w->NTYPE() == nw::SERROR) code = w->count;
    tree* below = w->right;
    w->right = nullptr;
    w->left = nullptr;  // a cross link, not an operand
    root_->hangRight(below);
    before_free(w, false, below);
    sellnode(w);
    status_ = (status_ & ~0x4u) | 0x400u;
  }
  if (expression) {
    tree* e = root_->right;
    if (e && (e->NTYPE() == nw::DEFINE || e->NTYPE() == nw::GLOBEQ)) e = e->right;
    else if (e && (e->NTYPE() == nw::COMPUTE || e->NTYPE() == nw::SOLVE)) e = e->left;
    *expression = e;
  }
  return code;
}

void ecb::replaceNode(tree* old, tree* replacement) {
  if (old == nullptr || replacement == nullptr) return;
  tree* p = old->parent;
  if (p == nullptr) return;
  if (p->left == old && !is_wrapper(p)) p->hangLeft(replacement);
  else if (p->right == old) p->hangRight(replacement);
  old->parent = nullptr;
}

int tree_error_code(tree* t) {
  if (t == nullptr) return 0;
  tree* root = t->main_region_expr();
  for (tree* w = root ? root->right : nullptr; w; w = w->right)
    if (is_wrapper(w)) return w->count;
  return 0;
}
