// The precedence rebuild: the nodes around the cursor flattened into reading order, one edit
// applied to the sequence and the sequence linked again as an operator-precedence parser would.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "sheetmath/editor_services.h"
#include "sheetmath/eq_insert.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

InsertFlags flags_;

bool sticky(const tree* t) { return (t->type & STICKY_MASK) == STICKY_CLOSED; }
// One token of the sequence: a sticky node, or a construct holding BIND nodes (its parts are
// never taken apart, sticky or not).
bool token(const tree* t) {
  return sticky(t) || t->kind() == nk::BIND || (t->left != nullptr && t->left->kind() == nk::BIND) ||
         (t->right != nullptr && t->right->kind() == nk::BIND);
}
bool rebuild_grouped(const tree* t) { return (t->type & STICKY_MASK) != 0; }
int rebuild_prec(const tree* t) { return precedence_of(t->type); }
bool exactly(const tree* t, uint32_t word) { return t != nullptr && t->type == word; }

class Rebuild {
 public:
  Rebuild(eqRegion* region, int mode, tree* top, tree* target, tree* new_node)
      : region_(region), mode_(mode), top_(top), target_(target), new_node_(new_node) {}

  void flatten(tree* node) {
    if (node == nullptr) return;
    if ((node->type & HAS_LEFT_OPERAND) && node->left != nullptr && !token(node)) flatten(node->left);
    if ((mode_ == TREEDIT_AFTER || mode_ == TREEDIT_BEFORE) && exactly(new_node_, nw::NCLOSE) &&
        flags_.inserted == 0 && exactly(node, nw::LPAREN))
      node->type = nw::PARENS | STICKY_OPEN;
    tree* right = (node->type & HAS_RIGHT_OPERAND) && !token(node) ? node->right : nullptr;
    bool send_node = true;
    if (node == target_) {
      switch (mode_) {
        case TREEDIT_AFTER:
          pending_ = new_node_;
          set_current(new_node_);
          ++flags_.inserted;
          break;
        case TREEDIT_BEFORE:
          pending_ = target_;
          send(new_node_);
          send_node = false;
          set_current(exactly(new_node_->left, nw::NULLO) ? new_node_->left : new_node_);
          ++flags_.inserted;
          break;
        case TREEDIT_DELETE:
          drop(node);
          send_node = false;
          break;
        default:
          set_current(node);
      }
    }
    if (send_node) send(node);
    if (pending_ != nullptr) {
      tree* p = pending_;
      pending_ = nullptr;
      send(p);
    }
    if (right != nullptr) flatten(right);
  }

  void finish() {
    if (previous_ != nullptr) link(previous_);
    if (current_ != nullptr) link(current_);
    previous_ = current_ = nullptr;
  }

  // Frees what the rebuild dropped; the cursor never stays on a freed node.
  void free_dropped() {
    std::sort(free_.begin(), free_.end());
    free_.erase(std::unique(free_.begin(), free_.end()), free_.end());
    for (tree* t : free_) {
      if (region_ != nullptr && region_->getCurrentNode() == t) region_->setCurrentNode(top_);
      t->left = t->right = nullptr;
      t->parent = nullptr;
      sellnode(t);
    }
  }

 private:
  tree* cursor() const { return region_ != nullptr ? region_->getCurrentNode() : nullptr; }
  void set_current(tree* t) {
    if (region_ != nullptr) region_->setCurrentNode(t);
  }
  void move_cursor_from(tree* from, tree* to) {
    if (cursor() == from) set_current(to);
  }
  void drop(tree* t) {
    move_cursor_from(t, top_);
    free_.push_back(t);
  }

  void send(tree* node) {
    if (previous_ != nullptr) link(previous_);
    previous_ = current_;
    current_ = node;
  }

  void link(tree* n) {
    if (exactly(n, nw::PAIR)) {
      drop(n);
      return;
    }
    if (!token(n)) n->left = n->right = nullptr;
    tree* g = top_;
    while (g->right != nullptr && !token(g->right)) g = g->right;
    if (exactly(n, nw::NCLOSE)) {
      close_parenthesis(n, g);
      return;
    }
    if (!flags_.operator_insertion && exactly(n, nw::MINUS) && exactly(g, nw::NULLO)) n->type = nw::UMINUS;
    const bool big = exactly(n, nw::SUM) || exactly(n, nw::DERIVATIVE) || exactly(n, nw::INDEFINTG) ||
                     exactly(n, nw::PROD);
    while (!rebuild_grouped(n) && g != top_ && rebuild_prec(g) >= rebuild_prec(n) && g->tstAttr(nattr::RIGHT_CHILD) &&
           g->parent != nullptr) {
      if (big && rebuild_prec(g) <= 25) break;
      g = g->parent;
    }
    const bool empty_left = (n->type & HAS_LEFT_OPERAND) && n->left == nullptr;
    if (g->type & HAS_RIGHT_OPERAND) {
      if (exactly(g->right, nw::NULLO)) {
        tree* placeholder = g->right;
        g->right = nullptr;
        move_cursor_from(placeholder, g);
        free_.push_back(placeholder);
      }
      if (g->right == nullptr) {
        g->hangRight(n);
        fill(n);
        return;
      }
      if (empty_left) {
        tree* r = g->right;
        n->hangLeft(r);
        g->hangRight(n);
        fill(n);
        return;
      }
    }
    if (rebuild_grouped(n) && empty_left && g != top_ && g->parent != nullptr) {
      hang_where(g, n);
      n->hangLeft(g);
      fill(n);
      return;
    }
    tree* e = g;
    while (e->right != nullptr && (e->type & HAS_RIGHT_OPERAND) && !(token(e) && e != top_)) e = e->right;
    if (exactly(e, nw::NULLO) && e->parent != nullptr) {
      hang_where(e, n);
      move_cursor_from(e, n->parent);
      free_.push_back(e);
    } else if (exactly(e, nw::NAME) && exactly(n, nw::NAME)) {
      join_names(e, n);
      return;
    } else if (exactly(n, nw::NULLO)) {
      move_cursor_from(n, e);
      free_.push_back(n);
      return;
    } else if (e->parent != nullptr) {
      tree* pair = buynode(nw::PAIR);
      if (pair == nullptr) {
        free_.push_back(n);
        return;
      }
      hang_where(e, pair);
      pair->hangLeft(e);
      pair->hangRight(n);
    } else {
      free_.push_back(n);
      return;
    }
    fill(n);
  }

  void join_names(tree* e, tree* n) {
    const std::string left = e->text_or_empty();
    const int32_t at = static_cast<int32_t>(left.size());
    set_node_text(e, (left + n->text_or_empty()).c_str());
    if (cursor() == n) {
      int32_t pos = n->position;
      if (pos == POS_LEFT_END) pos = 0;
      set_current(e);
      if (pos == POS_RIGHT_END)
        e->position = POS_RIGHT_END;
      else
        e->setPos(at + pos);
    }
    free_.push_back(n);
  }

  void close_parenthesis(tree* n, tree* g) {
    tree* end = g;
    while (end->right != nullptr) end = end->right;
    tree* open = end;
    while ((open->type & STICKY_MASK) != STICKY_OPEN && open != top_ && open->parent != nullptr) open = open->parent;
    if ((open->type & STICKY_MASK) != STICKY_OPEN) {
      // Not linked; the caller owns the node it handed in.
      if (cursor() != n && n != new_node_) free_.push_back(n);
      return;
    }
    n->type = (open->type & ~STICKY_MASK) | STICKY_CLOSED;
    n->hangLeft(open->left);
    n->hangRight(open->right);
    if (open == top_) {
      top_ = n;
    } else {
      hang_where(open, n);
    }
    open->left = open->right = nullptr;
    move_cursor_from(open, n);
    free_.push_back(open);
    flags_.closed_by_rebuild = 1;
    tree* last = n;
    while (last->right != nullptr) last = last->right;
    fill(last);
  }

  static void fill(tree* n) {
    if ((n->type & HAS_RIGHT_OPERAND) && n->right == nullptr) n->hangRight(buynullo());
    if ((n->type & HAS_LEFT_OPERAND) && n->left == nullptr) n->hangLeft(buynullo());
  }

  eqRegion* region_;
  int mode_;
  tree* top_;
  tree* target_;
  tree* new_node_;
  tree* previous_ = nullptr;
  tree* current_ = nullptr;
  tree* pending_ = nullptr;
  std::vector<tree*> free_;
};

bool scope_type(const tree* t) {
  switch (t->type) {
    case nw::INARRAY: case nw::COMPUTE: case nw::BIND: case nw::INDEFINTG:
    case nw::NTH_DERIVATIVE | STICKY_CLOSED: case nw::LIMIT | STICKY_CLOSED:
    case nw::LIMITPLUS | STICKY_CLOSED: case nw::LIMITMIN | STICKY_CLOSED:
      return true;
    default:
      return t->parent != nullptr && (t->parent->type == nw::IMPORT_BITMAP || t->parent->type == nw::IMPORT_TS_BITMAP);
  }
}

tree* leftmost_leaf(tree* t) {
  while (t->left != nullptr || t->right != nullptr) t = t->left != nullptr ? t->left : t->right;
  return t;
}
tree* rightmost_leaf(tree* t) {
  while (t->left != nullptr || t->right != nullptr) t = t->right != nullptr ? t->right : t->left;
  return t;
}

}  // namespace

InsertFlags& insert_flags() { return flags_; }
void reset_insert_flags() { flags_ = InsertFlags(); }

void treedit(eqRegion* region, int mode, tree* root, tree* target, tree* new_node) {
  if (root == nullptr || target == nullptr) return;
  tree* cur = region != nullptr ? region->getCurrentNode() : nullptr;
  const int insmod = region != nullptr ? region->getInsmod() : 0;
  const int32_t position = cur != nullptr ? cur->position : -1;

  if (mode == TREEDIT_AFTER) {
    if (exactly(target, nw::PAIR) && target->right != nullptr) {
      target = target->right;
    } else if ((target->kind() == nk::UMINUS || target->kind() == nk::SIGMASUM || target->kind() == nk::NOT) &&
               target->right != nullptr) {
      target = target->right;
      if (exactly(target, nw::PAIR) && target->right != nullptr && target->right->kind() == nk::PARENS)
        target = target->right;
    }
  }
  tree* scope = root;
  if (legacy_read_depth() <= 0) {
    for (tree* a = target->parent; a != nullptr; a = a->parent)
      if (scope_type(a)) {
        scope = a;
        break;
      }
  }
  if (exactly(new_node, nw::LPAREN) && mode == TREEDIT_AFTER) {
    tree* last = scope;
    while (last->right != nullptr) last = last->right;
    if (last == target) new_node->type = nw::PARENS | STICKY_OPEN;
  }
  flags_.inserted = 0;
  if (mode == TREEDIT_DELETE && region != nullptr &&
      (target->type & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) == (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) {
    tree* leaf = insmod ? (target->right ? rightmost_leaf(target->right) : nullptr)
                        : (target->left ? leftmost_leaf(target->left) : nullptr);
    if (leaf != nullptr) {
      region->setCurrentNode(leaf);
      leaf->pos_at_right();
    }
  }
  // The top: the first sticky ancestor, or the scope.
  tree* entry = target;
  tree* top = nullptr;
  for (tree* a = target; a->parent != nullptr; a = a->parent) {
    if (sticky(a->parent) || a->parent == scope) {
      top = a->parent;
      entry = a;
      break;
    }
  }
  if (top == nullptr) return;
  const bool left_side = top->left == entry && !entry->tstAttr(nattr::RIGHT_CHILD);
  tree* old_left = top->left;
  tree* old_right = top->right;
  top->left = top->right = nullptr;
  Rebuild rebuild(region, mode, top, target, new_node);
  rebuild.flatten(left_side ? old_left : old_right);
  rebuild.finish();
  if (left_side) {
    tree* built = top->right != nullptr ? top->right : buynullo();
    top->hangLeft(built);
    top->hangRight(old_right);
  } else {
    if (top->right == nullptr) top->hangRight(buynullo());
    top->hangLeft(old_left);
  }
  rebuild.free_dropped();
  if (region != nullptr) {
    if (region->getCurrentNode() == nullptr && mode != TREEDIT_DELETE) region->setCurrentNode(target);
    tree* now = region->getCurrentNode();
    if (now != nullptr && now->kind() == nk::NCLOSE) {
      // A closing parenthesis that found nothing to close is not kept (the caller frees its own).
      region->setCurrentNode(top);
      if (now != new_node) sellnode(now);
      now = top;
    }
    if (now != nullptr && now->kind() == nk::EROOT && now->right != nullptr) {
      region->setCurrentNode(now->right);
      now = now->right;
    }
    // A node that kept the cursor keeps its place in the text.
    if (now != nullptr && now == cur && position != -1) now->position = position;
  }
}
