// Constructs with several places to fill, or that go to a particular level of the expression:
// program lines, integrals, sums, limits, derivatives and roots, the symbolic-evaluation arrow
// and its keyword list, strings, negations, unary operators, opening parentheses and calls.
#include <initializer_list>

#include "insert_support.h"
#include "sheetmath/eq_insert.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"

namespace {

uint32_t bare(uint32_t type) { return type & NTYPE_MASK; }
bool special_exactly(const tree* t, uint32_t word) { return t != nullptr && t->type == word; }
bool special_sticky(const tree* t) { return (t->type & STICKY_MASK) == STICKY_CLOSED; }
int operand_sides(uint32_t type) {
  return ((type & HAS_LEFT_OPERAND) ? 1 : 0) + ((type & HAS_RIGHT_OPERAND) ? 1 : 0);
}

bool is_left_operand(const tree* t) {
  return t->parent != nullptr && t->parent->left == t && !t->tstAttr(nattr::RIGHT_CHILD);
}

// A new solve arrow takes the operand's place: SOLVE(list(operand, ...), placeholder). False when
// memory runs out (nothing changed).
bool solve_over(tree* list, tree* operand) {
  tree* arrow = buynode(nw::SOLVE);
  if (arrow == nullptr) return false;
  replace_operand(operand, arrow);
  arrow->hangLeft(list);
  arrow->hangRight(buynullo());
  list->hangLeft(operand);
  return true;
}

tree* bind_of(tree* left, tree* right) {
  tree* b = buynode(nw::BIND);
  if (b == nullptr) return nullptr;
  b->hangLeft(left);
  b->hangRight(right);
  return b;
}

bool is_program_operator(const tree* t) {
  if (t == nullptr) return false;
  switch (t->kind()) {
    case nk::RETURN: case nk::ELSE: case nk::PROGRAM: case nk::IFTHEN: case nk::ONERROR: case nk::WHILE:
    case nk::FOR:
      return true;
    default:
      return false;
  }
}

bool whole_equation_form(const tree* t) {
  return t == nullptr || special_exactly(t, nw::GUI) || t->kind() == nk::SURFACE || t->kind() == nk::SKETCH ||
         t->kind() == nk::PLOT || t->kind() == nk::LOOMWORK || t->kind() == nk::IMPORT_BITMAP ||
         t->kind() == nk::IMPORT_TS_BITMAP || t->kind() == nk::METAFILE;
}

// A for loop's header is the loop variable's placeholder and the range; the range stands
// alone until the header is made around it here, with the loop, so that the variable's
// placeholder is there for the next key (layout would make it only when the loop is drawn).
void add_loop_variable(tree* loop) {
  tree* range = loop->right;
  if (range == nullptr || range->kind() == nk::LOCAL_ASSIGN) return;
  tree* header = buynode(node_word_of_kind(nk::LOCAL_ASSIGN));
  tree* variable = buynullo();
  if (header == nullptr || variable == nullptr) {
    sellnode(header);
    sellnode(variable);
    return;
  }
  loop->right = nullptr;
  range->parent = nullptr;
  header->hangLeft(variable);
  header->hangRight(range);
  loop->hangRight(header);
}

}  // namespace

int eqRegion::insertSpecialNode(uint32_t type) {
  tree* c = getCurrentNode();
  if (c == nullptr || c->parent == nullptr) return 0;
  const int kind = kind_of(type);
  static constexpr std::initializer_list<int> kConstructs = {
      nk::INDEFINTG, nk::NTHROOT, nk::CHEMELEM, nk::INTEGRAL, nk::VBINDSUM, nk::VBINDPROD, nk::NTH_DERIVATIVE,
      nk::LIMIT, nk::LIMITPLUS, nk::LIMITMIN, nk::RETURN, nk::ELSE, nk::PROGRAM, nk::IFTHEN, nk::ONERROR,
      nk::WHILE, nk::FOR};
  bool known = false;
  for (int k : kConstructs) known = known || k == kind;
  if (!known || type == nw::NULLO) return 0;
  // A construct goes around a whole function call.
  if (special_exactly(c->parent, nw::PAIR) && c->parent->right != nullptr && c->parent->right->kind() == nk::PARENS &&
      c->parent->parent != nullptr)
    c = c->parent;
  tree* n = buynode(type);
  if (n == nullptr) return 0;
  switch (kind) {
    case nk::INDEFINTG:
    case nk::NTHROOT:
      replace_operand(c, n);
      n->hangLeft(buynullo());
      n->hangRight(c);
      put_cursor(*this, c, -10);
      break;
    case nk::CHEMELEM:
      replace_operand(c, n);
      n->hangRight(c);
      put_cursor(*this, c, POS_RIGHT_END);
      break;
    case nk::INTEGRAL:
    case nk::VBINDSUM:
    case nk::VBINDPROD:
      replace_operand(c, n);
      n->hangLeft(bind_of(buynullo(), buynullo()));
      n->hangRight(bind_of(buynullo(), c));
      put_cursor(*this, c, POS_LEFT_END);
      break;
    case nk::NTH_DERIVATIVE:
    case nk::LIMIT:
    case nk::LIMITPLUS:
    case nk::LIMITMIN:
      replace_operand(c, n);
      n->hangLeft(buynullo());
      n->hangRight(bind_of(buynullo(), c));
      put_cursor(*this, c, POS_LEFT_END);
      break;
    default: {
      // Program operators go to the level of the program line the cursor is in.
      tree* level = c;
      for (tree* a = c; a != nullptr; a = a->parent) {
        const bool counts_sticky = special_sticky(a) && !(a->kind() == nk::LOCAL_ASSIGN && kind != nk::PROGRAM);
        if (a->kind() == nk::EROOT || counts_sticky) break;
        if (is_program_operator(a->parent)) {
          level = a;
          break;
        }
      }
      if ((kind == nk::ELSE || kind == nk::IFTHEN || kind == nk::ONERROR) &&
          precedence_of(level->type) < precedence_of(n->type) && !special_sticky(level)) {
        if (tree* paren = buy_auto_parens()) {
          insertNodeAbove(level, paren);
          level = paren;
        }
      }
      replace_operand(level, n);
      if (kind == nk::ELSE || kind == nk::RETURN) {
        n->hangRight(level);
        put_cursor(*this, level, -10);
      } else if (getInsmod()) {
        n->hangRight(level);
        n->hangLeft(buynullo());
        put_cursor(*this, n->left, -10);
      } else {
        n->hangLeft(level);
        n->hangRight(buynullo());
        put_cursor(*this, n->right, -10);
      }
      if (kind == nk::FOR) add_loop_variable(n);
    }
  }
  finish_insertion(n);
  return 1;
}

int eqRegion::insertSolveNode(tree* top) {
  tree* root = get_eqn();
  if (root == nullptr || whole_equation_form(top)) return 0;
  tree* m = root->top_math_node();
  if (m == nullptr) return 0;
  tree* arrow = buynode(nw::SOLVE);
  if (arrow == nullptr) return 0;
  tree* taken = nullptr;
  if (m->isGlobOrDef() && m->right != nullptr) {
    taken = m->right;
  } else if (m->kind() == nk::COMPUTE && m->left != nullptr) {
    taken = m->left;
  } else {
    taken = m;
  }
  replace_operand(taken, arrow);
  arrow->hangLeft(taken);
  arrow->hangRight(buynullo());
  put_cursor(*this, arrow, -10);
  finish_insertion(arrow);
  return 1;
}

int eqRegion::insertFirstListOpNode(uint32_t type) {
  if (kind_of(type) != nk::LIST) return 0;
  tree* c = getCurrentNode();
  tree* root = get_eqn();
  if (c == nullptr || root == nullptr) return 0;
  if (whole_equation_form(root->top_math_node())) return 1;
  if (c->kind() == nk::LIST || (c->parent != nullptr && c->parent->kind() == nk::LIST) ||
      (c->parent != nullptr && c->parent->kind() == nk::SOLVE && is_left_operand(c)))
    return 0;
  tree* list = buynode(type);
  if (list == nullptr) return 0;
  tree* at = c;
  while (at != nullptr && at->kind() != nk::SOLVE && at->kind() != nk::LIST && at->kind() != nk::EROOT) at = at->parent;
  if (at == nullptr) {
    sellnode(list);
    return 0;
  }
  if (at->kind() == nk::EROOT) {
    tree* m = root->top_math_node();
    tree* taken = m;
    if (m->isGlobOrDef() && m->right != nullptr)
      taken = m->right;
    else if (m->kind() == nk::COMPUTE && m->left != nullptr)
      taken = m->left;
    if (!solve_over(list, taken)) {
      sellnode(list);
      return 0;
    }
  } else if (at->kind() == nk::LIST) {
    const bool use_left = at->parent != nullptr && at->parent->kind() == nk::LIST;
    tree* operand = use_left ? at->left : at->right;
    if (operand == nullptr) {
      sellnode(list);
      return 0;
    }
    replace_operand(operand, list);
    list->hangLeft(operand);
  } else {
    tree* solve = at;
    if (solve->right != nullptr && solve->right->kind() != nk::NULLO) {
      tree* result = solve->right;
      const bool held = tree_contains_node(getCurrentNode(), result);
      tree* empty = buynullo();
      replace_operand(result, empty);
      selltree(result);
      if (held) setCurrentNode(empty);
      c = nullptr;  // the cursor stood in the freed result, or elsewhere
    }
    tree* now = getCurrentNode();
    if (c != nullptr && (now == solve || now == solve->right)) {
      if (!solve_over(list, solve)) {
        sellnode(list);
        return 0;
      }
    } else {
      tree* operand = solve->left;
      replace_operand(operand, list);
      list->hangLeft(operand);
    }
  }
  list->hangRight(buynullo());
  put_cursor(*this, list->right, -10);
  finish_insertion(list);
  return 1;
}

int eqRegion::insertUnaryNode(uint32_t type) {
  const uint32_t b = bare(type);
  if (b == nw::LPAREN || b == nw::NCLOSE || operand_sides(type) != 1) return 0;
  tree* c = getCurrentNode();
  if (c == nullptr || c->parent == nullptr) return 0;
  if (special_exactly(c, nw::NAME)) {
    if (tree* part = get_new_tree(c, c, 1)) {
      // The split-off part follows the name with an operator placeholder between them.
      tree* holder = buynode(nw::TIMES);
      if (holder == nullptr) {
        selltree(part);
        return 0;
      }
      SetAltAttributes(holder, 1);
      replace_operand(c, holder);
      holder->hangLeft(c);
      holder->hangRight(part);
      setCurrentNode(part);
      c = part;
    }
  }
  if (get_expand_mode() && command_code_ != '(' && command_code_ != ')' && is_op_sticky(c->parent->type))
    c->parent->type |= STICKY_CLOSED;
  tree* u = buynode(type);
  if (u == nullptr) return 0;
  // The cursor moves first: guarding may drop a parenthesis that held it.
  if (!special_exactly(c, nw::NULLO)) {
    setCurrentNode(u);
    u->pos_at_right();
  }
  insertNodeAbove(c, u);
  guardAbove(u);
  tree* now = getCurrentNode();
  if (!special_exactly(now, nw::NULLO) && now->parent != nullptr && now->parent->type == type) now = now->parent;
  put_cursor(*this, now, -10);
  return 1;
}

int eqRegion::insertBinaryNode(uint32_t type, tree* top) {
  (void)top;
  tree* c = getCurrentNode();
  if (operand_sides(type) != 2 || !getInsmod() || !special_exactly(c, nw::PAIR) || c->parent == nullptr ||
      c->parent->kind() == nk::OPHOLDER)
    return 0;
  const bool negation = bare(type) == nw::MINUS;
  tree* n = buynode(negation ? nw::UMINUS : type);
  if (n == nullptr) return 0;
  insertNodeAbove(c, n);
  if (negation) {
    // A negation has no left place: the cursor stays on the call it negates.
    put_cursor(*this, c, -10);
    return 1;
  }
  n->hangLeft(buynullo());
  put_cursor(*this, n->left, -10);
  return 1;
}

int eqRegion::insertMinus(uint32_t type) {
  tree* c = getCurrentNode();
  if (type != nw::MINUS || c == nullptr || c->parent == nullptr) return 0;
  if ((c->type & (HAS_LEFT_OPERAND | HAS_RIGHT_OPERAND)) != 0 || c->position != POS_LEFT_END ||
      c->parent->kind() == nk::PAIR)
    return 0;
  tree* n = buynode(nw::UMINUS);
  if (n == nullptr) return 0;
  replace_operand(c, n);
  n->hangRight(c);
  return 1;
}

int eqRegion::insertLPAREN(uint32_t type) {
  tree* c = getCurrentNode();
  if (bare(type) != nw::LPAREN || !special_exactly(c, nw::PAIR) || c->parent == nullptr) return 0;
  tree* open = buynode(nw::PARENS | STICKY_OPEN);
  if (open == nullptr) return 0;
  insertNodeAbove(c, open);
  return 1;
}

int eqRegion::convertLPAREN(uint32_t type) {
  tree* c = getCurrentNode();
  if (bare(type) != nw::LPAREN || c == nullptr || c->parent == nullptr) return 0;
  const bool is_name = c->kind() == nk::NAME;
  if (!cursor_at_start_of_name(this) && !(c->position < 0 && !is_name)) return 0;
  tree* open = buynode(nw::PARENS | STICKY_OPEN);
  if (open == nullptr) return 0;
  // A fraction's denominator or an exponent keeps the parenthesis typed into it: its operator is
  // sticky from here on, as it is for any other key typed there.
  if (get_expand_mode() && is_op_sticky(c->parent->type)) c->parent->type |= STICKY_CLOSED;
  insertNodeAbove(c, open);
  return 1;
}

int eqRegion::insertStringNode(uint32_t type) {
  (void)type;
  tree* c = getCurrentNode();
  if (command_code_ != '"' || !special_exactly(c, nw::NULLO) || c->parent == nullptr) return 0;
  tree* s = buytextnode(nw::STRING, "\"\"");
  if (s == nullptr) return 0;
  s->font_style = 0;
  replace_and_free(c, s);
  if (s->parent == nullptr) {
    sellnode(s);
    return 0;
  }
  setCurrentNode(s);
  s->position = 1;
  return 1;
}

void eqRegion::insert_function_call(const char* name, int arguments) {
  tree* c = getCurrentNode();
  if (c == nullptr || c->parent == nullptr || special_exactly(c, nw::GUI) || name == nullptr) return;
  tree* args = buynullo();
  for (int i = 1; i < arguments && args != nullptr; ++i) {
    tree* seq = buynode(nw::SEQUENCE);
    if (seq == nullptr) break;
    seq->hangLeft(args);
    seq->hangRight(buynullo());
    args = seq;
  }
  tree* paren = buynode(CLOSED_PARENS);
  tree* call = buynode(nw::PAIR);
  tree* fname = buyname(name);
  if (args == nullptr || paren == nullptr || call == nullptr || fname == nullptr) {
    selltree(args);
    sellnode(paren);
    sellnode(call);
    sellnode(fname);
    return;
  }
  fname->font_style = 1;
  paren->hangRight(args);
  call->hangLeft(fname);
  call->hangRight(paren);
  if (mark().state != eqMarkRecord::PENDING_DELETE) {
    tree* old = special_exactly(c->parent, nw::PAIR) && c->parent->parent != nullptr ? c->parent : c;
    replace_tree_by_tree(old, call);
    paste_in_first_nullo(*this, call, old);
    setCurrentNode(old);
    put_cursor(*this, old, -10);
  } else {
    replaceDragSelection();
    tree* slot = getCurrentNode();
    replace_and_free(slot, call);
    if (call->parent == nullptr) {
      selltree(call);
      return;
    }
    put_cursor(*this, first_placeholder(call) != nullptr ? first_placeholder(call) : call, SIDE_RIGHT);
  }
  finish_insertion(call);
}
