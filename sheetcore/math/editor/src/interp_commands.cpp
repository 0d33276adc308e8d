// The interpreter's own commands: typing into names, definitions, lists, parentheses,
// matrices, operator placeholders, fonts, Greek letters and constants, and the end of a
// command.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "interp_shared.h"
#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/equation_commands.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"

namespace {

constexpr int kListLimit = 50;

// The node at the cursor; where there is none, the "empty space" message ends the command.
tree* node_or_empty_space(eqRegion& r) {
  tree* c = r.getCurrentNode();
  if (c == nullptr) {
    eq_error_box("EmptySpace");
    r.cmdexit();
  }
  return c;
}

// A stack in a compiled equation takes no command: the command ends.
bool ends_at_compiled_stack(eqRegion& r, const tree* c) {
  if (c->type != nw::VSTACK || !compile_flag(r.get_eqn())) return false;
  r.endcmd();
  return true;
}

// The command goes to the tree at `c`, or the old way while a placeholder was deleted or an old
// equation is read.
void pass_to_tree(eqRegion& r, tree* c) {
  r.editing_change_made(c, 1);
  if (r.nullo_deleted() != 0 || legacy_read_depth() != 0) r.oldway(r.command_code(), 0);
  else r.tree_cmd_process(0);
}

bool is_text_leaf(const tree* t) { return t->NTYPE() == nw::NAME || t->NTYPE() == nw::STRING; }

int text_length(const tree* t) { return t->text != nullptr ? static_cast<int>(std::strlen(t->text)) : 0; }

// The index a position stands for in a text of `length` characters; -1 for none.
int text_index(int32_t position, int length) {
  if (position == POS_LEFT_END) return 0;
  if (position == POS_RIGHT_END) return length;
  if (position >= 0) return position <= length ? position : length;
  return -1;
}

// Room for one more character (buffers grow by 16 characters).
void make_room(tree* t, int length) {
  if (t->text != nullptr && t->text_capacity - length - 1 >= 1) return;
  const int capacity = length + 1 + 16;
  char* grown = new char[capacity]();
  if (t->text != nullptr) std::memcpy(grown, t->text, length);
  delete[] t->text;
  t->text = grown;
  t->text_capacity = capacity;
}

// Puts ch at the cursor of a name or string; the cursor moves on. False when the position
// stands for no place in the text.
bool insert_char(tree* t, int ch) {
  int length = text_length(t);
  if (t->NTYPE() == nw::STRING && length == 2 && t->text[0] == ' ') {
    t->text[0] = '\0';
    length = 0;
  }
  const int at = text_index(t->position, length);
  if (at < 0) return false;
  make_room(t, length);
  std::memmove(t->text + at + 1, t->text + at, length - at + 1);
  t->text[at] = static_cast<char>(ch);
  if (t->position == POS_LEFT_END) t->position = 1;
  else if (t->position >= 0) t->position = at + 1;
  return true;
}

// A placeholder becomes a name of one character, the cursor after it.
void name_from_placeholder(tree* t, int ch) {
  t->make_single_char_name(static_cast<char>(ch));
  t->position = 1;
  t->font_style = t->sym() ? 0 : 1;
}

// Types a character at a name, string or placeholder (the text edit without ending the command).
void type_char(tree* t, int ch) {
  if (t->NTYPE() == nw::NULLO) name_from_placeholder(t, ch);
  else if (is_text_leaf(t)) insert_char(t, ch);
}

// The Greek mark of the letter left of the cursor: a backslash before it, toggled.
void toggle_greek(tree* t) {
  if (t->NTYPE() != nw::NAME || !t->sym()) return;
  const int length = text_length(t);
  const int at = text_index(t->position, length);
  if (at <= 0) return;
  if (at >= 2 && t->text[at - 2] == '\\') {
    std::memmove(t->text + at - 2, t->text + at - 1, length - at + 2);
    if (t->position >= 0) t->position = at - 1;
    return;
  }
  make_room(t, length);
  std::memmove(t->text + at, t->text + at - 1, length - at + 2);
  t->text[at - 1] = '\\';
  if (t->position >= 0) t->position = at + 1;
}

bool is_sticky(const tree* t) { return (t->type & STICKY_MASK) == STICKY_CLOSED; }

// A new operator placeholder: a TIMES shown as an empty operator box.
tree* operator_placeholder() {
  tree* o = buynode(nw::TIMES);
  if (o != nullptr) SetAltAttributes(o, 1);
  return o;
}

}  // namespace

tree* eqRegion::nullo() {
  tree* n = buynullo();
  if (n != nullptr) n->position = POS_LEFT_END;
  return n;
}

void eqRegion::name_cmd(int ch) {
  tree* c = getCurrentNode();
  if (c == nullptr) return;
  if (c->NTYPE() == nw::NULLO) {
    name_from_placeholder(c, ch);
    endcmd();
    return;
  }
  if (!is_text_leaf(c) || !insert_char(c, ch)) return;
  bool in_display = false;
  for (tree* n = c; n != nullptr; n = n->parent) in_display = in_display || n->NTYPE() == nw::ODISP;
  endcmd();
  or_status(in_display ? 0x8000u : 0x1u);
}

void eqRegion::InsertStringInStringnode(tree*, const char* text) {
  for (const char* p = text; p != nullptr && *p != '\0'; ++p) name_cmd(static_cast<unsigned char>(*p));
}

void eqRegion::space_cmd() {
  cursor_stream().grow(0);
  invalidate_window_rect(1);
}

void eqRegion::comma_cmd() {
  tree* c = node_or_empty_space(*this);
  if (c == nullptr) return;
  if (c->listl() >= kListLimit) {
    eq_status_line("LongList");
    endcmd();
    return;
  }
  if (tree* p = c->parent; p != nullptr && p->NTYPE() == nw::BIND && p->parent != nullptr) {
    const uint32_t w = p->parent->NTYPE();
    if (w == nw::NTH_DERIVATIVE || w == nw::VBINDSUM || w == nw::VBINDPROD || w == nw::LIMIT || w == nw::LIMITPLUS ||
        w == nw::LIMITMIN) {
      setCursorBox(p->parent, -10);
      c = getCurrentNode();
    }
  }
  if (tree* p = c->parent; p != nullptr && p->NTYPE() == nw::LPAREN) {
    tree::SetNType(*p, nw::PARENS);
    p->OrType(STICKY_OPEN);
  }
  const uint32_t w = c->NTYPE();
  if (w == nw::SURFACE || w == nw::SKETCH || w == nw::PLOT || w == nw::DEFINE || w == nw::GLOBEQ ||
      w == nw::COMPUTE || w == nw::SOLVE || c->kind() == nk::LOOMWORK || c->kind() == nk::VEXO) {
    cmdexit();
    return;
  }
  if (ends_at_compiled_stack(*this, c)) return;
  pass_to_tree(*this, c);
}

void eqRegion::define_cmd() {
  tree* c = node_or_empty_space(*this);
  if (c == nullptr) return;
  const uint32_t word = command_code() == '~' ? nw::GLOBEQ : nw::DEFINE;
  if (c->NTYPE() == nw::NAME && c->pos_in_the_middle()) {
    default_cmd_process();
    return;
  }
  tree* top = topNode();
  if (top == nullptr || is_whole_equation_form(top, true)) {
    cmdexit();
    return;
  }
  remerr();
  top = topNode();
  tree* root = get_eqn();
  if (top->NTYPE() == nw::COMPUTE) {
    tree* expression = top->left;
    top->left = nullptr;
    if (expression != nullptr) expression->parent = nullptr;
    saved_subtree_ = expression;
    tree* define = buynode(word);
    tree* placeholder = nullo();
    define->hangLeft(placeholder);
    define->hangRight(expression != nullptr ? expression : nullo());
    ecb::replaceNode(top, define);
    selltree(top);
    saved_subtree_ = nullptr;
    setCurrentNode(placeholder);
    setCursorBox(placeholder, SIDE_RIGHT);
    setCurrentNode(placeholder);
    endcmd();
    return;
  }
  // An operator placeholder left by a deleted operator takes the definition's place.
  for (tree* n = c->parent; n != nullptr && n != root && n->NTYPE() != nw::PARENS; n = n->parent) {
    if (n->NTYPE() != nw::OPHOLDER) continue;
    tree* define = buynode(word);
    tree* l = n->left;
    tree* r = n->right;
    n->left = n->right = nullptr;
    ecb::replaceNode(n, define);
    define->hangLeft(l);
    define->hangRight(r);
    sellnode(n);
    editing_change_made(c, 1);
    endcmd();
    return;
  }
  if (c->NTYPE() == nw::OPHOLDER) {
    pass_to_tree(*this, c);
    return;
  }
  tree* define = buynode(word);
  tree* placeholder = nullo();
  const bool before = getInsmod() != 0 || (c->NTYPE() == nw::NAME && c->position == POS_LEFT_END);
  ecb::replaceNode(top, define);
  if (before) {
    define->hangLeft(placeholder);
    define->hangRight(top);
  } else {
    define->hangLeft(top);
    define->hangRight(placeholder);
  }
  setCurrentNode(placeholder);
  endcmd();
}

void eqRegion::brackreq(tree* node) {
  if (node == nullptr) return;
  tree* parens = buynode(CLOSED_PARENS);
  if (parens == nullptr) return;
  ecb::replaceNode(node, parens);
  parens->hangRight(node);
  node->clrAttr(nattr::LEFT_CHILD);
}

void eqRegion::brackreq_cmd() {
  tree* c = node_or_empty_space(*this);
  if (c == nullptr) return;
  if (ends_at_compiled_stack(*this, c)) return;
  editing_change_made(c, 1);
  fix_auto_above();
  c = getCurrentNode();
  const uint32_t w = c->NTYPE();
  if (is_whole_equation_form(c, true) || w == nw::COMPUTE) {
    endcmd();
    return;
  }
  if (w == nw::NAME && c->parent != nullptr && c->parent->NTYPE() == nw::PAIR && c->parent->left == c) {
    setCurrentNode(c->parent);
    c = c->parent;
  }
  brackreq(c);
  if (c->NTYPE() == nw::NAME) {
    setCursorBox(c, SIDE_RIGHT);
    setCurrentNode(c);
  } else {
    c->position = POS_RIGHT_END;
  }
  endcmd();
}

void eqRegion::insertOpholder() {
  tree* c = getCurrentNode();
  if (c == nullptr) return;
  tree* o = operator_placeholder();
  tree* placeholder = nullo();
  const bool at_right = c->position == POS_RIGHT_END;
  ecb::replaceNode(c, o);
  if (at_right) {
    o->hangLeft(c);
    o->hangRight(placeholder);
    c->position = POS_RIGHT_END;
  } else {
    o->hangLeft(placeholder);
    o->hangRight(c);
    c->position = POS_RIGHT_END;
  }
  setCurrentNode(placeholder);
  placeholder->position = POS_LEFT_END;
}

int eqRegion::insertOpholderIfNeeded() {
  tree* c = getCurrentNode();
  if (c == nullptr) return 0;
  const int code = command_code();
  const uint32_t t = code_node_type(code);
  const bool name_node = c->NTYPE() == nw::NAME;
  const bool lparen = (t & NTYPE_MASK) == nw::LPAREN;
  if (is_name_char(code)) {
    if (!mark().complete()) {
      // A name character on a number or "\p" goes on to the constructs below, which it is none of.
      return 0;
    }
    if (mark().state != eqMarkRecord::PENDING_DELETE) {
      if (c->NTYPE() == nw::PARENS && !(c->right != nullptr && c->right->NTYPE() == nw::INARRAY) &&
          getInsmod() != 0 && !(code >= '0' && code <= '9') && !(c->position == POS_RIGHT_END && lparen))
        return 0;
      if (!c->tstAttr(nattr::AUTO_FILLED)) {
        insertOpholder();
        return 1;
      }
    }
    return 0;
  }
  if (!name_node) {
    if (!(c->NTYPE() != nw::NULLO && c->position == POS_RIGHT_END && lparen)) return 0;
  } else if (can_insert_mul(c, 1) == 0) {
    return 0;
  }
  const bool selected = mark().complete();
  const uint32_t bare = t & ~STICKY_MASK;
  bool needs = false;
  switch (bare & NTYPE_MASK) {
    case nw::INTEGRAL:
    case nw::NTH_DERIVATIVE:
    case nw::VBINDSUM:
    case nw::VBINDPROD:
    case nw::INDEFINTG:
    case nw::LIMIT:
    case nw::LIMITPLUS:
    case nw::LIMITMIN:
    case nw::SUM:
    case nw::PROD:
    case nw::DERIVATIVE: needs = true; break;
    case nw::SQRT:
    case nw::ABSVAL:
    case nw::NTHROOT: needs = name_node && c->position == POS_RIGHT_END && !selected; break;
    case nw::LPAREN: needs = !(name_node && c->position == POS_LEFT_END) && !selected; break;
    default: needs = t == nw::PARENS; break;
  }
  if (!needs) return 0;
  insertOpholder();
  return 1;
}

void eqRegion::matrix_cmd(int resize, int rows, int columns) {
  record_undo();
  tree* c = node_or_empty_space(*this);
  if (c == nullptr) return;
  if (resize != 0) {
    // Resizing belongs to the matrix operations of insertion; the command changes nothing here.
    cmdexit();
    return;
  }
  tree* top = get_eqn()->top_math_node();
  if (top != nullptr && top->NTYPE() == nw::COMPUTE && (c == top || lies_in(c, top->right))) {
    remerr();
    tree* define = buynode(nw::DEFINE);
    tree* l = top->left;
    top->left = nullptr;
    ecb::replaceNode(top, define);
    define->hangLeft(l);
    tree* placeholder = nullo();
    define->hangRight(placeholder);
    selltree(top);
    setCurrentNode(placeholder);
    c = placeholder;
  }
  editing_change_made(c, 1);
  if (c->NTYPE() != nw::NULLO && enclosing_matrix_node(c) == nullptr) insertOpholder();
  c = getCurrentNode();
  if (c->NTYPE() == nw::NULLO && make_array(c, rows, columns) == 0) {
    cmdexit();
    return;
  }
  cursor_stream().rebuild(get_eqn(), getCurrentNode());
  endcmd();
}

void eqRegion::apply_font_cmd() {
  tree* c = node_or_empty_space(*this);
  if (c == nullptr) return;
  int style = 0;
  if (std::sscanf(command_argument().c_str(), "%d", &style) == 1) c->font_style = style;
  editing_change_made(c, 1);
  endcmd();
}

void eqRegion::apply_greek_font_cmd() {
  tree* c = getCurrentNode();
  if (c == nullptr || c->NTYPE() != nw::NAME || c->position == POS_LEFT_END || c->position == 0) return;
  toggle_greek(c);
  editing_change_made(c, 1);
  endcmd();
}

void eqRegion::insert_greek_char(int ch) {
  tree* c = getCurrentNode();
  if (c == nullptr) return;
  if (get_expand_mode() != 0 && c->parent != nullptr && is_sticky(c->parent)) c->parent->OrType(STICKY_CLOSED);
  type_char(c, ch);
  apply_greek_font_cmd();
}

void eqRegion::insert_infinity_cmd() {
  tree* c = getCurrentNode();
  if (c != nullptr && c->NTYPE() == nw::NULLO) insert_greek_char(165);
}

void eqRegion::insert_pi_cmd() {
  tree* c = getCurrentNode();
  if (c == nullptr) return;
  if (c->NTYPE() == nw::NULLO) {
    insert_greek_char('p');
    return;
  }
  tree* n = c;
  for (int level = 0; n != nullptr && level < 6; ++level, n = n->parent) {
    if (!n->tstAttr(nattr::AUTO_FILLED) || n->parent == nullptr) continue;
    tree* placeholder = nullo();
    setCurrentNode(n->parent);
    ecb::replaceNode(n, placeholder);
    selltree(n);
    setCurrentNode(placeholder);
    insert_greek_char('p');
    return;
  }
  if (mark().state == eqMarkRecord::PENDING_DELETE) return;
  if (c->NTYPE() == nw::NAME) {
    bool moved = false;
    if (c->is_number() && c->pos_in_the_middle()) {
      c->position = POS_RIGHT_END;
      moved = true;
    }
    type_char(c, 'p');
    toggle_greek(c);
    insert_multipl(c);
    (void)moved;
    // Split off a number, the letter is a name of its own: pi in the Greek font.
    if (tree* now = getCurrentNode(); now != c && now->text != nullptr && std::strcmp(now->text, "p") == 0) {
      now->position = POS_RIGHT_END;
      toggle_greek(now);
    }
    editing_change_made(getCurrentNode(), 1);
    endcmd();
    return;
  }
  insertOpholder();
  insert_greek_char('p');
}

void eqRegion::insert_im_cmd() {
  tree* c = getCurrentNode();
  if (c == nullptr) return;
  if (c->NTYPE() == nw::NULLO) {
    type_char(c, '1');
  } else if (c->NTYPE() == nw::NAME && c->is_number()) {
    c->position = POS_RIGHT_END;
  } else {
    insertOpholder();
    type_char(getCurrentNode(), '1');
  }
  c = getCurrentNode();
  c->position = POS_RIGHT_END;
  type_char(c, 'i');
  editing_change_made(c, 1);
  endcmd();
}

int eqRegion::insert_multipl(tree* node) {
  if (node == nullptr || node->NTYPE() != nw::NAME) return 0;
  const int at = can_insert_mul(node, 0);
  if (at <= 0) return 0;
  const int length = text_length(node);
  if (at >= length) return 0;
  tree* rest = buyname(node->text + at);
  if (rest == nullptr) return 0;
  const int32_t old_position = node->position;
  node->text[at] = '\0';
  tree* above = node;
  while (above->parent != nullptr && above->parent->NTYPE() == nw::UMINUS) above = above->parent;
  tree* o = operator_placeholder();
  ecb::replaceNode(above, o);
  o->hangLeft(above);
  o->hangRight(rest);
  tree* cursor = old_position != 1 ? rest : node;
  cursor->position = POS_RIGHT_END;
  setCurrentNode(cursor);
  return 1;
}

void eqRegion::equation_cmd() {
  if (nullo_deleted() == 0) {
    get_eqn()->option_value = get_eqn()->option_value != 0 ? 0 : 1;
    endcmd();
    return;
  }
  tree* c = node_or_empty_space(*this);
  if (c == nullptr) return;
  if (ends_at_compiled_stack(*this, c)) return;
  pass_to_tree(*this, c);
}

void eqRegion::width_cmd() {
  eq_error_box("NotTextRegion");
  crsex();
}

void eqRegion::show_cmd() {
  tree* top = topNode();
  if (top == nullptr) return;
  if (top->NTYPE() == nw::DEFINE) {
    cmdexit();
    return;
  }
  if (nullo_deleted() != 0) {
    crsex();
    return;
  }
  if (is_whole_equation_form(top, false) || top->NTYPE() == nw::COMPUTE || top->NTYPE() == nw::GLOBEQ) {
    cmdexit();
    BlowAwayOldAnswer();
    invalidate_window_rect(1);
    if (ICEngServer2* engine = get_compute_engine()) UpdateToComputeEngine(engine);
    return;
  }
  if (insert_define() != 0) return;
  remerr();
  top = topNode();
  tree* old_current = getCurrentNode();
  tree* compute = buynode(nw::COMPUTE);
  if (compute == nullptr) return;
  ecb::replaceNode(top, compute);
  compute->hangLeft(top);
  set_status(0x601);
  compute->position = POS_RIGHT_END;
  if (old_current != nullptr && tree_contains(get_eqn(), old_current)) {
    setCurrentNode(old_current);
    if (old_current->NTYPE() == nw::NAME) setCursorBox(old_current, SIDE_RIGHT);
  }
  BlowAwayOldAnswer();
  invalidate_window_rect(1);
  or_status(0x8001);
  if (ICEngServer2* engine = get_compute_engine()) UpdateToComputeEngine(engine);
  pack_and_invalidate(0);
  crsex();
}

void eqRegion::review_parens(tree* parens) {
  if (parens == nullptr) return;
  parens->setAttr(nattr::BORROWED);
  parens_review_.push_back(parens);
}

namespace {

bool same_and_one_of(uint32_t q, uint32_t x, std::initializer_list<uint32_t> words) {
  if (q != x) return false;
  for (uint32_t w : words)
    if (w == q) return true;
  return false;
}

bool drops_as_right_child(uint32_t q, uint32_t x) {
  return same_and_one_of(q, x, {nw::SEQUENCE, nw::EQUALS, nw::NOTEQUALS, nw::GTHAN, nw::LTHAN, nw::GTEQ, nw::LTEQ,
                                nw::PLUS, nw::TIMES}) ||
         (q == nw::PLUS && x == nw::MINUS) || (q == nw::TIMES && x == nw::IDIVIDE);
}

bool drops_as_left_child(uint32_t q, uint32_t x) {
  return same_and_one_of(q, x, {nw::SEQUENCE, nw::EQUALS, nw::NOTEQUALS, nw::GTHAN, nw::LTHAN, nw::GTEQ, nw::LTEQ,
                                nw::MINUS, nw::PLUS, nw::TIMES, nw::IDIVIDE}) ||
         (q == nw::PLUS && x == nw::MINUS) || (q == nw::MINUS && x == nw::PLUS) ||
         (q == nw::TIMES && x == nw::IDIVIDE) || (q == nw::IDIVIDE && x == nw::TIMES);
}

}  // namespace

void eqRegion::remove_redundant_parens() {
  std::vector<tree*> pending;
  pending.swap(parens_review_);
  for (tree* p : pending) {
    if (!tree_contains(get_eqn(), p)) continue;  // gone with an edit of this command
    p->clrAttr(nattr::BORROWED);
    tree* q = p->parent;
    tree* x = p->right;
    if (q == nullptr || x == nullptr) {
      // An empty pair of parentheses leaves an empty operand, never a missing one.
      tree* placeholder = q != nullptr ? nullo() : nullptr;
      if (placeholder != nullptr) ecb::replaceNode(p, placeholder);
      if (getCurrentNode() == p) setCurrentNode(placeholder);
      selltree(p);
      continue;
    }
    const bool was_current = getCurrentNode() == p;
    if (q->right == p && drops_as_right_child(q->NTYPE(), x->NTYPE()) && x->left != nullptr) {
      // Q(a, P(X(b, c))) becomes X(Q(a, b), c).
      tree* b = x->left;
      p->right = nullptr;
      ecb::replaceNode(q, x);
      q->hangRight(b);
      x->hangLeft(q);
      sellnode(p);
    } else if (q->left == p && drops_as_left_child(q->NTYPE(), x->NTYPE())) {
      p->right = nullptr;
      ecb::replaceNode(p, x);
      sellnode(p);
    } else {
      continue;
    }
    if (was_current) {
      x->position = POS_RIGHT_END;
      setCurrentNode(x);
      cursor_stream().rebuild(get_eqn(), x);
    }
  }
}

void eqRegion::endcmd() {
  if (erron()) remerr();
  if (tree* c = getCurrentNode()) setCursorBox(c, -3);
  if (tree* top = topNode(); top != nullptr && top->type == CLOSED_PARENS && top->right != nullptr) {
    tree* x = top->right;
    const uint32_t w = x->NTYPE();
    if (is_whole_equation_form(x, true) || w == nw::COMPUTE || w == nw::SOLVE || x->kind() == nk::VEXO) {
      top->right = nullptr;
      ecb::replaceNode(top, x);
      sellnode(top);
      setCurrentNode(x);
      setCursorBox(x, -10);
    }
  }
  remove_redundant_parens();
  mark_current_for_redisplay();
  pack_and_invalidate(1);
  crsex();
}

void eqRegion::crsex() {
  tree* top = topNode();
  if (((flags() & RF_SLAVE) == 0 && (get_eqn() == nullptr || get_eqn()->kind() != nk::EROOT)) || top == nullptr ||
      top->NTYPE() == nw::NULLO) {
    SetFlag(RF_REMOVE_AFTER_KEY, RF_REMOVE_AFTER_KEY);
    return;
  }
  SetFlag(0, RF_REMOVE_AFTER_KEY);
  cmdexit();
}

void eqRegion::cmdexit() {
  if (nullo_deleted() != 0 && document() != nullptr) document()->document_changed(1);
  if (tree* c = getCurrentNode()) setCursorBox(c, -3);
}
