// Names with literal subscripts, exponents, subscripts, matrix column indices, function
// application, pairs, ranges, comma lists and line splits.
#include <string>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw/name_metrics.h"
#include "layout_support.h"
#include "sheetmath/layout.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr uint32_t SMALL_SUBSCRIPT = 0x80000;
constexpr uint32_t PLAIN_SUBSCRIPT = 0x100000;

bool subscript_drawn_smaller(const dspIC* ic, const tree* n) {
  if (n->tstAttr(SMALL_SUBSCRIPT)) return true;
  const DisplayFormat* f = ic->get_display_format();
  return f && f->small_literal_subscript && !n->tstAttr(PLAIN_SUBSCRIPT);
}

// Wraps the base (left operand) in a closed PARENS when it is not a simple item.
void wrap_base(dspIC* ic, tree* n) {
  if (!n->left || !base_needs_parens(n->left)) return;
  tree* parens = buynode(CLOSED_PARENS);
  if (!parens) return;
  parens->hangRight(n->left);
  n->hangLeft(parens);
  packparens(ic, parens);
}

// The chain of SEQUENCE nodes above n ends at this node.
const tree* above_sequences(const tree* n) {
  const tree* p = n->parent;
  while (is(p, nw::SEQUENCE)) p = p->parent;
  return p;
}

}  // namespace

bool is_plot_axis_sequence(const tree* n) {
  if (!n) return false;
  const tree* p = n;
  while (is(p->parent, nw::SEQUENCE)) p = p->parent;
  p = p->parent;
  return is(p, nw::BIND) && is(p->parent, nw::PLOT) && p->tstAttr(nattr::LEFT_CHILD);
}

bool base_needs_parens(const tree* n) {
  switch (n->type & NTYPE_MASK) {
    case nw::NULLO: case nw::NAME: case nw::STRING: case nw::PARENS: case nw::LPAREN:
    case nw::PAIR: case nw::MIXEDNUM:
      return false;
    default:
      return true;
  }
}

bool shows_literal_subscript(const tree* name, int special_mode) {
  return special_mode == 0 && name->sym() && name->text && std::string(name->text).find('.') != std::string::npos;
}

void AddParensIfNeeded(dspIC* ic, tree* n) { wrap_base(ic, n); }

void packsymbol(dspIC* ic, tree* n, int special_mode) {
  if (!n->text) return;
  std::string main = n->text;
  std::string sub;
  bool has_sub = false;
  if (n->sym()) {
    if (special_mode == 0) {
      const size_t dot = main.find('.');
      if (dot != std::string::npos) {
        sub = main.substr(dot + 1);
        main.resize(dot);
        has_sub = true;
      }
    }
    if (!main.empty() && main.back() == '\\') main.pop_back();
  } else if (!editing(ic) && (main == "1i" || main == "1j")) {
    main = main.substr(1);
  }
  int a = 0, c = 0;
  int32_t b = measure_name_width(ic, NAME_WHOLE, main.c_str(), n->font_style, n->script_depth, &a, &c);
  if (a < 0) b -= a;
  if (!has_sub && c < 0) b -= c;
  int ascent = 0, descent = 0;
  const int32_t height = name_vertical_metrics(ic, main.c_str(), &ascent, &descent);
  n->box = shpBox(0, -ascent, b - 1, descent, 0, 0);
  if (has_sub) {
    const bool smaller = subscript_drawn_smaller(ic, n);
    {
      ScriptLevelScope level(ic, smaller ? 1 : 0);
      int sa = 0, sc = 0;
      const int32_t sw = measure_name_width(ic, NAME_WHOLE, sub.c_str(), n->font_style, script_depth(ic), &sa, &sc);
      n->box.right_inc(sw + (sc < 0 ? -sc : 0));
    }
    if (editing(ic)) n->box.right_inc(text_width(ic, "."));
    n->box.bottom_inc(smaller ? height / 5 : height / 3);
    return;
  }
  const std::string whole = n->text;
  const size_t len = whole.size();
  if (is(n->parent, nw::POWER) && len > 0 && whole.back() == 'f' && (len == 1 || whole[len - 2] != '\\'))
    n->box.right(b + 1);
}

void packname(dspIC* ic, tree* n, int special_mode) {
  FontStyleScope font(ic);
  font.use(n->font_style);
  n->script_depth = script_depth(ic);
  packsymbol(ic, n, special_mode);
  n->box.alignPtX(n->box.right() / 2);
}

void packnullo(dspIC* ic, tree* n) {
  FontStyleScope font(ic);
  font.use(n->font_style);
  n->script_depth = script_depth(ic);
  const int32_t w = ic->CharPixelsWide();
  n->box = shpBox(0, -ic->CharPixelsAscent(), w, ic->CharPixelsDescent(), w / 2, 0);
}

void packpower(dspIC* ic, tree* n) {
  wrap_base(ic, n);
  if (!n->left || !n->right) return;
  const shpBox& base = n->left->box;
  shpBox& e = n->right->box;
  move_box(e, base.right() + ic->CharPixelsWide() / 4, base.top() + ic->CharPixelsHigh() / 2 - e.bottom());
  const int32_t right = std::max(e.right(), base.right());
  n->box = shpBox(0, std::min(0, e.top()), right, base.bottom(), right / 2, 0);
}

void packsubscript(dspIC* ic, LayoutHost& host, tree* n) {
  wrap_base(ic, n);
  if (!n->left || !n->right) return;
  const tree* bn = n->left;
  const shpBox& base = bn->box;
  shpBox& index = n->right->box;
  const bool name_like = (is(bn, nw::NAME) && !shows_literal_subscript(bn, host.special_mode())) ||
                         is(bn, nw::PAIR) || is(bn, nw::STRING);
  const int32_t h = ic->CharPixelsHigh();
  int32_t dy;
  if (index.height() >= base.height())
    dy = h / 2 + base.top() - index.top();
  else if (name_like)
    dy = h / 5 + base.alignPtY() - index.alignPtY();
  else
    dy = h / 5 + base.bottom() - index.alignPtY();
  move_box(index, base.right() + 1, dy);
  const int32_t right = index.right();
  n->box = shpBox(0, std::min(base.top(), index.top()), right, std::max(base.bottom(), index.bottom()), right / 2, 0);
}

void packmatcol(dspIC* ic, tree* n) {
  wrap_base(ic, n);
  if (!n->left || !n->right) return;
  FontStyleScope font(ic);
  font.use(FONT_OPERATORS);
  const int32_t h = ic->CharPixelsHigh();
  const tree* bn = n->left;
  const shpBox& base = bn->box;
  const int32_t x0 = is(bn, nw::SUBSCRIPT) && bn->left ? bn->left->box.right() : base.right();
  const int32_t w1 = text_width(ic, static_cast<unsigned char>(0xE1));
  const int32_t w2 = text_width(ic, static_cast<unsigned char>(0xF1));
  shpBox& index = n->right->box;
  move_box(index, x0 + w1, h / 2 + base.top() - index.bottom());
  const int32_t right = std::max(index.right() + w2, base.right());
  n->box = shpBox(0, std::min(0, index.top()), right, base.bottom(), right / 2, 0);
}

void packfunc(dspIC* ic, tree* n) { side_by_side(n, 2 * ic->CharPixelsWide()); }

void packpair(dspIC* ic, tree* n) { side_by_side(n, ic->CharPixelsWide() / 3); }

void packrange(dspIC* ic, tree* n) { side_by_side(n, ic->CharPixelsWide() + text_width(ic, "..")); }

void packsequence(dspIC* ic, tree* n) {
  if (!n->left || !n->right) return;
  shpBox& a = n->left->box;
  shpBox& b = n->right->box;
  const int32_t h = ic->CharPixelsHigh();
  if (is_table_values(n)) {
    stack_boxes(a, b, h / 4, StackAlign::AlignX);
    unite_boxes(a, b, n->box);
    const bool ls = is(n->left, nw::SEQUENCE), rs = is(n->right, nw::SEQUENCE);
    if (!ls && !rs) {
      n->box.right_inc(2);
      move_box(n->box, 1, 0);
      move_box(a, 1, 0);
      move_box(b, 1, 0);
    } else if (ls && !rs) {
      move_box(b, 1, 0);
    } else if (!ls && rs) {
      move_box(a, 1, 0);
    }
    return;
  }
  if (is_plot_axis_sequence(n)) {
    stack_boxes(a, b, h, StackAlign::Left);
    unite_boxes(a, b, n->box);
    return;
  }
  side_by_side(n, (3 * ic->CharPixelsWide()) / 2);
}

void packsplit(dspIC* ic, tree* n) {
  if (!n->left || !n->right) return;
  const int32_t w = ic->CharPixelsWide();
  const shpBox& l = n->left->box;
  shpBox& r = n->right->box;
  move_box(r, 2 * w, l.bottom() - r.top());
  int32_t c = l.right();
  if (!is(n->left, nw::EQNSPLIT)) c += w + text_width(ic, "...");
  const int32_t right = std::max(c, r.right() + 2 * w);
  n->box = shpBox(0, l.top(), right, r.bottom(), right / 2, 0);
}

bool is_table_values(const tree* n) {
  if (!n) return false;
  const tree* p = above_sequences(n);
  if (!(is(p, nw::DEFINE) || is(p, nw::GLOBEQ)) || !is(p->left, nw::SUBSCRIPT)) return false;
  // A value list holding an unclosed bracket is laid out in a row, as its definition is.
  return is(p->right, nw::SEQUENCE) && no_lparen(p->right->left);
}
