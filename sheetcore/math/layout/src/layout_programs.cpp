// Kinds 71 and above, second part: program statements with their blocks and keywords, local
// assignments and stacked keyword lists.
#include <algorithm>
#include <vector>

#include "display/font_styles.h"
#include "layout_support.h"
#include "layout_tree_edits.h"
#include "sheetmath/layout.h"
#include "sheetmath/tree_factory.h"

namespace {

bool is_closed_parens(const tree* t) { return t && (t->type & 0xffff) == CLOSED_PARENS; }

// A right operand of the same kind (or one in closed brackets, which are freed) is turned to
// the left: it takes the node's place and the node becomes its left operand. True when turned;
// the turned part has then been laid out again.
bool turn_left(dspIC* ic, LayoutHost& host, tree* n, uint32_t word) {
  tree* r = n->right;
  if (is_closed_parens(r) && is(r->right, word)) {
    tree* inner = r->right;
    r->right = nullptr;
    n->hangRight(inner);
    sellnode(r);
    r = inner;
  }
  if (!is(r, word)) return false;
  put_in_place_of(n, r);
  n->hangRight(r->left);
  r->hangLeft(n);
  eqnupk(ic, host, r);
  return true;
}

// Statements one below the other, h / 2 apart, indented by 2w unless nested.
void stack_statements(dspIC* ic, tree* n, uint32_t word) {
  const int32_t h = ic->CharPixelsHigh();
  const int32_t w = ic->CharPixelsWide();
  PlacedOperands o(n);
  shpBox &l = o.l, &r = o.r;
  move_box(r, 0, l.bottom() + h / 2 - r.top());
  if (!is(n->left, word)) move_box(l, 2 * w, 0);
  move_box(r, 2 * w, 0);
  unite_boxes(l, r, n->box);
}

void pack_program(dspIC* ic, LayoutHost& host, tree* n) {
  if (turn_left(ic, host, n, nw::PROGRAM)) return;
  stack_statements(ic, n, nw::PROGRAM);
  if (is(n->parent, nw::PROGRAM)) return;
  n->box.right_inc(2 * ic->CharPixelsWide());
  if (!is(n->left, nw::PROGRAM)) {
    const int32_t old_left = n->box.left();
    n->box.left(0);
    n->box.alignPtXdec(old_left);
  }
}

// The elements of a left-nested list in order, and its LIST nodes.
void flatten_list(tree* t, std::vector<tree*>& elements, std::vector<tree*>& links) {
  std::vector<tree*> todo{t};
  while (!todo.empty()) {
    tree* x = todo.back();
    todo.pop_back();
    if (!is(x, nw::LIST)) {
      elements.push_back(x);
      continue;
    }
    links.push_back(x);
    if (x->right) todo.push_back(x->right);
    if (x->left) todo.push_back(x->left);
  }
}

// A top list whose left operand is a list: the first element on the left, the others nested.
void rehang_top_list(dspIC* ic, LayoutHost& host, tree* n) {
  std::vector<tree*> elements, links;
  flatten_list(n->left, elements, links);
  if (n->right) elements.push_back(n->right);
  if (elements.size() < 2 || links.size() + 2 != elements.size()) return;
  for (tree* x : elements) x->parent = nullptr;
  for (tree* l : links) l->left = l->right = l->parent = nullptr;
  tree* rest = elements[1];
  for (size_t k = 2; k < elements.size(); ++k) {
    tree* link = links[k - 2];
    link->hangLeft(rest);
    link->hangRight(elements[k]);
    rest = link;
  }
  n->left = n->right = nullptr;
  n->hangLeft(elements[0]);
  n->hangRight(rest);
  eqnupk(ic, host, rest);
}

// A function application typed into a keyword list, f(x), y read as PAIR(f, LIST((x), y)): the
// list takes the pair's place and the pair f(x) becomes its first element.
void regroup_function_application(dspIC* ic, tree* n) {
  for (;;) {
    tree* pair = n->parent;
    if (!is(pair, nw::PAIR) || pair->right != n || !is(pair->left, nw::NAME) || !is(n->left, nw::PARENS)) return;
    tree* g = pair->parent;
    if (!is(g, nw::SOLVE) && !is(g, nw::LIST)) return;
    tree* parens = n->left;
    put_in_place_of(pair, n);
    pair->right = nullptr;
    n->left = nullptr;
    pair->hangRight(parens);
    n->hangLeft(pair);
    pair->box = shpBox();
    packpair(ic, pair);
  }
}

void pack_list(dspIC* ic, LayoutHost& host, tree* n) {
  if (is(n->parent, nw::LIST)) {
    if (turn_left(ic, host, n, nw::LIST)) return;
    stack_statements(ic, n, nw::LIST);
    // The box starts at the list's own left edge: the indentation holds the list's bar, and the
    // placement pass measures the elements from there.
    n->box.left(0);
    return;
  }
  regroup_function_application(ic, n);
  if (is(n->left, nw::LIST)) rehang_top_list(ic, host, n);
  if (is_closed_parens(n->right) && is(n->right->right, nw::LIST)) {
    tree* parens = n->right;
    tree* inner = parens->right;
    parens->right = nullptr;
    n->hangRight(inner);
    sellnode(parens);
    eqnupk(ic, host, inner);
  }
  if (n->right && n->right->type == nw::NULLO) {
    if (editing(ic)) n->right->clrAttr(nattr::HIDDEN);
    else n->right->setAttr(nattr::HIDDEN);
  }
  const int32_t w = ic->CharPixelsWide();
  PlacedOperands o(n);
  shpBox &l = o.l, &r = o.r;
  if (!(n->right && n->right->tstAttr(nattr::HIDDEN))) move_box(r, l.right() - l.left() + w, 0);
  const bool nested = is(n->right, nw::LIST);
  if (nested) {
    move_box(r, 0, -std::max(1, (r.height() + 2) / 3));
    r.right_inc(w);
  }
  unite_boxes(r, l, n->box);
  if (!nested) n->box.right_inc(w);
}

void pack_local_assign(dspIC* ic, tree* n) {
  const bool header = is(n->parent, nw::FOR) && n->tstAttr(nattr::RIGHT_CHILD);
  pack_binary_operator(ic, n, header ? 0xCE : 0xAC);
}

// The keyword head `r` at `head_gap` widths, the block `l` below it indented by `indent` widths.
void stack_head_over_block(dspIC* ic, tree* n, int head_gap, int indent) {
  const int32_t h = ic->CharPixelsHigh();
  const int32_t w = ic->CharPixelsWide();
  shpBox& l = n->left->box;
  shpBox& r = n->right->box;
  move_box(r, head_gap * w, 0);
  move_box(l, indent * w, h / 2 + r.bottom() - l.top());
  unite_boxes(l, r, n->box);
  n->box.left_dec(indent * w);
  n->box.alignPt({l.alignPtX(), r.alignPtY()});
  place_box(n->box, 0, 0);
}

// A keyword head with a block below it, or a statement with the keyword inline.
void pack_conditional(dspIC* ic, tree* n, int a, int b, int c) {
  FontStyleScope font(ic);
  font.use(FONT_OPERATORS_TEXT);
  if (!n->left || !n->right) return;
  shpBox& l = n->left->box;
  shpBox& r = n->right->box;
  place_box(l, 0, 0);
  place_box(r, 0, 0);
  if (is(n->left, nw::PROGRAM)) {
    stack_head_over_block(ic, n, a, b);
    return;
  }
  move_box(r, l.right() + c * ic->CharPixelsWide(), 0);
  unite_boxes(l, r, n->box);
}

void pack_loop(dspIC* ic, tree* n, int head_gap) {
  FontStyleScope font(ic);
  font.use(FONT_OPERATORS_TEXT);
  if (is(n, nw::FOR) && n->right && !is(n->right, nw::LOCAL_ASSIGN)) {
    tree* holder = buynullo();
    tree* assign = holder ? buynode(node_word_of_kind(nk::LOCAL_ASSIGN)) : nullptr;
    if (assign) {
      hang_between(n, assign, holder);
      // The range is laid out already: the loop variable's cell and the header's sign.
      packnullo(ic, holder);
      pack_local_assign(ic, assign);
    } else if (holder) {
      sellnode(holder);
    }
  }
  if (!n->left || !n->right) return;
  place_box(n->left->box, 0, 0);
  place_box(n->right->box, 0, 0);
  stack_head_over_block(ic, n, head_gap, 2);
}

void pack_else_return(dspIC* ic, tree* n, bool is_else) {
  FontStyleScope font(ic);
  font.use(FONT_OPERATORS_TEXT);
  if (!n->right) return;
  const int32_t h = ic->CharPixelsHigh();
  const int32_t w = ic->CharPixelsWide();
  shpBox& r = n->right->box;
  if (is(n->right, nw::PROGRAM)) {
    place_box(r, 0, 0);
    n->box = r;
    move_box(r, 2 * w, (3 * h) / 2);
    n->box.right_inc(2 * w);
    const int32_t least = (is_else ? 10 : 7) * w;
    if (n->box.width() < least) n->box.right(n->box.left() + least);
    n->box.bottom_inc((3 * h) / 2);
    return;
  }
  n->box = r;
  if (is_else) {
    n->box.right_inc(text_width(ic, "   otherwise"));
    n->box.alignPtX(n->box.right());
  } else {
    const int32_t kw = text_width(ic, "return  ");
    n->box.right_inc(kw);
    move_box(r, kw, 0);
    n->box.alignPtX(n->box.left());
  }
}

void pack_keyword(dspIC* ic, tree* n, bool is_break) {
  FontStyleScope font(ic);
  font.use(FONT_OPERATORS_TEXT);
  const int32_t w = ic->CharPixelsWide();
  n->box = shpBox(0, -ic->CharPixelsAscent(), is_break ? 6 * w : text_width(ic, "continue") + w,
                  ic->CharPixelsDescent(), 0, 0);
}

}  // namespace

bool pack_program_kind(dspIC* ic, LayoutHost& host, tree* n) {
  switch (n->kind()) {
    case nk::PROGRAM: pack_program(ic, host, n); return true;
    case nk::LIST: pack_list(ic, host, n); return true;
    case nk::LOCAL_ASSIGN: pack_local_assign(ic, n); return true;
    case nk::IFTHEN: pack_conditional(ic, n, 3, 2, 5); return true;
    case nk::ONERROR: pack_conditional(ic, n, 6, 4, 11); return true;
    case nk::WHILE: pack_loop(ic, n, 7); return true;
    case nk::FOR: pack_loop(ic, n, 5); return true;
    case nk::ELSE: pack_else_return(ic, n, true); return true;
    case nk::RETURN: pack_else_return(ic, n, false); return true;
    case nk::BREAK: pack_keyword(ic, n, true); return true;
    case nk::CONTINUE: pack_keyword(ic, n, false); return true;
    default: return false;
  }
}
