// Inserting the operator of a typed key at the cursor: the selection prepared or typed over, the
// special constructs offered the key first, then the operator hung above the node the cursor
// box stands on, or the older path that rebuilds the tree around the cursor by precedence.
#include <cctype>

#include "insert_support.h"
#include "sheetmath/eq_insert.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

bool binary(uint32_t type) { return (type & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) == (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND); }
bool postfix(uint32_t type) { return (type & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) == HAS_LEFT_OPERAND; }
bool prefix(uint32_t type) { return (type & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) == HAS_RIGHT_OPERAND; }
uint32_t bare(uint32_t type) { return type & NTYPE_MASK; }
bool exactly(const tree* t, uint32_t word) { return t != nullptr && t->type == word; }

bool graph_or_component(const tree* c) {
  return exactly(c, nw::GUI) || exactly(c, nw::SURFACE) || exactly(c, nw::SKETCH) || exactly(c, nw::PLOT) ||
         c->kind() == nk::LOOMWORK;
}

}  // namespace

bool is_name_character(int code) {
  if (code == -214) return true;
  if (code < 0 || code > 255) return false;
  if (code >= 161) return true;
  return std::isalnum(code) || code == '%' || code == '\'' || code == '.' || code == '_' || code == 145 || code == 146;
}

void put_cursor(eqRegion& region, tree* node, int code) {
  if (node == nullptr) return;
  if (code == SIDE_RIGHT || code == SIDE_LEFT) {
    region.setCursorBox(node, code);
    if (code == SIDE_RIGHT && region.getCurrentNode() == node && node->kind() != nk::NAME &&
        node->kind() != nk::STRING)
      node->pos_at_right();
    return;
  }
  region.setCursorBox(node, -10);
  if (tree* now = region.getCurrentNode(); now != nullptr && (code == POS_LEFT_END || code == POS_RIGHT_END))
    now->position = code;
}

tree* first_placeholder(tree* t) {
  if (t == nullptr) return nullptr;
  if (tree* l = first_placeholder(t->left)) return l;
  if (t->kind() == nk::NULLO && t->type == nw::NULLO) return t;
  return first_placeholder(t->right);
}

tree* paste_in_first_nullo(eqRegion& region, tree* construct, tree* part) {
  tree* slot = first_placeholder(construct);
  if (slot == nullptr || slot->parent == nullptr || part == nullptr) return nullptr;
  replace_operand(slot, part);
  if (region.getCurrentNode() == slot) region.setCurrentNode(part);
  sellnode(slot);
  return part;
}

void eqRegion::finish_insertion(tree* changed) {
  tree* root = get_eqn();
  tree* now = getCurrentNode();
  if (now == nullptr || root == nullptr || !tree_contains_node(now, root)) {
    setCurrentNode(nullptr);
    if (root != nullptr && root->right != nullptr) setCursorBox(root->right, -10);
  }
  cursor_stream().rebuild(root, getCurrentNode());
  editing_change_made(changed != nullptr ? changed : getCurrentNode(), 0);
  endcmd();
}

bool rebuilt_with(eqRegion& region, int mode, tree* target, tree* node) {
  const bool closing = node->type == nw::NCLOSE;
  treedit(&region, mode, region.get_eqn(), target, node);
  if (tree_contains_node(node, region.get_eqn())) return true;
  // A closing parenthesis that found nothing to close is the caller's; a node merged into
  // another (a name joined to a name) the rebuild freed.
  if (closing) sellnode(node);
  return false;
}

// Places an operator at the current node: before it (side 0, or at the start of a name) or
// after it; a split-off operand goes into the operator's first placeholder.
void insert_at_current(eqRegion& region, tree* operand, tree* op, int side) {
  tree* c = region.getCurrentNode();
  if (c == nullptr || op == nullptr) return;
  if (side == 0 || cursor_at_start_of_name(&region)) {
    const bool at_left = c->position == POS_LEFT_END || c->position == 0;
    if (!rebuilt_with(region, TREEDIT_BEFORE, c, op)) {
      selltree(operand);
      return;
    }
    // The rebuild may have merged the target away (a name joined, a call taken apart).
    tree* kept = tree_contains_node(c, region.get_eqn()) ? c : op;
    if (exactly(op->left, nw::NULLO)) {
      put_cursor(region, op->left, at_left ? POS_LEFT_END : POS_RIGHT_END);
    } else {
      put_cursor(region, kept, SIDE_RIGHT);
    }
    if (operand != nullptr) {
      if (paste_in_first_nullo(region, op, operand) != nullptr)
        put_cursor(region, kept, POS_LEFT_END);
      else
        selltree(operand);
    }
    insert_flags().operator_insertion = 0;
    return;
  }
  if (!rebuilt_with(region, TREEDIT_AFTER, c, op)) {
    selltree(operand);
    return;
  }
  tree* now = region.getCurrentNode();
  if (exactly(op, nw::SURFACE) || exactly(op, nw::SKETCH)) {
    if (op->left != nullptr) region.setCurrentNode(op->left);
  } else if (now != nullptr && binary(now->type) && now->left != nullptr && now->left->kind() == nk::NULLO) {
    region.setCurrentNode(now->left);
  } else if (now != nullptr && exactly(now->right, nw::NULLO)) {
    region.setCurrentNode(now->right);
  }
  now = region.getCurrentNode();
  if (now != nullptr && operand != nullptr && now->kind() == nk::NULLO) {
    paste_in_first_nullo(region, now->parent, operand);
    region.getCurrentNode()->position = POS_LEFT_END;
  } else if (operand != nullptr) {
    selltree(operand);
  }
}

namespace {

bool arithmetic(const tree* t) {
  switch (t->type & NTYPE_MASK) {
    case nw::PLUS: case nw::MINUS: case nw::TIMES: case nw::DIVIDE: case nw::IDIVIDE:
      return true;
    default:
      return false;
  }
}

// An operator typed after the operand of a factorial: the factorial moves on to a new operand
// after the operator. False when the cursor is not there or no case applies.
bool insert_after_factorial_operand(eqRegion& region, tree* op) {
  tree* c = region.getCurrentNode();
  if (c == nullptr || !arithmetic(op) || (c->type & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) != 0 ||
      c->position != POS_RIGHT_END)
    return false;
  tree* p = c->parent;
  if (p == nullptr || p->type != nw::FACTORIAL || p->parent == nullptr) return false;
  tree* b = p->parent;
  const bool b_binary = binary(b->type);
  const bool p_right = b->right == p && p->tstAttr(nattr::RIGHT_CHILD);
  tree* a = b->parent;
  auto refill = [&] {
    // The factorial's operand becomes an empty placeholder after the operator.
    p->left = nullptr;
    op->hangLeft(c);
    op->hangRight(p);
    p->hangLeft(buynullo());
  };
  auto wrapped = [&](tree* node) -> tree* {
    tree* paren = buynode(CLOSED_PARENS);
    if (paren == nullptr) return node;
    paren->hangRight(node);
    return paren;
  };
  if (b_binary && arithmetic(b) && p_right && a != nullptr && (a->kind() == nk::PARENS || arithmetic(a)) &&
      precedence_of(b->type) >= precedence_of(a->type)) {
    // A tighter operator stays below B (climbing above B would regroup what was typed).
    if (op->type == nw::DIVIDE || precedence_of(op->type) > precedence_of(b->type)) {
      refill();
      b->hangRight(op);
    } else if (precedence_of(op->type) < precedence_of(b->type)) {
      refill();
      b->hangRight(wrapped(op));
    } else {
      p->left = nullptr;
      b->hangRight(c);
      hang_where(b, op);
      op->hangLeft(b);
      op->hangRight(p);
      p->hangLeft(buynullo());
    }
  } else if (b_binary && !p_right &&
             (((b->type == nw::PLUS || b->type == nw::TIMES) && (op->type == nw::PLUS || op->type == nw::TIMES)) ||
              b->type == nw::IDIVIDE)) {
    refill();
    b->hangLeft(precedence_of(op->type) < precedence_of(b->type) ? wrapped(op) : op);
  } else if ((b->type & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) == HAS_RIGHT_OPERAND &&
             (b->type == nw::SQRT || b->kind() == nk::PARENS || b->kind() == nk::EROOT)) {
    hang_where(p, op);
    refill();
  } else {
    return false;
  }
  region.setCurrentNode(p->left);
  p->left->pos_at_left();
  region.finish_insertion(p->left);
  return true;
}

}  // namespace

// An operator typed on a name or placeholder.
void insert_operator_on_leaf(eqRegion& region, tree* node, int code) {
  const int insmod = region.getInsmod();
  tree* op = region.makenode(code);
  if (op == nullptr) return;
  if (node == region.getCurrentNode() && insert_after_factorial_operand(region, op)) return;
  const uint32_t word = op->type;
  if (word == nw::GUI || word == nw::SURFACE || word == nw::SKETCH || word == nw::PLOT || word == nw::DEFINE ||
      word == nw::GLOBEQ || op->kind() == nk::LOOMWORK) {
    for (tree* a = node->parent != nullptr ? node->parent : node; a != nullptr && a->kind() != nk::EROOT; a = a->parent)
      if (a->type & STICKY_MASK) {
        sellnode(op);
        return;
      }
  }
  const bool lparen = exactly(op, nw::LPAREN);
  tree* part = region.get_new_tree(region.getCurrentNode(), node, lparen ? 1 : 0);
  if (part != nullptr && !lparen) region.setInsmod(1);
  insert_flags().operator_insertion = part == nullptr && exactly(op, nw::MINUS) ? 0 : 1;
  if (lparen && part != nullptr) {
    // The rest of the name stays after the parenthesis.
    insert_at_current(region, nullptr, op, 1);
    selltree(part);
  } else {
    insert_at_current(region, part, op, region.getInsmod() == 0 ? 1 : 0);
  }
  region.setInsmod(insmod);
  insert_flags().operator_insertion = 0;
}

int eqRegion::tree_cmd_process(int flag) {
  tree* c = getCurrentNode();
  if (c == nullptr) return 0;
  uint32_t t = keycode_to_node_type(command_code_);
  if (c->kind() == nk::SOLVE) {
    const int k = kind_of(t);
    if (k != nk::DEFINE && k != nk::GLOBEQ && k != nk::COMPUTE && k != nk::SOLVE && k != nk::LIST) return 0;
  }
  // The key changes the tree, perhaps freeing the node the equation's error blames (a selection
  // typed over, a placeholder filled): the error goes first.
  remerr();
  c = getCurrentNode();
  if (c == nullptr) return 0;
  // The selection: wrapped in a parenthesis, or typed over.
  int prepared = 0;
  if (mark().state != eqMarkRecord::PENDING_DELETE) {
    const int32_t position = c->position;
    if (flag && c->parent != nullptr && c->parent->left != nullptr) {
      setCurrentNode(c->parent->left);
      prepared = prepareNode();
      if (!prepared) setCurrentNode(c);
    } else {
      prepared = prepareNode();
      if (prepared && is_op_sticky(t)) {
        removeUnary(getCurrentNode());
        prepared = 0;
      }
    }
    if (getCurrentNode() != nullptr && prepared) getCurrentNode()->position = position;
  } else {
    prepared = replaceDragSelection();
  }
  c = getCurrentNode();
  tree* top = get_eqn() != nullptr ? get_eqn()->right : nullptr;

  // Constructs that take the key first.
  if (insertSpecialNode(t)) return 1;
  if (bare(t) == nw::SOLVE) {
    insertSolveNode(top);
    return 1;
  }
  if (insertFirstListOpNode(t) || insertBinaryNode(t, top) || insertStringNode(t) || insertUnaryNode(t) ||
      insertLPAREN(t)) {
    finish_insertion(getCurrentNode());
    return 1;
  }
  if ((graph_or_component(c) || exactly(c, nw::COMPUTE) || exactly(c, nw::PAIR)) &&
      !(c->parent != nullptr && c->parent->kind() == nk::OPHOLDER)) {
    oldway(command_code_, 0);
    return 1;
  }
  if (insertMinus(t) || convertLPAREN(t)) {
    finish_insertion(getCurrentNode());
    return 1;
  }
  if (t == nw::NCLOSE && c->kind() == nk::LPAREN) {
    c->type = CLOSED_PARENS;
    finish_insertion(c);
    return 1;
  }
  if (insertNode(t, flag)) return 1;
  // A node without operands (break, continue) takes only a placeholder's place.
  if ((t & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) == 0 && !exactly(getCurrentNode(), nw::NULLO)) {
    endcmd();
    return 1;
  }

  tree* part = nullptr;
  if (exactly(c, nw::NAME) && !c->tstAttr(nattr::RIGHT_CHILD) && exactly(c->parent, nw::PAIR)) {
    part = get_new_tree(c, c, t == nw::LPAREN ? 1 : 0);
    put_cursor(*this, c->parent, -10);
  }
  if (exactly(getCurrentNode(), nw::NULLO) && t == nw::MINUS) {
    oldway(command_code_, 0);
    return 1;
  }
  if (replaceOpholder(t, prepared)) return 1;
  const bool split_before = part != nullptr;
  if (!split_before && exactly(getCurrentNode(), nw::NAME)) {
    part = get_new_tree(getCurrentNode(), getCurrentNode(), t == nw::LPAREN ? 1 : 0);
    if (part != nullptr) put_cursor(*this, getCurrentNode(), -10);
  }
  const int saved_insmod = getInsmod();
  if (part != nullptr) setInsmod(1);
  if ((getInsmod() || cursor_at_start_of_name(this)) && t == nw::MINUS) t = nw::UMINUS;

  tree* n = buynode(t);
  c = getCurrentNode();
  if (n == nullptr || c == nullptr || c->parent == nullptr) {
    sellnode(n);
    selltree(part);
    setInsmod(saved_insmod);
    return 0;
  }
  bool needs_paren = precedence_of(c->type) < precedence_of(n->type) && c->type != CLOSED_PARENS;
  if (bare(t) == nw::DIVIDE || (t & STICKY_MASK) != 0) {
    n->type |= STICKY_CLOSED;
    needs_paren = false;
  }
  replace_operand(c, n);
  if (getInsmod() || cursor_at_start_of_name(this)) {
    if (postfix(n->type)) {
      n->hangLeft(c);
    } else if (binary(n->type)) {
      n->hangRight(c);
      n->hangLeft(buynullo());
      put_cursor(*this, n->left, SIDE_RIGHT);
    } else {
      n->hangRight(c);
      put_cursor(*this, n, SIDE_RIGHT);
    }
  } else if (binary(n->type)) {
    if (is_op_sticky(n->type)) n->type |= STICKY_CLOSED;
    n->hangLeft(c);
    n->hangRight(buynullo());
    if (n->tstAttr(nattr::RIGHT_CHILD) && n->parent != nullptr &&
        precedence_of(n->parent->type) == precedence_of(n->type) && !prepared) {
      if (tree* paren = buy_auto_parens()) insertNodeAbove(n, paren);
    }
    put_cursor(*this, n->left != nullptr && n->left->kind() == nk::NULLO ? n->left : n->right, SIDE_RIGHT);
  } else if (postfix(n->type)) {
    n->hangLeft(c);
    put_cursor(*this, n, SIDE_RIGHT);
  } else if (prefix(n->type)) {
    n->hangRight(c);
    put_cursor(*this, n, SIDE_RIGHT);
  } else {
    // No operand: the placeholder goes.
    selltree(c);
    c = nullptr;
    needs_paren = false;
    put_cursor(*this, n, SIDE_RIGHT);
  }
  if (needs_paren && c->parent != nullptr) {
    if (tree* paren = buynode(CLOSED_PARENS)) {
      hang_where(c, paren);
      paren->hangRight(c);
    }
  }
  if (part != nullptr) {
    if (paste_in_first_nullo(*this, n, part) != nullptr)
      put_cursor(*this, part, POS_RIGHT_END);
    else
      selltree(part);
    setInsmod(saved_insmod);
  }
  if (!prepared) guardAbove(n);
  finish_insertion(n);
  return 1;
}

int eqRegion::insertNode(uint32_t type, int flag) {
  tree* c = getCurrentNode();
  if (c == nullptr) return 0;
  const uint32_t own = keycode_to_node_type(command_code_);
  if (!graph_or_component(c) && !exactly(c, nw::COMPUTE) && !exactly(c, nw::PAIR) &&
      !is_name_character(command_code_) && bare(type) != nw::LPAREN && type != nw::NCLOSE) {
    if (prefix(own) || postfix(own)) return 0;
    if (is_op_sticky(type) && bare(type) != nw::DIVIDE && !(bare(type) == nw::POWER && c->kind() != nk::UMINUS))
      return 0;
    const bool leaf = c->type == nw::NAME || c->type == nw::STRING;
    if ((c->type & STICKY_MASK) == 0 && !leaf && c->type != nw::NULLO && !prefix(c->type) && !postfix(c->type))
      return 0;
  }
  // An operator placeholder above may take the key.
  for (tree* a = c->parent; a != nullptr && a->kind() != nk::PARENS; a = a->parent) {
    if (a->kind() == nk::OPHOLDER && binary(type)) {
      const int32_t position = c->position;
      eqCursorStream& s = cursor_stream();
      s.rebuild(get_eqn(), nullptr);
      s.set_current(c);
      const int index = s.current_index();
      setCurrentNode(a);
      a->position = position;
      oldway(command_code_, 1);
      // The cursor goes back to the stop it stood on: a name at the end it was nearer, any other
      // node on its side (a place inside a name is no position of an operator).
      s.rebuild(get_eqn(), nullptr);
      if (tree* back = s.stop(index)) {
        const bool at_left = position == POS_LEFT_END || position == 0;
        if (back->kind() == nk::NAME || back->kind() == nk::STRING)
          put_cursor(*this, back, at_left ? SIDE_LEFT : SIDE_RIGHT);
        else
          put_cursor(*this, back, at_left ? POS_LEFT_END : POS_RIGHT_END);
      }
      if (tree* now = getCurrentNode(); now != nullptr && now->kind() != nk::NAME && now->kind() != nk::STRING &&
                                        now->position != POS_LEFT_END && now->position != POS_RIGHT_END)
        now->position = POS_RIGHT_END;
      finish_insertion(getCurrentNode());
      return 1;
    }
  }
  const int32_t position = c->position;
  oldway(command_code_, flag);
  if (flag && getCurrentNode() == c && c->kind() == nk::NAME) {
    c->position = position;
    finish_insertion(c);
  }
  return 1;
}

int eqRegion::replaceOpholder(uint32_t type, int selection_made) {
  tree* c = getCurrentNode();
  if (c == nullptr || c->parent == nullptr || c->parent->kind() != nk::OPHOLDER || selection_made || !binary(type))
    return 0;
  if (is_op_sticky(type) && bare(type) != nw::DIVIDE && bare(type) != nw::POWER) return 0;
  tree* holder = c->parent;
  const bool right = c->tstAttr(nattr::RIGHT_CHILD);
  const bool at_left = c->position == POS_LEFT_END || c->position == 0;
  const bool at_right = c->position == POS_RIGHT_END || c->kind() != nk::NAME;
  if ((right && at_left) || (!right && at_right)) setCurrentNode(holder);
  oldway(command_code_, 0);
  return 1;
}

int eqRegion::prepareNode() {
  if (!mark().complete()) return 0;
  tree* marked = mark().marked_node();
  if (marked == nullptr || marked->parent == nullptr || marked->kind() == nk::EROOT) return 0;
  tree* paren = buy_auto_parens();
  if (paren == nullptr) return 0;
  const int32_t position = getCurrentNode() != nullptr ? getCurrentNode()->position : POS_RIGHT_END;
  insertNodeAbove(marked, paren);
  mark().clear();
  setCurrentNode(paren);
  paren->position = position;
  return 1;
}

int eqRegion::replaceDragSelection() {
  tree* marked = mark().marked_node();
  mark().clear();
  if (marked == nullptr || marked->parent == nullptr || marked->kind() == nk::EROOT) return 0;
  tree* placeholder = buynullo();
  if (placeholder == nullptr) return 0;
  replace_operand(marked, placeholder);
  selltree(marked);
  placeholder->pos_at_left();
  setCurrentNode(placeholder);
  return 0;
}

int eqRegion::oldway(int code, int flag) {
  insert_flags().closed_by_rebuild = 0;
  tree* before = getCurrentNode();
  if (before == nullptr) return 0;
  // The rebuild frees nodes (placeholders filled, names joined), perhaps the one the equation's
  // error blames: the error goes now and comes back with the next calculation if it holds.
  remerr();
  before = getCurrentNode();
  if (before == nullptr) return 0;
  if (code == ')') {
    if ((cursor_at_start_of_name(this) && before->kind() != nk::NULLO) || getInsmod()) {
      finish_insertion(before);
      return 0;
    }
    tree* last = before;
    while (last->right != nullptr && (last->type & HAS_RIGHT_OPERAND)) last = last->right;
    put_cursor(*this, last, -10);
    setInsmod(0);
  }
  tree* c = getCurrentNode();
  if (get_expand_mode() && code != '(' && code != ')' && c->parent != nullptr && is_op_sticky(c->parent->type)) {
    tree* p = c->parent;
    p->type |= STICKY_CLOSED;
    if (p->kind() == nk::UMINUS && p->parent != nullptr && is_op_sticky(p->parent->type))
      p->parent->type |= STICKY_CLOSED;
  }
  tree* parent = c->parent;
  const uint32_t parent_type = parent != nullptr ? parent->type : 0;
  if (c->kind() == nk::NULLO) {
    insertOnNullo(code, parent_type, parent);
  } else if (c->kind() == nk::NAME || c->kind() == nk::STRING) {
    insertOnName(code, parent_type, parent);
  } else if (insertOnOperator(code, c->NTYPE(), c)) {
    return 0;
  }
  if (!flag) {
    finish_insertion(getCurrentNode());
    if (code == ')') insertRPAREN(before);
  }
  return 0;
}

void eqRegion::insertOnNullo(int code, uint32_t parent_type, tree* parent) {
  tree* c = getCurrentNode();
  if (is_name_character(code)) {
    smodify(c, code);
    return;
  }
  if (parent != nullptr && (parent_type & NTYPE_MASK) == nw::DERIVATIVE && parent->left == c) {
    put_cursor(*this, parent, -10);
    tree_cmd_process(0);
    return;
  }
  insert_operator_on_leaf(*this, c, code);
}

void eqRegion::insertOnName(int code, uint32_t parent_type, tree* parent) {
  tree* c = getCurrentNode();
  if (is_name_character(code)) {
    smodify(c, code);
    return;
  }
  const uint32_t pbare = parent_type & NTYPE_MASK;
  if (parent != nullptr && (pbare == nw::SUM || pbare == nw::PROD) && parent->left == c) {
    if (tree* paren = buynode(CLOSED_PARENS)) {
      parent->hangLeft(paren);
      paren->hangRight(c);
    }
  }
  if (getInsmod() || cursor_at_start_of_name(this)) {
    tree* n = makenode(code);
    if (n == nullptr) return;
    tree* part = get_new_tree(c, c, exactly(n, nw::LPAREN) ? 1 : 0);
    if (exactly(n, nw::MINUS)) n->type = nw::UMINUS;
    insert_flags().operator_insertion = 1;
    insert_at_current(*this, part, n, 0);
    insert_flags().operator_insertion = 0;
    return;
  }
  if (parent != nullptr && parent->kind() == nk::BIND && parent->left == c && parent->parent != nullptr &&
      parent->parent->type == (nw::INTEGRAL | STICKY_CLOSED) && parent->parent->right == parent) {
    put_cursor(*this, parent->parent, -10);
    c = getCurrentNode();
  }
  tree* p = c->parent;
  if (p != nullptr && p->left == c && !c->tstAttr(nattr::RIGHT_CHILD) &&
      (p->NTYPE() == nw::INDEFINTG || p->NTYPE() == nw::DERIVATIVE)) {
    put_cursor(*this, p, -10);
    tree_cmd_process(0);
    return;
  }
  if (code == ')' && c->kind() == nk::NAME) c->pos_at_right();
  insert_operator_on_leaf(*this, c, code);
}

int eqRegion::insertOnOperator(int code, uint32_t type, tree* node) {
  const uint32_t d = type & NTYPE_MASK;
  if (d == nw::GUI || d == nw::SURFACE || d == nw::SKETCH || d == nw::PLOT || kind_of(d) == nk::LOOMWORK ||
      kind_of(d) == nk::EROOT || d == nw::BIND) {
    // Nothing changes: the key leaves the equation.
    cmdexit();
    if (code == ')') insertRPAREN(node);
    return 1;
  }
  const uint32_t key_type = keycode_to_node_type(code);
  if (kind_of(d) == nk::OPHOLDER && binary(key_type)) {
    node->type = (node->type & ~0xFFFFu) | (key_type & NTYPE_MASK);
    if (is_op_sticky(key_type)) node->type |= STICKY_CLOSED;
    guardAbove(node);
    tree* paren = node->parent;
    if (paren != nullptr && paren->kind() == nk::PARENS && paren->parent != nullptr) {
      const int above = precedence_of(paren->parent->type);
      const int mine = precedence_of(node->type);
      if (above < mine) {
        removeUnary(paren);
      } else if (above == mine) {
        removeUnary(paren);
        if (node->parent != nullptr) treedit(this, TREEDIT_NONE, get_eqn(), node->parent, nullptr);
      }
    }
    return 0;
  }
  tree* n = nullptr;
  if (is_name_character(code) && code > 0) {
    n = buynullo();
    if (n != nullptr) smodify(n, code);
  } else {
    n = makenode(code);
  }
  if (n == nullptr) return 0;
  tree* c = getCurrentNode();
  if (!getInsmod() && !cursor_at_start_of_name(this)) {
    insert_flags().operator_insertion = 1;
    const bool kept = rebuilt_with(*this, TREEDIT_AFTER, c, n);
    insert_flags().operator_insertion = 0;
    if (!kept) return 0;
    tree* now = getCurrentNode();
    if (now != nullptr && binary(now->type) && exactly(now->left, nw::NULLO))
      setCurrentNode(now->left);
    else if (now != nullptr && exactly(now->right, nw::NULLO))
      setCurrentNode(now->right);
    pack_and_invalidate(1);
    return 0;
  }
  if (exactly(n, nw::MINUS)) n->type = nw::UMINUS;
  while (c->left != nullptr && postfix(c->type)) c = c->left;
  if (exactly(c, nw::PAIR) && c->left != nullptr && c->right != nullptr && c->right->kind() == nk::PARENS) c = c->left;
  if (!rebuilt_with(*this, TREEDIT_BEFORE, c, n)) return 0;
  // The rebuild may have merged the target away (a name joined to the new one).
  if (exactly(n->left, nw::NULLO))
    put_cursor(*this, n->left, SIDE_RIGHT);
  else
    put_cursor(*this, tree_contains_node(c, get_eqn()) ? c : n, SIDE_RIGHT);
  return 0;
}
