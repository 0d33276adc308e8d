// Binary operators, products in their display styles, fractions, the operator placeholder and
// the one-operand decorations.
#include <cstdlib>
#include <cstring>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "layout_support.h"
#include "sheetmath/layout.h"

namespace {

const shpBox kEmpty;

bool relational(uint32_t word) {
  switch (word) {
    case nw::DEFINE: case nw::GLOBEQ: case nw::COMPUTE: case nw::EQUALS: case nw::NOTEQUALS:
    case nw::GTHAN: case nw::LTHAN: case nw::GTEQ: case nw::LTEQ:
      return true;
    default:
      return false;
  }
}

bool is_product(const tree* t) {
  return is(t, nw::TIMES) || is(t, nw::OPHOLDER) || is(t, nw::IDIVIDE);
}

bool symbolic(const tree* t) { return t && t->sym(); }

// Whether two adjacent names are shown with the one-pixel gap.
bool tight_names(const tree* a, const tree* b) {
  if (a->font_style != b->font_style) return true;
  if (!a->text || !b->text) return false;
  const size_t la = std::strlen(a->text);
  const bool a_escaped_end = la >= 2 && a->text[la - 2] == '\\';
  if (b->text[0] == '\\' && (la < 2 || !a_escaped_end)) return true;
  return la > 1 && a_escaped_end;
}

bool tight_with_symbol(const tree* l, const tree* r) {
  if (IsNumber(l)) return true;
  if (symbolic(l)) return is(l, nw::NAME) && is(r, nw::NAME) && tight_names(l, r);
  if (is_product(l)) {
    if (IsNumber(l->right)) return true;
    return is(l->right, nw::NAME) && is(r, nw::NAME) && tight_names(l->right, r);
  }
  return is(l, nw::DIVIDE) || is(l, nw::POWER);
}

bool tight_with_power(const tree* l, const tree* b) {
  if (symbolic(b) && IsNumber(l)) return true;
  if (symbolic(l) && IsNumber(b)) return true;
  if (symbolic(l) && symbolic(b)) return is(l, nw::NAME) && is(b, nw::NAME) && tight_names(l, b);
  if (is_product(l)) {
    if (IsNumber(b)) return symbolic(l->right);
    if (!symbolic(b)) return false;
    if (IsNumber(l->right)) return true;
    if (!symbolic(l->right)) return false;
    return is(l->right, nw::NAME) && is(b, nw::NAME) && tight_names(l->right, b);
  }
  if (is(l, nw::DIVIDE)) return IsNumber(b) || symbolic(b);
  return false;
}

int32_t edit_width_or(dspIC* ic, bool wide, int32_t otherwise) {
  return wide ? ic->CharPixelsWide() : otherwise;
}

}  // namespace

void pack_binary_operator(dspIC* ic, unsigned char ch, shpBox& left, shpBox& right, shpBox& result,
                          bool rel) {
  FontStyleScope font(ic);
  font.use(FONT_OPERATORS);
  const GLYPHMETRICS gm = glyph_metrics(ic, ch);
  const int32_t bw = static_cast<int32_t>(gm.gmBlackBoxX);
  const int32_t oy = gm.gmptGlyphOriginY;
  const int32_t h = ic->CharPixelsHigh();
  const int32_t gap = at_least_one(rel ? round_half_up(h * 5.0 / 18.0) : round_half_up(h * 2.0 / 9.0));
  place_box(left, 0, 0);
  place_box(right, 0, 0);
  if (script_depth(ic) > 0)
    move_box(right, left.right() + bw + 2, 0);
  else
    move_box(right, left.right() + bw + 2 * gap + 2, 0);
  unite_boxes(left, right, result);
  if (result.height() < oy) result.top(result.bottom() - oy);
}

void pack_binary_operator(dspIC* ic, tree* n, unsigned char ch) {
  shpBox spare_left = kEmpty, spare_right = kEmpty;
  shpBox& l = n->left ? n->left->box : spare_left;
  shpBox& r = n->right ? n->right->box : spare_right;
  pack_binary_operator(ic, ch, l, r, n->box, relational(n->NTYPE()));
}

bool IsNumber(const tree* n) {
  // Negations and products are followed down their right operands without recursion.
  while (n) {
    switch (n->NTYPE()) {
      case nw::NAME:
        return !n->sym();
      case nw::UMINUS:
        n = n->right;
        continue;
      case nw::TIMES:
      case nw::IDIVIDE:
        if (!n->tstAttr(nattr::LEFT_CHILD)) return false;
        n = n->right;
        continue;
      case nw::POWER:
        return is(n->left, nw::NAME) && !n->left->sym();
      case nw::MIXEDNUM:
        return true;
      default:
        return false;
    }
  }
  return false;
}

bool is_tightly_packed_multiply_node(const tree* n) {
  const tree* l = n->left;
  const tree* r = n->right;
  if (is(n->parent, nw::ODISP)) return false;
  if (is(l, nw::PARENS) || is(r, nw::PARENS)) return true;
  if (!l || !r) return false;
  if (symbolic(r)) return tight_with_symbol(l, r);
  if (IsNumber(r) && !is(r, nw::UMINUS)) {
    if (symbolic(l)) return true;
    if (is(l, nw::POWER) || is(l, nw::DIVIDE)) return true;
    if (is_product(l)) return symbolic(l->right);
    return false;
  }
  if (is(r, nw::POWER) && r->left) return tight_with_power(l, r->left);
  return false;
}

int GetMultiplyDisplayCode(dspIC* ic, const tree* n) {
  if (const int code = n->MakeAltDisplayCode()) return code;
  const DisplayFormat* f = ic->get_display_format();
  if (f && f->mult_style) return f->mult_style;
  return 4;
}

void packtimes(dspIC* ic, LayoutHost& host, tree* n) {
  if (!n->left || !n->right) {
    pack_binary_operator(ic, n, opchar::DOT);
    return;
  }
  const int code = GetMultiplyDisplayCode(ic, n);
  const bool edit = editing(ic);
  const bool spread = edit || offscreen(ic) || ic->dspIsPrinter();
  const int32_t h = ic->CharPixelsHigh();
  const int32_t thin = at_least_one(round_half_up(h / 6.0));
  switch (code) {
    case 0: case 4: pack_binary_operator(ic, n, opchar::DOT); break;
    case 5: pack_binary_operator(ic, n, opchar::CROSS); break;
    case 6: pack_binary_operator(ic, n, opchar::BULLET); break;
    case 1:
      if (IsNumber(n->left) && IsNumber(n->right))
        pack_binary_operator(ic, n, opchar::CROSS);
      else if (is(n->right, nw::UMINUS))
        pack_binary_operator(ic, n, opchar::DOT);
      else if (edit && !offscreen(ic) && !ic->dspIsPrinter())
        side_by_side(n, ic->CharPixelsWide());
      else
        side_by_side(n, is_tightly_packed_multiply_node(n) ? 1 : thin);
      break;
    case 2: side_by_side(n, edit_width_or(ic, spread, 1)); break;
    case 3: side_by_side(n, edit_width_or(ic, spread, thin)); break;
    case 7: side_by_side(n, ic->CharPixelsWide()); break;
    default: return;
  }
  // An answer's hosted item beside its units lines up with them at its top or bottom.
  if (is(n->parent, nw::ODISP) && n->tstAttr(nattr::RIGHT_CHILD) && is(n->left, nw::GUI)) {
    const int a = host.item_alignment(n->left);
    shpBox& item = n->left->box;
    if (a == 3) move_box(item, 0, n->right->box.top() - item.top());
    if (a == 4) move_box(item, 0, n->right->box.bottom() - item.bottom());
  }
}

void packdivide(dspIC* ic, tree* n) {
  if (!n->left || !n->right) return;
  shpBox& num = n->left->box;
  shpBox& den = n->right->box;
  const int32_t h = ic->CharPixelsHigh();
  const int32_t w = ic->CharPixelsWide();
  stack_boxes(num, den, h / 5, StackAlign::Centre);
  const int32_t fh = std::abs(current_font_height(ic));
  if (fh >= 11 && fh <= 25) move_box(num, 0, -2);
  else if (fh >= 9 && fh <= 10) move_box(num, 0, -1);
  unite_boxes(num, den, n->box);
  n->box.right_inc(2);
  auto widen = [&](int32_t d) {
    n->box.right_inc(2 * d);
    n->box.alignPtXinc(d);
    move_box(num, d, 0);
    move_box(den, d, 0);
  };
  if (is(n->left, nw::DIVIDE) || is(n->right, nw::DIVIDE)) widen(w / 2);
  widen(at_least_one(w / 4));
  move_box(num, 1, -(h / 4));
  move_box(den, 1, -(h / 4));
  move_box(n->box, 0, -(h / 4));
  n->box.alignPtYinc(h / 4);
}

void packopholder(dspIC* ic, tree* n) { pack_binary_operator(ic, n, opchar::OPHOLDER); }

void packuminus(dspIC* ic, tree* n) {
  if (!n->right) return;
  FontStyleScope font(ic);
  font.use(FONT_OPERATORS);
  const int32_t mw = text_width(ic, "-");
  const int32_t h = ic->CharPixelsHigh();
  const int32_t gap =
      script_depth(ic) > 0 || is(n->right, nw::UMINUS) ? at_least_one(round_half_up(h / 6.0)) : 0;
  shpBox& r = n->right->box;
  move_box(r, mw + gap, 0);
  n->box = r;
  n->box.left(0);
  n->box.alignPtY(0);
  n->box.alignPtX(gap + n->box.right() / 2);
}

void pack_sqrt(dspIC* ic, tree* n) {
  if (!n->right) return;
  const int32_t il = ic->CharPixelsInternalLeading();
  const int32_t s = il + (ic->CharPixelsWide() * 150) / 100;
  shpBox& r = n->right->box;
  n->box = r;
  n->box.right_inc(s);
  n->box.top_dec(il);
  move_box(r, s, 0);
}

void packabsval(dspIC* ic, tree* n) {
  FontStyleScope font(ic);
  font.use(FONT_OPERATORS);
  const int32_t bw = text_width(ic, "|");
  if (!n->right) {
    n->box = shpBox(0, 0, bw, 0, 0, 0);
    return;
  }
  const int32_t il = ic->CharPixelsInternalLeading();
  shpBox& r = n->right->box;
  n->box = r;
  move_box(r, il + bw, 0);
  n->box.right(il + bw + r.right());
  n->box.alignPtX(n->box.right() / 2);
}

void packfact(dspIC* ic, tree* n) {
  if (!n->left) return;
  FontStyleScope font(ic);
  font.use(FONT_OPERATORS);
  n->box = n->left->box;
  n->box.right_inc(text_width(ic, "!") + 1);
  n->box.alignPtX(n->box.right());
}

void pack_transpose(dspIC* ic, tree* n) {
  if (!n->left) return;
  n->box = n->left->box;
  ScriptLevelScope smaller(ic);
  const int32_t h = ic->CharPixelsHigh();
  const int32_t w = ic->CharPixelsWide();
  n->box.right_inc((3 * w) / 2);
  n->box.top_dec(h / 2);
  n->box.alignPtX(n->box.right() / 2);
}

namespace {

void pack_bar_above(dspIC* ic, tree* n, unsigned char glyph, bool half_leading) {
  if (!n->left) return;
  FontStyleScope font(ic);
  font.use(FONT_OPERATORS);
  const int32_t il = ic->CharPixelsInternalLeading();
  const int32_t bh = static_cast<int32_t>(glyph_metrics(ic, glyph).gmBlackBoxY);
  n->box = n->left->box;
  n->box.top_dec((half_leading ? il / 2 : il) + bh);
}

}  // namespace

void packconj(dspIC* ic, tree* n) { pack_bar_above(ic, n, 0xBE, false); }

void packvector_op(dspIC* ic, tree* n) { pack_bar_above(ic, n, 0xAE, true); }
