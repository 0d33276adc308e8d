// Deletion at names: a character inside the name, or at its edge joining it with the
// neighbouring name across the operator between them.
#include <cstring>
#include <string>

#include "app/busy_section.h"
#include "delete_support.h"
#include "sheetcore/message_boxes.h"
#include "sheetmath/eq_delete.h"
#include "sheetmath/eq_insert.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr size_t kLongestName = 235;

bool name_or_unary(const tree* t) { return del::is_kind(t, nk::NAME) || (is_unary_node(t) && t->kind() != nk::NULLO); }
bool name_or_placeholder(const tree* t) { return del::is_kind(t, nk::NAME) || del::is_kind(t, nk::NULLO); }

// A key inside the text: 1 when it deleted a character (a name left empty becomes a placeholder).
int edit_text(eqRegion& r, tree* c, int key) {
  const int len = static_cast<int>(std::strlen(c->text_or_empty()));
  const int32_t pos = c->getPos();
  const int at = pos == POS_LEFT_END ? 0 : pos == POS_RIGHT_END ? len : pos;
  std::string text = c->text_or_empty();
  // In a name a backslash and the letter after it (a Greek letter) go together.
  const bool name = c->kind() == nk::NAME;
  const bool escaped_back = name && key == DEL_BACK && at >= 2 && text[static_cast<size_t>(at - 2)] == '\\';
  const bool escaped_forward = name && key != DEL_BACK && at + 1 < len && text[static_cast<size_t>(at)] == '\\';
  const int width = escaped_back || escaped_forward ? 2 : 1;
  const int erase = key == DEL_BACK ? at - width : at;
  if (erase < 0 || erase >= len) return 0;
  // A string's quotes stay; a string left without characters goes as a name would.
  const bool quoted = c->kind() == nk::STRING && len >= 2 && text.front() == '"' && text.back() == '"';
  if (quoted && (erase == 0 || erase == len - 1)) return 0;
  text.erase(static_cast<size_t>(erase), static_cast<size_t>(width));
  if (text.empty() || (quoted && text == "\"\"")) {
    tree* placeholder = buynullo();
    if (placeholder == nullptr || c->parent == nullptr) {
      sellnode(placeholder);
      return 0;
    }
    hang_in_place_of(placeholder, c);
    sellnode(c);
    del::put_cursor(r, placeholder, POS_LEFT_END);
    return 1;
  }
  set_node_text(c, text.c_str());
  c->setPos(erase);
  return 1;
}

bool joins_forbidden(const tree* parent) {
  if (parent == nullptr) return false;
  switch (parent->kind()) {
    case nk::BIND: case nk::INDEFINTG: case nk::SUM: case nk::PROD: case nk::DERIVATIVE: case nk::INARRAY:
    case nk::PREFIX: case nk::POSTFIX: case nk::INFIX: case nk::TREE_INFIX: case nk::MIXEDNUM:
      return true;
    default:
      return false;
  }
}

bool is_open_parens(const tree* t) { return t != nullptr && t->type == (nw::PARENS | STICKY_OPEN); }
bool stops_walk(const tree* t) {
  if (t == nullptr) return false;
  switch (t->kind()) {
    case nk::EROOT: case nk::SERROR: case nk::NERROR: case nk::DEFINE: case nk::GLOBEQ: case nk::COMPUTE:
      return true;
    default:
      return false;
  }
}

// Whether the two names may be joined as far as the operators between them bind.
bool precedence_walk(tree* x, tree* c) {
  tree* a = x->parent;
  tree* q = c->parent;
  int t = 0, u = 0;
  bool a_done = false, q_done = false;
  for (int rounds = 0; (!a_done || !q_done) && rounds < 10000; ++rounds) {
    if (a == q && stops_walk(q->parent)) return true;
    const int sa = binding_strength(a), sq = binding_strength(q);
    if (!(sa >= sq && (sa != sq || ((u == 0 || sq == u) && (t == 0 || t == sa))))) return false;
    tree* e = q->parent;
    if (e != nullptr && binding_strength(e) != 0 && !del::within(a, q)) {
      u = sq;
      q = e;
    } else {
      q_done = true;
    }
    tree* f = a->parent;
    if (f != nullptr && binding_strength(f) != 0 && a != q && !del::within(q, a)) {
      a = f;
      t = binding_strength(f);
    } else {
      a_done = true;
    }
  }
  return true;
}

bool is_sticky(const tree* t) { return t != nullptr && is_op_sticky(t->type) != 0; }

}  // namespace

tree* previous_name_or_unary_stop(eqRegion& r, tree* c) {
  eqCursorStream& s = r.cursor_stream();
  s.rebuild(r.get_eqn(), c);
  for (int i = s.current_index() - 1; i >= 0; --i) {
    tree* t = s.stops()[static_cast<size_t>(i)];
    if (is_bound_variable_operator(t)) break;
    if (name_or_unary(t)) return t;
  }
  return c;
}

tree* next_name_or_unary_stop(eqRegion& r, tree* c) {
  eqCursorStream& s = r.cursor_stream();
  s.rebuild(r.get_eqn(), c);
  if (s.current_index() < 0) return c;
  for (size_t i = static_cast<size_t>(s.current_index()) + 1; i < s.stops().size(); ++i)
    if (name_or_unary(s.stops()[i])) return s.stops()[i];
  return c;
}

int eqRegion::deleteOnName(int key) {
  tree* c = getCurrentNode();
  if (c == nullptr) return 0;
  if (del::is_text_leaf(c) && edit_text(*this, c, key) != 0) return 1;
  if (c->parent == nullptr) return 0;
  tree* x = key == DEL_BACK ? previous_name_or_unary_stop(*this, c) : next_name_or_unary_stop(*this, c);
  if (key == DEL_FORWARD) {
    tree* w = x->parent;
    while (w != nullptr && w->kind() != nk::EROOT && w->kind() != nk::COMPUTE) w = w->parent;
    if (del::is_kind(w, nk::COMPUTE) && del::within(c, w->left) && del::within(x, w->right))
      return deleteUnaryNode(nullptr, key, 0);
  }
  if (x != c && name_or_placeholder(x) && name_or_placeholder(c)) {
    const int e = check_delete(x, key);
    if (e == 0) {
      deleteBetween(key, x);
      return 0;
    }
    if (e == 2) return 1;
  }
  setCurrentNode(c);
  return deleteUnaryNode(x, key, 0);
}

int eqRegion::check_delete(tree* x, int key) {
  tree* c = getCurrentNode();
  if (c == nullptr || x == nullptr) return 1;
  if (joins_forbidden(x->parent) || joins_forbidden(c->parent)) return 1;
  if (x->font_style != c->font_style && x->font_style != 1 && c->font_style != 1) {
    set_busy_status_message("Cantdelete");
    return 1;
  }
  auto other_unary = [](const tree* t) { return is_unary_node(t) && t->kind() != nk::UMINUS; };
  bool walk_ok = true;
  if (!other_unary(x) && !other_unary(c) && !other_unary(x->parent) && !other_unary(c->parent)) {
    if (std::strlen(x->text_or_empty()) + std::strlen(c->text_or_empty()) > kLongestName) {
      show_error_message_fmt(nullptr, "NameTooLong");
      return 1;
    }
    if (x->parent != c->parent) walk_ok = precedence_walk(x, c);
  } else {
    if (is_open_parens(c->parent)) {
      elim_parent(c);
      return 0;
    }
    if (is_open_parens(x->parent)) {
      elim_parent(x);
      return 0;
    }
    if (key == DEL_BACK) return 1;
    walk_ok = false;
  }
  if (!walk_ok) {
    const int r = delete_upnode(x, nullptr, 0);
    if (r != 0) return r;
  }
  for (tree* m = x->parent; m != nullptr && m->kind() != nk::EROOT; m = m->parent) {
    if (!is_sticky(m)) continue;
    const bool c_right = c != m->right && del::within(c, m->right), x_left = x != m->left && del::within(x, m->left);
    const bool c_left = c != m->left && del::within(c, m->left), x_right = x != m->right && del::within(x, m->right);
    if ((c_right && x_left) || (c_left && x_right)) return 1;
  }
  return 0;
}

int eqRegion::deleteBetween(int key, tree* x) {
  tree* c = getCurrentNode();
  if (c == nullptr || x == nullptr) return 0;
  tree* first = key == DEL_BACK ? x : c;
  tree* second = key == DEL_BACK ? c : x;
  const std::string joined = std::string(first->text_or_empty()) + second->text_or_empty();
  const int style = (first->font_style == 1 && second->font_style == 0) ? 0 : first->font_style;
  delete_binary(x, joined.c_str(), static_cast<int32_t>(std::strlen(first->text_or_empty())), style);
  return 0;
}

void eqRegion::delete_binary(tree* x, const char* text, int32_t position, int style) {
  tree* c = getCurrentNode();
  if (c == nullptr || x == nullptr) return;
  tree* cp = c->parent;
  if (!is_binary_node(cp)) {
    if (cp == nullptr || cp->parent == nullptr) return;
    const int32_t remembered = c->getPos();
    replace_parent_by_tree(cp, c->text_or_empty(), 0, style);
    if (tree* leaf = getCurrentNode()) del::put_cursor(*this, leaf, remembered);
    del::finish_edit(*this);
    return;
  }
  // A placeholder at the cursor becomes the joined name.
  if (c->kind() == nk::NULLO) c->type = nw::NAME;
  if (x->parent == cp) {
    replace_node_by_name(x, c, text);
    c->font_style = style;
    del::put_cursor(*this, c, position);
    del::finish_edit(*this);
    return;
  }
  if (cp->kind() == nk::OVALUE) return;
  tree* sticky = nullptr;
  if (is_sticky(x->parent)) sticky = x->parent;
  else if (is_sticky(cp)) sticky = cp;
  else if (tree* s = get_sticky_parent(c); s != nullptr && !del::within(x, s)) sticky = s;
  else if (tree* t = get_sticky_parent(x); t != nullptr && !del::within(c, t)) sticky = t;
  if (sticky != nullptr) {
    const int32_t remembered = c->getPos();
    delete_upnode(sticky, nullptr, 1);
    c->position = remembered;
    del::finish_edit(*this);
    return;
  }
  // Names under different operators: the name keeps the joined text, the other one goes with
  // the operator that held it, and the rest of the equation stays as it is.
  if (!is_binary_node(x->parent)) return;
  replace_node_by_name(x, c, text);
  c->font_style = style;
  del::put_cursor(*this, c, position);
  del::finish_edit(*this);
  invalidate_window_rect(1);
}
