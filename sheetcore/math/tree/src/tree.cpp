#include "sheetmath/tree.h"

#include <gc/gc.h>
#include <strings.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "names/local_names.h"
#include "sheetmath/tree_factory.h"
#include "values/solve_state.h"

namespace {

void** new_value_cell(void* word) {
  auto** cell = static_cast<void**>(GC_MALLOC_UNCOLLECTABLE(sizeof(void*)));
  if (!cell) throw std::bad_alloc();
  *cell = word;
  return cell;
}

bool is_wrapper(const tree* t) {
  return t && (t->NTYPE() == nw::SERROR || t->NTYPE() == nw::NERROR);
}

bool is_wrapper_or_root(const tree* t) {
  return t && (t->NTYPE() == nw::EROOT || is_wrapper(t));
}

bool has_left_operand(const tree* t) { return (t->type & HAS_LEFT_OPERAND) != 0; }
bool has_right_operand(const tree* t) { return (t->type & HAS_RIGHT_OPERAND) != 0; }

// Nodes the cursor never stops at.
bool no_cursor_stop(const tree* t) {
  const uint32_t w = t->NTYPE();
  if (w == nw::SUBSCRIPT || w == nw::POWER || w == nw::INARRAY || w == nw::BIND || w == nw::PAIR)
    return true;
  return w == nw::NULLO && t->parent && t->parent->NTYPE() == nw::INARRAY &&
         t->parent->left == t;
}

tree* leftmost_operand(tree* t) {
  while (t && has_left_operand(t) && t->left) t = t->left;
  return t;
}

tree* rightmost_operand(tree* t) {
  while (t && has_right_operand(t) && t->right) t = t->right;
  return t;
}

// One reading-order step to the right, without the skip set.
tree* step_right(tree* t) {
  if (t->right && has_right_operand(t)) return leftmost_operand(t->right);
  tree* n = t;
  while (n->parent && n->parent->right == n) {
    n = n->parent;
    if (is_wrapper_or_root(n)) break;
  }
  if (is_wrapper_or_root(n) || !n->parent) {
    tree* top = n;
    while (top->parent) top = top->parent;
    tree* expr = top->right;
    while (is_wrapper(expr)) expr = expr->right;
    return expr ? leftmost_operand(expr) : t;
  }
  if (is_wrapper_or_root(n->parent)) {
    tree* expr = n->parent;
    while (expr->parent) expr = expr->parent;
    expr = expr->right;
    while (is_wrapper(expr)) expr = expr->right;
    return expr ? leftmost_operand(expr) : t;
  }
  return n->parent;
}

tree* step_left(tree* t) {
  if (t->left && has_left_operand(t)) return rightmost_operand(t->left);
  tree* n = t;
  while (n->parent && n->parent->left == n) n = n->parent;
  if (!n->parent) return t;
  if (is_wrapper_or_root(n->parent)) {
    tree* top = n->parent;
    while (top->parent) top = top->parent;
    tree* expr = top->right;
    while (is_wrapper(expr)) expr = expr->right;
    return expr ? rightmost_operand(expr) : t;
  }
  return n->parent;
}

}  // namespace

tree::tree(uint32_t node_type) : type(node_type), value_cell(new_value_cell(nullptr)) {
  if (node_type == nw::NULLO || node_type == nw::ODISP) position = POS_RIGHT_END;
  if (kind_of(node_type) == nk::INTEGRAL) options = 1;
}

tree::tree(const tree& o)
    : tsObject(o),
      type(o.type),
      parent(o.parent),
      value_cell(new_value_cell(o.value())),
      // The data a node carries (a hosted item, an old picture) stays with the node.
      legacy_data(nullptr),
      options(o.options),
      option_value(o.option_value),
      spare(o.spare),
      count(o.count),
      left(o.left),
      right(o.right),
      text(o.text),
      text_capacity(o.text_capacity),
      box(o.box),
      attributes(o.attributes),
      breakpoint(o.breakpoint),
      font_style(o.font_style),
      script_depth(o.script_depth),
      position(o.position),
      rewrite_info(o.rewrite_info),
      columns(o.columns) {}

tree& tree::operator=(const tree& o) {
  if (this == &o) return *this;
  void* word = o.value();
  void** cell = value_cell;
  type = o.type;
  parent = o.parent;
  options = o.options;
  option_value = o.option_value;
  spare = o.spare;
  count = o.count;
  left = o.left;
  right = o.right;
  text = o.text;
  text_capacity = o.text_capacity;
  box = o.box;
  attributes = o.attributes;
  breakpoint = o.breakpoint;
  font_style = o.font_style;
  script_depth = o.script_depth;
  position = o.position;
  rewrite_info = o.rewrite_info;
  columns = o.columns;
  value_cell = cell;
  *value_cell = word;
  return *this;
}

uint64_t tree::next_node_serial() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

tree::~tree() {
  if (legacy_data != nullptr && NTYPE() == nw::GUI) {
    if (const NodeItemHooks& hooks = node_item_hooks(); hooks.release != nullptr) hooks.release(this);
  }
  if (value_cell) GC_FREE(value_cell);
  if (solve_state) {
    solve_state_release(solve_state_handle);
    std::free(solve_state->report);
    delete solve_state;
  }
}

int32_t solve_state_number(tree* name) {
  if (!name) return 0;
  if (!name->solve_state) {
    name->solve_state = new (std::nothrow) SolveState{0, nullptr};
    if (!name->solve_state) return 0;
    name->solve_state_handle = solve_state_register(name->solve_state);
  }
  name->solve_state->options = static_cast<uint32_t>(name->options);
  return name->solve_state_handle;
}

void tree::set_value(void* v) { *value_cell = v; }

namespace {

// The child (when there is one) takes the parent and only the side bit of its link.
void link_child(tree* parent, tree* child, uint32_t side) {
  if (!child) return;
  child->parent = parent;
  child->clrAttr(nattr::LINK_BIT | nattr::RIGHT_CHILD | nattr::LEFT_CHILD);
  child->setAttr(side);
}

}  // namespace

void tree::hangLeft(tree* child) {
  left = child;
  link_child(this, child, nattr::LEFT_CHILD);
}

void tree::hangRight(tree* child) {
  right = child;
  link_child(this, child, nattr::RIGHT_CHILD);
}

void hang_where(tree* old, tree* replacement) {
  tree* p = old->parent;
  if (p == nullptr) return;
  if (p->left == old && !old->tstAttr(nattr::RIGHT_CHILD))
    p->hangLeft(replacement);
  else
    p->hangRight(replacement);
}

void replace_operand(tree* old, tree* replacement) {
  if (old->parent == nullptr) return;
  hang_where(old, replacement);
  old->parent = nullptr;
}

int tree::setPos(int32_t p) {
  if (p == 0) {
    position = POS_LEFT_END;
    return 0;
  }
  const bool texty = type == nw::NAME || type == nw::STRING;
  const int32_t n = texty && text ? static_cast<int32_t>(std::strlen(text)) : 0;
  const int ret = (p < 0 || p > n) ? 1 : 0;
  position = p;
  if (p >= 1 || p == POS_RIGHT_END) {
    if (p > n || p == POS_RIGHT_END) position = n;
    if (position >= n) position = POS_RIGHT_END;
    else if (position == 0) position = POS_LEFT_END;
  }
  return ret;
}

tree* tree::rootNode() {
  tree* t = this;
  while (t->parent) t = t->parent;
  return t;
}

tree* tree::topNode() {
  tree* t = rootNode()->right;
  while (is_wrapper(t)) t = t->right;
  return t;
}

tree* tree::top_math_node() {
  if (!is_wrapper_or_root(this)) return this;
  tree* t = right;
  while (is_wrapper(t)) t = t->right;
  return t;
}

uint32_t tree::top_math_node_type() {
  tree* top = rootNode()->top_math_node();
  return top ? top->NTYPE() : 0;
}

tree* tree::main_region_expr() { return ancestor_of_type(this, nw::EROOT); }

tree* tree::compute_node_of_tree() {
  tree* start = NTYPE() == nw::EROOT ? right : this;
  return ancestor_of_type(start, nw::COMPUTE);
}

tree* tree::get_top_unit_placeholder_tree() {
  tree* c = compute_node_of_tree();
  if (!c || (c->kind() != nk::COMPUTE && c->kind() != nk::SOLVE)) return nullptr;
  if (!c->right || c->right->NTYPE() != nw::OVALUE) return nullptr;
  return c->right->right;
}

int tree::is_dead_region() const {
  switch (NTYPE()) {
    case nw::SURFACE: case nw::SKETCH: case nw::DEFINE: case nw::PLOT:
    case nw::GLOBEQ: case nw::COMPUTE: case nw::SOLVE:
      return 0;
    default:
      break;
  }
  return (kind() == nk::VEXO || kind() == nk::LOOMWORK) ? 0 : 1;
}

int tree::is_node_spreadsheet() const {
  return right && right->NTYPE() == nw::GUI && !right->tstAttr(nattr::HIDDEN);
}

bool tree::is_function() const {
  return parent && parent->NTYPE() == nw::PAIR && parent->right &&
         parent->right->NTYPE() == nw::PARENS;
}

bool tree::is_identifier() const {
  if (kind() != nk::NAME || !text) return false;
  if (std::strlen(text) == 3 && text[0] == '.' && text[1] == '.') return true;
  const unsigned char c = static_cast<unsigned char>(text[0]);
  return c != 0 && !std::isdigit(c) && c != '.' && c != '-';
}

bool tree::sym() const {
  if (!text || NTYPE() == nw::STRING) return false;
  const unsigned char c = static_cast<unsigned char>(text[0]);
  if (c == 0xA5) return true;
  if (c < 0x80 && std::isalpha(c)) return true;
  return !(c < 0x80 && std::isalnum(c)) && c != '.' && c != '-';
}

bool tree::is_solve(const char* name) {
  if (!name) return false;
  const std::string e = to_english_name(name, 0x47FF);
  for (const char* k : {"find", "minimize", "maximize", "minerr"})
    if (strcasecmp(e.c_str(), k) == 0) return true;
  return false;
}

bool tree::is_ode(const char* name) {
  if (!name) return false;
  const std::string e = to_english_name(name, 0x47FF);
  return strcasecmp(e.c_str(), "ODEFind") == 0 || strcasecmp(e.c_str(), "ODESolve") == 0;
}

bool tree::is_polyroots(const char* name) {
  return name && to_english_name(name, 0x7FF) == "polyroots";
}

bool tree::is_solve() const { return is_identifier() && is_solve(text); }
bool tree::is_ode() const { return is_identifier() && is_ode(text); }
bool tree::is_polyroots() const { return is_identifier() && is_polyroots(text); }

bool tree::none_above(int k) const {
  for (const tree* a = parent; a; a = a->parent)
    if (a->kind() == k) return false;
  return true;
}

void tree::set_default_solve_options_for_old_docs() {
  options = (options & ~uintptr_t{0x1FFF}) | 4u | 0x1000u;
}

bool tree::has_decoration() const {
  // Iterative, so that deep trees cannot exhaust the stack.
  const tree* stack[64];
  int depth = 0;
  const tree* t = this;
  while (t || depth) {
    if (!t) {
      t = stack[--depth];
      continue;
    }
    if (t->options) return true;
    if (t->right) {
      if (depth == 64) {
        if (t->right->has_decoration()) return true;
      } else {
        stack[depth++] = t->right;
      }
    }
    t = t->left;
  }
  return false;
}

bool tree::ReaderEditable() const {
  switch (NTYPE()) {
    case nw::SURFACE: case nw::SKETCH: case nw::DEFINE: case nw::PLOT: case nw::GLOBEQ:
    case nw::COMPUTE: case nw::EQUALS: case nw::GTHAN: case nw::LTHAN: case nw::GTEQ:
    case nw::LTEQ:
      return true;
    default:
      return false;
  }
}

bool tree::is_number_times_number_multiply_node() const {
  return left && right && left->is_number() && right->is_number();
}

tree* tree::goright() {
  tree* t = step_right(this);
  for (int guard = 0; t && no_cursor_stop(t) && guard < 100000; ++guard) t = step_right(t);
  return t;
}

tree* tree::goleft() {
  tree* t = step_left(this);
  for (int guard = 0; t && no_cursor_stop(t) && guard < 100000; ++guard) t = step_left(t);
  return t;
}

namespace {
// Cursor stops from `t` with `step` until one without operands.
tree* step_to_leaf(tree* t, tree* (tree::*step)()) {
  for (int guard = 0; guard < 100000; ++guard) {
    t = (t->*step)();
    if (!has_left_operand(t) && !has_right_operand(t)) break;
  }
  return t;
}
}  // namespace

tree* tree::gorightleaf() { return step_to_leaf(this, &tree::goright); }

tree* tree::goleftleaf() { return step_to_leaf(this, &tree::goleft); }

tree* tree::gorightsib() {
  if (!parent || parent->left != this || !has_right_operand(parent)) return this;
  tree* t = parent->right;
  while (t && (t->NTYPE() == nw::BIND || t->NTYPE() == nw::INARRAY) && t->left) t = t->left;
  return t ? t : this;
}

tree* tree::goleftsib() {
  if (!parent || parent->right != this || !has_left_operand(parent)) return this;
  tree* t = parent->left;
  while (t && (t->NTYPE() == nw::BIND || t->NTYPE() == nw::INARRAY) && t->right) t = t->right;
  return t ? t : this;
}

tree* tree::inorder_successor() {
  if (right) {
    tree* t = right;
    while (has_left_operand(t) && t->left) t = t->left;
    return t;
  }
  tree* n = this;
  while (n->parent && n->parent->left != n) n = n->parent;
  return n->parent;
}

namespace {
bool is_sequence_kind(const tree* t) {
  const uint32_t w = t->NTYPE();
  return w == nw::SEQUENCE || w == nw::LIST || w == nw::PROGRAM;
}

// Leaves of nested sequence-like nodes, left before right; counts down n.
tree* pick(tree* t, int& n) {
  if (!is_sequence_kind(t)) {
    if (n == 0) return t;
    --n;
    return nullptr;
  }
  tree* last = nullptr;
  for (tree* c : {t->left, t->right}) {
    if (!c) continue;
    if (tree* hit = pick(c, n)) return hit;
    last = c;
  }
  (void)last;
  return nullptr;
}

tree* last_leaf(tree* t) {
  while (is_sequence_kind(t)) {
    if (t->right) t = t->right;
    else if (t->left) t = t->left;
    else break;
  }
  return t;
}
}  // namespace

tree* tree::pick_from_sequence(int n) {
  if (!is_sequence_kind(this)) return this;
  int k = n < 0 ? 0 : n;
  if (tree* hit = pick(this, k)) return hit;
  return last_leaf(this);
}

int tree::sequenceOrdinal() const {
  if (!parent || parent->NTYPE() != nw::SEQUENCE || parent->left == this) return 1;
  return sequence_size(parent->left) + 1;
}

int tree::listl() {
  tree* t = NTYPE() == nw::SEQUENCE ? this : parent;
  if (!t) return 1;
  while (t->parent && t->parent->NTYPE() == nw::SEQUENCE) t = t->parent;
  int n = 1;
  for (tree* c = t; c; c = c->left) {
    ++n;
    if (c->NTYPE() != nw::SEQUENCE) break;
  }
  return n;
}

bool tree::visit(const std::function<bool(tree*)>& fn) {
  // Post-order with an explicit stack: each operand is read when its turn comes, as a
  // recursive walk would, so a call may change the links of the nodes already visited.
  struct Frame {
    tree* node;
    int step;  // 0: left next, 1: right next, 2: the node itself
  };
  bool any = false;
  std::vector<Frame> stack{{this, 0}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    tree* n = f.node;
    if (f.step == 0) {
      f.step = 1;
      if (n->left) stack.push_back({n->left, 0});
    } else if (f.step == 1) {
      f.step = 2;
      if (n->right) stack.push_back({n->right, 0});
    } else {
      stack.pop_back();
      if (fn(n)) any = true;
    }
  }
  return any;
}

void tree::make_single_char_name(char c) {
  SetNType(*this, nw::NAME);
  delete[] text;
  text = new char[16]();
  text[0] = c;
  text_capacity = 16;
}

int32_t matrix_columns(const tree* inarray) { return inarray ? inarray->columns : 0; }
void set_matrix_columns(tree* inarray, int32_t columns) { inarray->columns = columns; }

int sequence_size(const tree* t) {
  int n = 0;
  while (t && t->NTYPE() == nw::SEQUENCE) {
    n += sequence_size(t->right);
    t = t->left;
  }
  return n + (t ? 1 : 0);
}

int sequence_depth(const tree* t) {
  int d = 1;
  for (; t && t->NTYPE() == nw::SEQUENCE; t = t->left) ++d;
  return d;
}

namespace {
template <class Pred>
tree* preorder_find(tree* root, Pred pred) {
  tree* stack[1500];
  int depth = 0;
  tree* t = root;
  while (t || depth) {
    if (!t) {
      t = stack[--depth];
      continue;
    }
    if (pred(t)) return t;
    if (t->right) {
      if (depth == 1500) return nullptr;
      stack[depth++] = t->right;
    }
    t = t->left;
  }
  return nullptr;
}
}  // namespace

tree* find_solve_name(tree* t) { return preorder_find(t, [](tree* n) { return n->is_solve(); }); }
tree* find_ode_name(tree* t) { return preorder_find(t, [](tree* n) { return n->is_ode(); }); }
tree* find_polyroots_name(tree* t) {
  return preorder_find(t, [](tree* n) {
    return n->kind() == nk::NAME && n->text && std::strncmp(n->text, "polyroots", 9) == 0;
  });
}
tree* find_kind(tree* t, int kind) {
  return preorder_find(t, [kind](tree* n) { return n->kind() == kind; });
}

tree* ancestor_of_type(tree* t, uint32_t node_type) {
  for (; t; t = t->parent)
    if (t->NTYPE() == (node_type & NTYPE_MASK)) return t;
  return nullptr;
}
tree* ancestor_integral(tree* t) { return ancestor_of_type(t, nw::INTEGRAL); }
tree* ancestor_derivative(tree* t) {
  for (; t; t = t->parent)
    if (t->NTYPE() == nw::DERIVATIVE || t->NTYPE() == nw::NTH_DERIVATIVE) return t;
  return nullptr;
}
tree* ancestor_with_alt_display(tree* t) {
  for (; t; t = t->parent)
    if (t->MakeAltDisplayCode()) return t;
  return nullptr;
}

bool tree_contains(const tree* root, const tree* node) {
  return preorder_find(const_cast<tree*>(root), [node](tree* n) { return n == node; }) != nullptr;
}

bool no_lparen(const tree* t) {
  return !preorder_find(const_cast<tree*>(t), [](tree* n) { return n->NTYPE() == nw::LPAREN; });
}

bool is_error_subexpression(tree* node) {
  if (!node) return false;
  tree* root = node->rootNode();
  if (!root || root->NTYPE() != nw::EROOT || !is_wrapper(root->right)) return false;
  const tree* blamed = root->right->left;
  for (tree* t = node; t && t != root; t = t->parent)
    if (t == blamed) return true;
  return false;
}

tree* matrix_element(tree* first, int r, int c) {
  if (!first || first->NTYPE() != nw::INARRAY) return nullptr;
  const int rows = first->count;
  const int cols = matrix_columns(first);
  if (r < 1 || c < 1 || r > rows || c > cols) return nullptr;
  tree* t = first;
  for (long steps = r + static_cast<long>(rows) * (c - 1) - 1; steps > 0 && t; --steps) t = t->left;
  return t ? t->right : nullptr;
}

tree* matrix_adjacent(tree* element, bool next) {
  tree* cell = element ? element->parent : nullptr;
  if (!cell || cell->NTYPE() != nw::INARRAY || cell->right != element) return nullptr;
  // The first INARRAY is the one whose parent is not an INARRAY.
  tree* first = cell;
  int k = 0;
  while (first->parent && first->parent->NTYPE() == nw::INARRAY && first->parent->left == first) {
    first = first->parent;
    ++k;
  }
  const int rows = first->count;
  const int cols = matrix_columns(first);
  if (rows < 1 || cols < 1) return nullptr;
  int r = k % rows + 1;
  int c = k / rows + 1;
  if (next) {
    if (++c > cols) { c = 1; ++r; }
  } else {
    if (--c < 1) { c = cols; --r; }
  }
  return matrix_element(first, r, c);
}
