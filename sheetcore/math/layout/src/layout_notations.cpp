// Kinds 71 and above, first part: one-character operators, custom operators, anonymous
// functions, negation, n-th roots, mixed numbers, chemical elements and strings.
#include <cstdlib>
#include <cstring>

#include "display/font_styles.h"
#include "draw/name_metrics.h"
#include "layout_support.h"
#include "layout_tree_edits.h"
#include "sheetmath/layout.h"
#include "sheetmath/op_behavior.h"
#include "sheetmath/tree_factory.h"

namespace {

bool is_closed_parens(const tree* t) { return t && (t->type & 0xffff) == CLOSED_PARENS; }

const char* function_name(const tree* f) {
  if (is(f, nw::NAME)) return f->text_or_empty();
  if ((is(f, nw::POWER) || is(f, nw::SUBSCRIPT)) && is(f->left, nw::NAME)) return f->left->text_or_empty();
  return "";
}

bool stands_close(const tree* f, const tree* r) {
  if (!is_closed_parens(r)) return false;
  const char* n = function_name(f);
  for (const char* trig : {"sin", "cos", "tan", "sinh", "cosh", "tanh"})
    if (std::strcmp(n, trig) == 0) return true;
  return std::strcmp(n, "log") == 0 && is(f, nw::SUBSCRIPT);
}

void beside(shpBox& a, shpBox& b, int32_t gap, shpBox& r) {
  place_box(a, 0, 0);
  place_box(b, 0, 0);
  move_box(b, a.right() + gap, 0);
  unite_boxes(a, b, r);
}

int precedence(const tree* t) { return static_cast<int>(t->type & PRECEDENCE_MASK); }
bool has_both(const tree* t) { return t && t->left && t->right; }

// The right operand as BIND(operator place, argument).
void infix_shape(dspIC* ic, tree* n) {
  if (is(n->right, nw::BIND)) return;
  tree* holder = buynullo();
  tree* bind = holder ? buynode(nw::BIND) : nullptr;
  if (!bind) {
    if (holder) sellnode(holder);
    return;
  }
  hang_between(n, bind, holder);
  // The argument is laid out already; only the new operator place needs its cell.
  packnullo(ic, holder);
}

void pack_prefix(dspIC* ic, tree* n) {
  if (!n->left || !n->right) return;
  const int32_t w = ic->CharPixelsWide();
  beside(n->left->box, n->right->box, stands_close(n->left, n->right) ? w / 3 : (3 * w) / 4, n->box);
}

void pack_postfix(dspIC* ic, tree* n) {
  if (!n->left || !n->right) return;
  beside(n->left->box, n->right->box, (3 * ic->CharPixelsWide()) / 4, n->box);
}

void pack_infix(dspIC* ic, tree* n, bool as_tree) {
  infix_shape(ic, n);
  if (!n->left || !is(n->right, nw::BIND)) return;
  tree* bind = n->right;
  tree* parens_above = nullptr;
  if (!as_tree) {
    if (has_both(n->left) && precedence(n->left) < precedence(n))
      if (tree* p = insert_parens_above(n->left)) packparens(ic, p);
    if (is(n->parent, nw::TIMES) || is(n->parent, nw::IDIVIDE)) parens_above = insert_parens_above(n);
    if (has_both(bind->right) && precedence(bind->right) <= precedence(n))
      if (tree* p = insert_parens_above(bind->right)) packparens(ic, p);
  }
  const int32_t w = ic->CharPixelsWide();
  const int32_t h = ic->CharPixelsHigh();
  shpBox s1, s2;
  shpBox& left = n->left->box;
  shpBox& op = box_or(bind->left, s1);
  shpBox& arg = box_or(bind->right, s2);
  place_box(left, 0, 0);
  place_box(op, 0, 0);
  move_box(op, left.right() + w, 0);
  move_box(arg, op.right() + w, 0);
  unite_boxes(left, arg, n->box);
  if (as_tree) {
    const int32_t d = op.height() >= 2 * h ? op.height() : 0;
    const int32_t drop = 2 * h + d;
    n->box.bottom_inc(drop);
    move_box(left, 0, drop);
    move_box(arg, 0, drop);
    move_box(op, 0, n->box.top() - op.top());
  }
  if (parens_above) packparens(ic, parens_above);
}

void pack_lambda(dspIC* ic, tree* n) {
  if (!n->left || !n->right) return;
  FontStyleScope font(ic);
  font.use(FONT_OPERATORS_TEXT);
  const int32_t big_w = text_width(ic, static_cast<unsigned char>(0xF1));
  shpBox& param = n->left->box;
  shpBox& body = n->right->box;
  place_box(param, 0, 0);
  move_box(param, big_w, 0);
  place_box(body, 0, 0);
  move_box(body, param.right() + 3 * ic->CharPixelsWide(), 0);
  shpBox a = param, b = body;
  move_box(a, -big_w, 0);
  move_box(b, big_w, 0);
  unite_boxes(a, b, n->box);
}

void pack_not(dspIC* ic, tree* n) {
  if (!n->right) return;
  FontStyleScope font(ic);
  font.use(FONT_OPERATORS);
  const char ch = static_cast<char>(0xD8);
  const int32_t c = text_extent(ic, &ch, 1).x;
  shpBox& r = n->right->box;
  place_box(r, 0, 0);
  move_box(r, c, 0);
  unite_boxes(shpBox(), r, n->box);
}

void pack_nthroot(dspIC* ic, tree* n) {
  if (!n->left || !n->right) return;
  shpBox& index = n->left->box;
  shpBox& radicand = n->right->box;
  const int32_t d = index.height() - ic->CharPixelsHigh() / 2;
  const int32_t shift = index.width() + ic->CharPixelsWide();
  n->box = radicand;
  n->box.right_inc(shift);
  n->box.top_dec(d);
  move_box(radicand, shift, 0);
  move_box(index, n->box.left() - index.left(), n->box.top() - index.top());
}

void pack_mixednum(dspIC* ic, tree* n) {
  if (!is(n->right, nw::BIND)) {
    tree* old = n->right;
    tree* first = old ? old : buynullo();
    tree* second = buynullo();
    tree* bind = first && second ? buynode(nw::BIND) : nullptr;
    if (bind) {
      n->right = nullptr;
      bind->hangLeft(first);
      bind->hangRight(second);
      n->hangRight(bind);
      // What was there is laid out already; new placeholders get their cells.
      ScriptLevelScope smaller(ic);
      if (!old) packnullo(ic, first);
      packnullo(ic, second);
    } else {
      if (!old && first) sellnode(first);
      if (second) sellnode(second);
    }
  }
  if (is(n->left, nw::MIXEDNUM))
    if (tree* p = insert_parens_above(n->left)) packparens(ic, p);
  if (!n->left || !is(n->right, nw::BIND)) return;
  {
    ScriptLevelScope smaller(ic);
    packdivide(ic, n->right);
  }
  const int32_t g = at_least_one(round_half_up(ic->CharPixelsHigh() / 6.0));
  beside(n->left->box, n->right->box, g, n->box);
}

void pack_chemelem(dspIC* ic, tree* n) {
  const int32_t w = ic->CharPixelsWide();
  if (!n->right) {
    n->box = shpBox(0, 0, 0, w, 0, 0);
    return;
  }
  shpBox& c = n->right->box;
  n->box = c;
  move_box(c, w + 1, 0);
  n->box.right(w + 1 + c.right());
  n->box.alignPtX(n->box.right() / 2);
}

void pack_string(dspIC* ic, tree* n) {
  if (!n->text) return;
  FontStyleScope font(ic);
  font.use(FONT_CONSTANTS);
  const int32_t width = text_width(ic, n->text);
  int ascent = 0, descent = 0;
  const std::string copy = n->text;
  name_vertical_metrics(ic, copy.c_str(), &ascent, &descent);
  n->box.top(-ascent);
  n->box.bottom(descent);
  n->box.right(width + 1);
}

}  // namespace

bool pack_notation_kind(dspIC* ic, LayoutHost& host, tree* n) {
  switch (n->kind()) {
    case nk::PREFIX: pack_prefix(ic, n); return true;
    case nk::POSTFIX: pack_postfix(ic, n); return true;
    case nk::INFIX: pack_infix(ic, n, false); return true;
    case nk::TREE_INFIX: pack_infix(ic, n, true); return true;
    case nk::LAMBDA: pack_lambda(ic, n); return true;
    case nk::NOT: pack_not(ic, n); return true;
    case nk::NTHROOT: pack_nthroot(ic, n); return true;
    case nk::MIXEDNUM: pack_mixednum(ic, n); return true;
    case nk::CHEMELEM: pack_chemelem(ic, n); return true;
    case nk::STRING: pack_string(ic, n); return true;
    case nk::LOOMWORK: pack_component(ic, n); return true;
    case nk::VEXO: pack_graph_product(ic, host, n); return true;
    default: break;
  }
  if (const auto* op = dynamic_cast<const BinOp*>(op_behavior_for_kind(n->type))) {
    pack_binary_operator(ic, n, op->symbol());
    return true;
  }
  return false;
}

int string_char_at_pixel(dspIC* ic, const tree* n, int32_t px) {
  const char* text = n->text_or_empty();
  const int length = static_cast<int>(std::strlen(text));
  if (length == 0) return 0;
  ScriptDepthOverride depth(ic, n->script_depth);
  FontStyleScope font(ic);
  font.use(FONT_CONSTANTS);
  int best = 0;
  int64_t best_distance = -1;
  for (int i = 0; i < length; ++i) {
    const int64_t d = std::llabs(int64_t{ic->CurrentTextWidth(text, i)} - px);
    if (best_distance < 0 || d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}
