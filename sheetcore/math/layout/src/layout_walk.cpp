// The layout walk (children first, then the node's own routine), vertical stacks, matrices and
// the placement pass that turns relative boxes into region coordinates.
#include <algorithm>
#include <vector>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "layout_support.h"
#include "platform/thread_stack.h"
#include "sheetcore/float_env_scope.h"
#include "sheetmath/layout.h"
#include "sheetmath/op_behavior.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"

namespace {

// Stack the walk keeps free below itself; deeper trees end in the region's error.
constexpr size_t kStackMargin = 192 * 1024;

// A detached answer shows a new display of its value in place of the old one.
void refresh_detached_answer(dspIC* ic, LayoutHost& host, tree* n) {
  if (!host.detached() || host.view_as_table(ic)) return;
  tree* old = n->left;
  tree* fresh = n->value() ? buynode(nw::ODISP) : buynullo();
  if (!fresh) return;
  const int32_t position = old ? old->position : 0;
  const bool was_current = old && host.current_node() == old;
  n->left = nullptr;
  if (old) selltree(old);
  n->hangLeft(fresh);
  host.rebuild_cursor_stream();
  fresh->position = position;
  if (was_current) host.set_cursor(fresh, 0);
}

// Low-precedence operands of n-th derivatives and range sums get brackets. The brackets group
// the whole operand, so they are closed ones: the translation takes a parenthesis that is not
// closed for one the user left open. Brackets an earlier layout made without their closing
// (worksheets saved before) are closed here too; a parenthesis the user left open stays open.
void bracket_operand(tree* n) {
  tree* bind = n->right;
  if (!bind) return;
  tree* r = bind->right;
  close_operand_bracket(n);
  if (!r || is(r, nw::PARENS) || (r->type & PRECEDENCE_MASK) > 0x780) return;
  tree* parens = buynode(CLOSED_PARENS);
  if (!parens) return;
  bind->right = nullptr;
  parens->hangRight(r);
  bind->hangRight(parens);
}

void dispatch(dspIC* ic, LayoutHost& host, tree* n, bool error_flag) {
  switch (n->NTYPE()) {
    case nw::NULLO: packnullo(ic, n); return;
    case nw::NAME: packname(ic, n, host.special_mode()); return;
    case nw::GUI: host.layout_item(ic, n); return;
    case nw::EROOT: packeroot(ic, host, n, error_flag); return;
    case nw::SERROR: case nw::NERROR: packerr(ic, host, n); return;
    case nw::PARENS: case nw::LPAREN: packparens(ic, n); return;
    case nw::UMINUS: packuminus(ic, n); return;
    case nw::SQRT: pack_sqrt(ic, n); return;
    case nw::ABSVAL: packabsval(ic, n); return;
    case nw::SIGMASUM: packsigmasum(ic, n); return;
    case nw::SKETCH: packsketch(ic, host, n); return;
    case nw::FACTORIAL: packfact(ic, n); return;
    case nw::CONJUGATE: packconj(ic, n); return;
    case nw::VECTORIZE: packvector_op(ic, n); return;
    case nw::TRANSPOSE: pack_transpose(ic, n); return;
    case nw::DEFINE: case nw::GLOBEQ: packassignment(ic, host, n); return;
    case nw::PLOT: packplot(ic, host, n); return;
    case nw::COMPUTE: packcompute(ic, host, n); return;
    case nw::OVALUE: packovalue(ic, n); return;
    case nw::RANGE: packrange(ic, n); return;
    case nw::SOLVE: packsolve(ic, n); return;
    case nw::ODISP: packodisp(ic, host, n); return;
    case nw::SEQUENCE: packsequence(ic, n); return;
    case nw::EQUALS: pack_binary_operator(ic, n, opchar::EQUALS); return;
    case nw::NOTEQUALS: pack_binary_operator(ic, n, opchar::NOTEQUALS); return;
    case nw::GTHAN: pack_binary_operator(ic, n, opchar::GTHAN); return;
    case nw::LTHAN: pack_binary_operator(ic, n, opchar::LTHAN); return;
    case nw::GTEQ: pack_binary_operator(ic, n, opchar::GTEQ); return;
    case nw::LTEQ: pack_binary_operator(ic, n, opchar::LTEQ); return;
    case nw::EQNSPLIT: packsplit(ic, n); return;
    case nw::MINUS: pack_binary_operator(ic, n, opchar::MINUS); return;
    case nw::PLUS: pack_binary_operator(ic, n, opchar::PLUS); return;
    case nw::SUM: case nw::PROD: packsum(ic, n); return;
    case nw::DERIVATIVE: packderiv(ic, n); return;
    case nw::INTEGRAL: packinteg(ic, n, 0); return;
    case nw::NTH_DERIVATIVE: packnthderiv(ic, n); return;
    case nw::VBINDSUM: case nw::VBINDPROD: packvbindsum(ic, n); return;
    case nw::INDEFINTG: packinteg(ic, n, 1); return;
    case nw::LIMIT: packlimit(ic, n, 0); return;
    case nw::LIMITPLUS: packlimit(ic, n, 1); return;
    case nw::LIMITMIN: packlimit(ic, n, 2); return;
    case nw::TIMES: packtimes(ic, host, n); return;
    case nw::CROSSPROD: pack_binary_operator(ic, n, opchar::CROSS); return;
    case nw::OPHOLDER: packopholder(ic, n); return;
    case nw::DIVIDE: packdivide(ic, n); return;
    case nw::POWER: packpower(ic, n); return;
    case nw::SUBSCRIPT: packsubscript(ic, host, n); return;
    case nw::MATCOL: packmatcol(ic, n); return;
    case nw::FUNC: packfunc(ic, n); return;
    case nw::PAIR: packpair(ic, n); return;
    default:
      break;
  }
  if (n->kind() >= 71 && !pack_program_kind(ic, host, n) && !pack_notation_kind(ic, host, n)) {
    if (OpBehavior* b = op_behavior_for_kind(n->type)) b->layout(ic, n, nullptr);
  }
}

void check_stack() {
  const char here = 0;
  if (thread_stack_headroom(&here) < kStackMargin) throw LayoutTooDeep();
}

}  // namespace

int left_script_levels(const tree* n) {
  switch (n->kind()) {
    case nk::SUM: case nk::PLOT: case nk::PROD: case nk::INTEGRAL: case nk::NTH_DERIVATIVE:
    case nk::VBINDSUM: case nk::VBINDPROD: case nk::LIMIT: case nk::NTHROOT:
      return 1;
    case nk::DIVIDE:
      return is(n->left, nw::DIVIDE) ? 1 : 0;
    case nk::BIND: {
      const int pk = n->parent ? n->parent->kind() : -1;
      return n->tstAttr(nattr::RIGHT_CHILD) && (pk == nk::VBINDSUM || pk == nk::VBINDPROD || pk == nk::LIMIT) ? 1 : 0;
    }
    default:
      return 0;
  }
}

int right_script_levels(const dspIC* ic, const tree* n, int special_mode) {
  switch (n->kind()) {
    case nk::SUBSCRIPT: {
      const DisplayFormat* f = ic->get_display_format();
      const bool literal = f && f->small_literal_subscript && is(n->left, nw::NAME) &&
                           shows_literal_subscript(n->left, special_mode);
      return literal ? 2 : 1;
    }
    case nk::POWER: case nk::PLOT: case nk::MATCOL: case nk::MIXEDNUM:
      return 1;
    case nk::DIVIDE:
      return is(n->right, nw::DIVIDE) ? 1 : 0;
    default:
      return 0;
  }
}

void eqnupk(dspIC* ic, LayoutHost& host, tree* n) {
  if (!n) return;
  check_stack();
  switch (n->NTYPE()) {
    case nw::NERROR: pack_nerrors(ic, host, n); return;
    case nw::VSTACK: layout_vstack(ic, host, n); return;
    case nw::INARRAY: layout_matrix(ic, host, n); return;
    default: break;
  }
  bool error_flag = false;
  switch (n->NTYPE()) {
    case nw::OVALUE: refresh_detached_answer(ic, host, n); break;
    case nw::NTH_DERIVATIVE: case nw::VBINDSUM: case nw::VBINDPROD: bracket_operand(n); break;
    case nw::EROOT: error_flag = host.shows_error(); break;
    default: break;
  }
  if ((n->type & HAS_LEFT_OPERAND) && n->left) {
    ScriptLevelScope level(ic, left_script_levels(n));
    eqnupk(ic, host, n->left);
  }
  if ((n->type & HAS_RIGHT_OPERAND) && n->right) {
    ScriptLevelScope level(ic, right_script_levels(ic, n, host.special_mode()));
    eqnupk(ic, host, n->right);
  }
  n->box = shpBox();
  dispatch(ic, host, n, error_flag);
}

void pack_nerrors(dspIC* ic, LayoutHost& host, tree* n) {
  tree* inner = n;
  while (is(inner->right, nw::NERROR)) inner = inner->right;
  if ((inner->type & HAS_LEFT_OPERAND) && inner->left) eqnupk(ic, host, inner->left);
  if ((inner->type & HAS_RIGHT_OPERAND) && inner->right) eqnupk(ic, host, inner->right);
  for (tree* t = inner;; t = t->parent) {
    t->box = shpBox();
    packerr(ic, host, t);
    if (t == n || !is(t->parent, nw::NERROR)) break;
  }
}

void layout_equation(dspIC* ic, LayoutHost& host, tree* root) {
  if (!root) return;
  FloatEnvScope fp(FloatEnvScope::kHold);  // exceptions masked for the walk
  FontStyleScope font(ic);
  if (ic->dGetCurrentFont() >= 0) font.use(FONT_VARIABLES);
  ScriptDepthOverride depth(ic, 0);
  eqnupk(ic, host, root);
}

int32_t layout_vstack(dspIC* ic, LayoutHost& host, tree* stack) {
  if (tree* current = host.current_node(); current && tree_contains(stack, current)) host.set_cursor(stack, -10);
  const int32_t H = ic->CharPixelsHigh();
  const int32_t W = ic->CharPixelsWide();
  std::vector<tree*> chain{stack};
  while (is(chain.back()->left, nw::VSTACK)) chain.push_back(chain.back()->left);
  auto lay_out = [&](tree* element) {
    eqnupk(ic, host, element);
    if (is(element, nw::BRACKET) && element->right) element->box = element->right->box;
  };
  tree* first = chain.back()->left;
  if ((chain.back()->type & HAS_LEFT_OPERAND) && first) lay_out(first);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    tree* link = *it;
    if ((link->type & HAS_RIGHT_OPERAND) && link->right) lay_out(link->right);
    shpBox s1, s2;
    shpBox& upper = box_or(link->left, s1);
    shpBox& lower = box_or(link->right, s2);
    stack_below(upper, lower, H / 4, W / 2);
    unite_boxes(upper, lower, link->box);
  }
  shpBox& b = stack->box;
  b.top_dec(1);
  b.right_inc(W);
  b.bottom_inc(H / 2 + 1);
  move_box(b, -(W / 2), H / 2);
  return b.alignPtY();
}

void layout_matrix(dspIC* ic, LayoutHost& host, tree* matrix) {
  std::vector<tree*> chain{matrix};
  while (is(chain.back()->left, nw::INARRAY)) chain.push_back(chain.back()->left);
  const size_t count = chain.size();
  size_t rows = matrix->count > 0 ? static_cast<size_t>(matrix->count) : 0;
  const size_t cols = rows ? count / rows : 0;
  // A chain that does not match its dimensions is shown as one column.
  if (!rows || rows * cols != count) rows = count;
  const size_t columns = count / rows;
  const int32_t H = ic->CharPixelsHigh();
  const int32_t W = ic->CharPixelsWide();
  std::vector<int32_t> width(columns, 0), height(rows, 0), ascent(rows, 0);
  for (size_t k = 0; k < count; ++k) {
    tree* e = chain[k]->right;
    if (!e) continue;
    eqnupk(ic, host, e);
    const size_t c = k / rows, r = k % rows;
    width[c] = std::max(width[c], e->box.right());
    height[r] = std::max(height[r], e->box.height());
    ascent[r] = std::max(ascent[r], e->box.alignPtY() - e->box.top());
  }
  int32_t total = static_cast<int32_t>(rows - 1) * (H / 2);
  for (int32_t v : height) total += v;
  const int32_t y0 = rows == 1 ? -ascent[0] : (H - total) / 2 - ic->CharPixelsAscent();
  int32_t x = H / 4 - ic->CharPixelsInternalLeading();
  for (size_t c = 0; c < columns; ++c) {
    int32_t y = y0;
    for (size_t r = 0; r < rows; ++r) {
      if (tree* e = chain[c * rows + r]->right) {
        shpBox& b = e->box;
        move_box(b, x + (width[c] - b.width()) / 2 - b.left(), y + ascent[r] - b.alignPtY());
      }
      y += height[r] + H / 2;
    }
    x += width[c] + 2 * W;
  }
  const int32_t right = x - 2 * W + W / 2;
  matrix->box = shpBox(0, y0, right, y0 + total, right / 2, 0);
}

void place_boxes(tree* root, int32_t dy, LayoutHost* host) {
  if (!root) return;
  std::vector<tree*> todo{root};
  std::vector<tree*> shifted;
  auto push = [&](tree* t) {
    if (t) todo.push_back(t);
  };
  while (!todo.empty()) {
    tree* n = todo.back();
    todo.pop_back();
    if (n->parent) move_box(n->box, n->parent->box.left(), n->parent->box.alignPtY());
    if (is(n, nw::INARRAY)) {
      for (tree* link = n; is(link, nw::INARRAY); link = link->left) {
        if (link != n) link->box = n->box;
        push(link->right);
      }
      continue;
    }
    if (is(n, nw::VSTACK)) {
      tree* link = n;
      for (; is(link, nw::VSTACK); link = link->left) {
        if (link != n) link->box = n->box;
        push(link->right);
      }
      push(link);
      shifted.push_back(n);
      continue;
    }
    if (n->type & HAS_LEFT_OPERAND) push(n->left);
    if (n->type & HAS_RIGHT_OPERAND) push(n->right);
    shifted.push_back(n);
  }
  for (tree* n : shifted) {
    n->box.top_inc(dy);
    n->box.bottom_inc(dy);
    n->box.alignPtYinc(dy);
  }
  // Hosted items receive their boxes where they finally lie.
  if (host)
    for (tree* n : shifted)
      if (is(n, nw::GUI)) host->place_item(n);
}

bool matrix_shown_as_table(int rows, int cols, bool table_flag, int own_style, int document_style) {
  const bool big = rows > 9 || cols > 9;
  if (own_style >= 0) {
    if (own_style == 2) return true;
    if (own_style == 1) return false;
    return table_flag || big;
  }
  if (table_flag) return true;
  if (document_style == 2) return true;
  if (document_style == 1) return false;
  return big;
}

bool should_cache_region(const tree* top, uint32_t area, bool active, CacheItem item) {
  constexpr uint32_t kLargest = 0x40000;
  if (!top) return active || (area >= 60000 && area <= kLargest);
  if (is(top, nw::SKETCH) || is(top, nw::PLOT)) return area <= kLargest;
  if (is(top, nw::COMPUTE)) {
    const tree* t = top->right;
    for (int link = 1; link < 4; ++link) {
      if (!t) return true;
      t = t->left;
    }
    if (!t || t->tstAttr(nattr::HIDDEN)) return false;
    return item != CacheItem::NoPicture;
  }
  if (top->kind() == nk::LOOMWORK) {
    if (!top->right || !top->right->left) return area <= kLargest;
    if (item != CacheItem::Picture) return false;
    return area <= kLargest;
  }
  return active || (area >= 60000 && area <= kLargest);
}
