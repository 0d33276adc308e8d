// Sums and products, limits, integrals and derivatives; the shape repairs they rely on.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw/selection_scope.h"
#include "layout_support.h"
#include "sheetmath/layout.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr uint32_t PARTIAL_FORM = 0x80000;
constexpr uint32_t PLAIN_FORM = 0x100000;

tree* g_limit_cells[2] = {nullptr, nullptr};

// R beside the notation N: on N's baseline when R reaches lower, else on R's own baseline.
void operand_rule(const shpBox& n, shpBox& r, int32_t g1, int32_t g2, std::initializer_list<shpBox*> notation) {
  if (r.alignPtY() >= n.alignPtY()) {
    const int32_t down = r.alignPtY() - n.alignPtY();
    const int32_t dx = n.right() + g1;
    move_box(r, dx, 0);
    for (shpBox* b : notation) move_box(*b, 0, down);
  } else {
    move_box(r, n.right() + g2, n.alignPtY() - r.alignPtY());
  }
}

// A new placeholder laid out in the current font (null when it cannot be made).
tree* new_placeholder(dspIC* ic) {
  tree* p = buynullo();
  if (p && ic) packnullo(ic, p);
  return p;
}

tree* new_bind(tree* left, tree* right) {
  tree* b = buynode(nw::BIND);
  if (!b) return nullptr;
  b->hangLeft(left);
  b->hangRight(right);
  return b;
}

void repair_shape(dspIC* ic, tree* n) {
  const bool vbind = is(n, nw::VBINDSUM) || is(n, nw::VBINDPROD);
  if (!is(n->right, nw::BIND)) {
    tree* old_left = n->left;
    tree* old_right = n->right;
    tree* first = old_right ? old_right : new_placeholder(ic);
    tree* second = old_left ? old_left : new_placeholder(ic);
    tree* holder = new_placeholder(ic);
    tree* bind = first && second && holder ? new_bind(first, second) : nullptr;
    if (!bind) {
      // Nothing changes when a node cannot be made.
      if (!old_right && first) selltree(first);
      if (!old_left && second) selltree(second);
      if (holder) selltree(holder);
    } else {
      n->left = n->right = nullptr;
      n->hangRight(bind);
      n->hangLeft(holder);
    }
  } else if (!n->left) {
    if (tree* holder = new_placeholder(ic)) n->hangLeft(holder);
  }
  if (vbind && !is(n->left, nw::BIND)) {
    tree* old_left = n->left;
    tree* holder = new_placeholder(ic);
    if (tree* bind = holder ? new_bind(nullptr, holder) : nullptr) {
      n->left = nullptr;
      bind->hangLeft(old_left);
      n->hangLeft(bind);
    } else if (holder) {
      selltree(holder);
    }
  }
}

// The sign's font.
tsFont* make_sign_font(dspIC* ic, int32_t height) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = 1;
  std::strcpy(lf.lfFaceName, "Symbol");
  return ic->create_font_indirect(lf);
}

void copy_box_into_binds(tree* n, bool left, bool right) {
  if (left && is(n->left, nw::BIND)) n->left->box = n->box;
  if (right && is(n->right, nw::BIND)) n->right->box = n->box;
}

void get_lims(const tree* t, int32_t* top, int32_t* bottom) {
  if (!t) return;
  while (t->right) t = t->right;
  *top = t->box.top();
  *bottom = t->box.bottom();
}

struct IntegralMetrics {
  int32_t black_box_x = 0, black_box_y = 0, origin_x = 0, origin_y = 0, cell_x = 0, cell_y = 0;
};

IntegralMetrics combined_integral_metrics(dspIC* ic) {
  const GLYPHMETRICS up = glyph_metrics(ic, 0xF3);
  const GLYPHMETRICS mid = glyph_metrics(ic, 0xF4);
  const GLYPHMETRICS lo = glyph_metrics(ic, 0xF5);
  IntegralMetrics m;
  m.black_box_x = static_cast<int32_t>(std::max({up.gmBlackBoxX, mid.gmBlackBoxX, lo.gmBlackBoxX}));
  m.black_box_y = static_cast<int32_t>(up.gmBlackBoxY + lo.gmBlackBoxY);
  m.origin_x = up.gmptGlyphOriginX;
  m.origin_y = up.gmptGlyphOriginY;
  m.cell_x = std::max({up.gmCellIncX, mid.gmCellIncX, lo.gmCellIncX});
  m.cell_y = lo.gmCellIncY;
  return m;
}

}  // namespace

int32_t big_operator_height_of(int32_t sign_height) {
  // The constant is a double; the product is taken at extended precision and truncated.
  const long double v = -static_cast<long double>(1.15) * static_cast<long double>(sign_height);
  return static_cast<int32_t>(v);
}

int32_t big_operator_font_height(int32_t h, int32_t w, bool sigma_sum) {
  int32_t size = h + (9 * h) / 16;
  if (sigma_sum) size -= 2 * (w / 4);
  return big_operator_height_of(size);
}

tree* indefinite_limit_cell(bool upper) {
  tree*& cell = g_limit_cells[upper ? 0 : 1];
  if (!cell) cell = buynullo();
  return cell;
}

void reset_indefinite_limit_cells() {
  for (tree*& cell : g_limit_cells) {
    if (cell) selltree(cell);
    cell = nullptr;
  }
}

void repair_bound_shape(tree* n) { repair_shape(nullptr, n); }

void set_integral_kids(tree* n, int indefinite) {
  if (indefinite || is(n->left, nw::BIND)) return;
  tree* bind = buynode_with_placeholders(nw::BIND);
  if (!bind) return;
  tree* old = n->left;
  n->left = nullptr;
  if (old) selltree(old);
  n->hangLeft(bind);
}

void packsum(dspIC* ic, tree* n) {
  const int32_t h = ic->CharPixelsHigh();
  const int32_t w = ic->CharPixelsWide();
  shpBox spare_index, spare_operand;
  shpBox& index = box_or(n->left, spare_index);
  shpBox& operand = box_or(n->right, spare_operand);
  const int32_t a = index.alignPtY() - index.top();
  shpPoint extent;
  {
    SelectedFont sign(ic, make_sign_font(ic, big_operator_font_height(h, w, false)));
    const char ch = static_cast<char>(is(n, nw::PROD) ? 0xD5 : 0xE5);
    extent = text_extent(ic, &ch, 1);
  }
  shpBox box(0, -h, extent.x, extent.y, 3 * w / 2, 0);
  if (index.alignPtX() < box.alignPtX()) {
    move_box(index, box.alignPtX() - index.alignPtX(), 3 * h / 4 + a);
  } else {
    move_box(index, 0, 3 * h / 4 + a);
    move_box(box, index.alignPtX() - box.alignPtX(), 0);
  }
  box.left(0);
  box.bottom(index.bottom());
  if (box.right() < index.right()) box.right(w + index.right());
  operand_rule(box, operand, w / 2, w, {&box, &index});
  const int32_t right = std::max({box.right(), operand.right(), index.right()});
  n->box = shpBox(0, std::min({box.top(), operand.top(), index.top()}), right,
                  std::max({box.bottom(), operand.bottom(), index.bottom()}), right / 2, operand.alignPtY());
}

void packsigmasum(dspIC* ic, tree* n) {
  const int32_t h = ic->CharPixelsHigh();
  const int32_t w = ic->CharPixelsWide();
  shpBox spare;
  shpBox& operand = box_or(n->right, spare);
  shpPoint extent;
  {
    SelectedFont sign(ic, make_sign_font(ic, big_operator_font_height(h, w, true)));
    const char ch = static_cast<char>(0xE5);
    extent = text_extent(ic, &ch, 1);
  }
  shpBox box(0, -h - h / 4, extent.x, h / 4 + extent.y - h, 3 * w / 2, 0);
  operand_rule(box, operand, w / 2, w, {&box});
  const int32_t right = std::max(box.right(), operand.right());
  n->box = shpBox(0, std::min(box.top(), operand.top()), right, std::max(box.bottom(), operand.bottom()),
                  right / 2, operand.alignPtY());
}

void packvbindsum(dspIC* ic, tree* n) {
  repair_shape(ic, n);
  const int32_t h = ic->CharPixelsHigh();
  const int32_t w = ic->CharPixelsWide();
  shpBox s1, s2, s3, s4;
  tree* lb = is(n->left, nw::BIND) ? n->left : nullptr;
  tree* rb = is(n->right, nw::BIND) ? n->right : nullptr;
  shpBox& lower = box_or(lb ? lb->left : nullptr, s1);
  shpBox& upper = box_or(lb ? lb->right : nullptr, s2);
  shpBox& var = box_or(rb ? rb->left : nullptr, s3);
  shpBox& operand = box_or(rb ? rb->right : nullptr, s4);
  shpBox box(0, -h, 5 * h / 4, h / 2, 5 * w / 8, 0);
  place_box(var, 0, 0);
  place_box(lower, 0, 0);
  move_box(lower, var.right() + 3 * w, 0);
  shpBox g;
  unite_boxes(var, lower, g);
  const int32_t d = g.alignPtX() - (upper.left() + upper.right()) / 2;
  int32_t m;
  if (d <= 0) {
    for (shpBox* b : {&g, &var, &lower}) move_box(*b, -d, 0);
    m = upper.right() / 2;
  } else {
    move_box(upper, d, 0);
    m = g.alignPtX();
  }
  const int32_t t = box.alignPtX() - m;
  const int32_t u = 3 * h / 4 - g.top();
  if (t <= 0) {
    move_box(box, -t, 0);
    for (shpBox* b : {&g, &var, &lower}) move_box(*b, 0, u);
    move_box(upper, 0, -h - upper.bottom());
  } else {
    for (shpBox* b : {&g, &var, &lower}) move_box(*b, t, u);
    move_box(upper, t, -h - upper.bottom());
  }
  shpBox b;
  unite_boxes(upper, box, g, b);
  if (operand.alignPtY() >= box.alignPtY()) {
    const int32_t down = operand.alignPtY() - box.alignPtY();
    move_box(operand, b.right() + w, 0);
    for (shpBox* x : {&var, &lower, &upper, &box}) move_box(*x, 0, down);
  } else {
    move_box(operand, b.right() + w, box.alignPtY() - operand.alignPtY());
  }
  unite_boxes(operand, b, box, box);
  box.alignPtX(box.right() / 2);
  n->box = box;
  copy_box_into_binds(n, true, true);
}

void packlimit(dspIC* ic, tree* n, int kind) {
  repair_shape(ic, n);
  const int32_t gf = kind == 0 ? 1 : 3;
  const int32_t h = ic->CharPixelsHigh();
  const int32_t w = ic->CharPixelsWide();
  shpBox s1, s2, s3;
  tree* rb = is(n->right, nw::BIND) ? n->right : nullptr;
  shpBox& point = box_or(n->left, s1);
  shpBox& var = box_or(rb ? rb->left : nullptr, s2);
  shpBox& operand = box_or(rb ? rb->right : nullptr, s3);
  shpBox box(0, -h, 5 * h / 4, h / 2, 5 * w / 8, 0);
  shpBox s;
  {
    ScriptLevelScope smaller(ic);
    FontStyleScope font(ic);
    font.use(FONT_OPERATORS);
    ScriptDepthOverride depth(ic, 0);
    pack_binary_operator(ic, opchar::ARROW, var, point, s, true);
  }
  const int32_t f = box.alignPtX() - s.right() / 2;
  const int32_t g = h / 4 - s.top();
  if (f < 1) {
    move_box(box, -f, 0);
    for (shpBox* b : {&s, &var, &point}) move_box(*b, 0, g);
  } else {
    for (shpBox* b : {&s, &var, &point}) move_box(*b, f, g);
  }
  shpBox b;
  unite_boxes(shpBox(), box, s, b);
  if (operand.alignPtY() >= box.alignPtY()) {
    const int32_t down = operand.alignPtY() - box.alignPtY();
    move_box(operand, b.right() + gf * w, 0);
    for (shpBox* x : {&var, &point, &box}) move_box(*x, 0, down);
  } else {
    move_box(operand, b.right() + gf * w, box.alignPtY() - operand.alignPtY());
  }
  unite_boxes(operand, b, box, box);
  box.alignPtX(box.right() / 2);
  for (shpBox* x : {&operand, &var, &point}) move_box(*x, w, 0);
  box.right_inc(2 * w);
  n->box = box;
  copy_box_into_binds(n, false, true);
}

namespace {

tree* get_ulim(dspIC* ic, tree* n, int indefinite) {
  if (indefinite) {
    tree* cell = indefinite_limit_cell(true);
    if (cell) {
      const int32_t w = ic->CharPixelsWide();
      cell->box = shpBox(0, -ic->CharPixelsAscent(), w, ic->CharPixelsDescent(), 0, 0);
    }
    return cell;
  }
  return is(n->left, nw::BIND) ? n->left->right : nullptr;
}

tree* get_llim(tree* n, int indefinite) {
  if (indefinite) {
    tree* cell = indefinite_limit_cell(false);
    if (cell && g_limit_cells[0]) cell->box = g_limit_cells[0]->box;
    return cell;
  }
  return is(n->left, nw::BIND) ? n->left->left : nullptr;
}

bool is_integral(const tree* t) { return is(t, nw::INTEGRAL) || is(t, nw::INDEFINTG); }

}  // namespace

void packinteg(dspIC* ic, tree* n, int indefinite) {
  set_integral_kids(n, indefinite);
  const int32_t h = ic->CharPixelsHigh();
  const int32_t w = ic->CharPixelsWide();
  tree* integrand_node;
  tree* var_node;
  if (indefinite) {
    integrand_node = n->right;
    var_node = n->left;
  } else {
    tree* rb = is(n->right, nw::BIND) ? n->right : nullptr;
    integrand_node = rb ? rb->right : nullptr;
    var_node = rb ? rb->left : nullptr;
  }
  shpBox s1, s2, s3, s4;
  shpBox& upper = box_or(get_ulim(ic, n, indefinite), s1);
  shpBox& lower = box_or(get_llim(n, indefinite), s2);
  shpBox& integrand = box_or(integrand_node, s3);
  shpBox& var = box_or(var_node, s4);
  int32_t t, b;
  if (is_integral(integrand_node)) {
    if (is(integrand_node, nw::INDEFINTG) || indefinite) {
      int32_t t1 = 0, b1 = 0, t2 = 0, b2 = 0;
      get_lims(integrand_node, &t1, &b1);
      get_lims(var_node, &t2, &b2);
      t = std::min(t1, t2);
      b = std::max(b1, b2);
    } else {
      const tree* inner = integrand_node;
      const tree* ib = is(inner->left, nw::BIND) ? inner->left : nullptr;
      t = ib && ib->right ? ib->right->box.alignPtY() : 0;
      b = ib && ib->left ? ib->left->box.alignPtY() : 0;
    }
  } else {
    t = std::min(integrand.top(), -h);
    b = std::max(h / 3, integrand.bottom() - lower.top());
  }
  if (-h < upper.bottom() + t) t = -h - upper.bottom();
  if (lower.top() + b < h / 3) b = h / 3 - lower.top();
  move_box(upper, 0, t);
  move_box(lower, 0, b);
  shpBox box;
  box.top(std::min({upper.top(), integrand.top(), var.top()}));
  box.bottom(std::max({integrand.bottom(), lower.bottom(), var.bottom()}));
  IntegralMetrics m;
  {
    FontStyleScope font(ic);
    font.use(FONT_OPERATORS);
    m = combined_integral_metrics(ic);
  }
  move_box(upper, m.cell_x + m.black_box_x - m.origin_x, 0);
  const uint32_t raw = (3u * static_cast<uint32_t>(m.black_box_x + m.cell_x) - 3u * static_cast<uint32_t>(m.origin_x)) >> 2;
  move_box(lower, std::max<int32_t>(1, static_cast<int32_t>(raw)), 0);
  move_box(integrand, w + std::max(upper.right(), lower.right()), 0);
  move_box(var, integrand.right() + std::max(1, 2 * w), 0);
  box.left(0);
  box.right(var.right());
  box.alignPt({integrand.alignPtX(), 0});
  n->box = box;
  if (!indefinite) copy_box_into_binds(n, true, true);
}

void packderiv(dspIC* ic, tree* n) {
  const DisplayFormat* f = ic->get_display_format();
  if (n->tstAttr(PARTIAL_FORM) || (!n->tstAttr(PLAIN_FORM) && f && f->partial_derivative)) {
    pack_partial_deriv(ic, n);
    return;
  }
  FontStyleScope font(ic);
  font.use(FONT_OPERATORS_TEXT);
  const int32_t h = ic->CharPixelsHigh();
  const int32_t dw = text_width(ic, "d");
  shpBox s1, s2;
  shpBox& var = box_or(n->left, s1);
  shpBox& operand = box_or(n->right, s2);
  move_box(var, dw, std::max(ic->CharPixelsAscent(), -var.top()));
  move_box(operand, h / 6 + var.right(), 0);
  n->box = shpBox(0, std::min(operand.top(), -(3 * h) / 2), operand.right() + 1,
                  std::max(operand.bottom(), var.bottom()), 0, 0);
}

void pack_partial_deriv(dspIC* ic, tree* n) {
  tsFont* slanted = nullptr;
  {
    FontStyleScope font(ic);
    font.use(FONT_OPERATORS);
    LOGFONT lf;
    if (ic->dGetCurrentFont() == FONT_OPERATORS && ic->current_font() && ic->current_font()->get_log_font(&lf)) {
      lf.lfEscapement = 50;
      lf.lfOrientation = 50;
      slanted = ic->create_font_indirect(lf);
    }
  }
  tsFont* previous = slanted ? ic->dspSelectFont(slanted) : nullptr;
  const int32_t h = ic->CharPixelsHigh();
  const int32_t dw = text_width(ic, static_cast<unsigned char>(0xB6));
  const int32_t ascent = ic->CharPixelsAscent();
  if (previous) ic->dspSelectFont(previous);
  delete slanted;
  shpBox s1, s2;
  shpBox& var = box_or(n->left, s1);
  shpBox& operand = box_or(n->right, s2);
  move_box(var, dw, std::max(ascent, -var.top()));
  move_box(operand, h / 6 + var.right(), 0);
  n->box = shpBox(0, std::min(operand.top(), -(3 * h) / 2), operand.right() + 1,
                  std::max(operand.bottom(), var.bottom()), 0, 0);
}

void packnthderiv(dspIC* ic, tree* n) {
  FontStyleScope font(ic);
  font.use(FONT_OPERATORS_TEXT);
  const int32_t w = ic->CharPixelsWide();
  const int32_t h = ic->CharPixelsHigh();
  repair_shape(ic, n);
  shpBox s1, s2, s3;
  tree* rb = is(n->right, nw::BIND) ? n->right : nullptr;
  shpBox& order = box_or(n->left, s1);
  shpBox& var = box_or(rb ? rb->left : nullptr, s2);
  shpBox& operand = box_or(rb ? rb->right : nullptr, s3);
  const int32_t f = std::max(order.height(), var.height());
  move_box(var, 2 * w, order.bottom() + f - var.bottom());
  move_box(order, var.right() + w / 4, h / 2 + var.top() - order.bottom());
  move_box(operand, order.right() + h / 6, 0);
  n->box = shpBox(0, std::min(-h - order.height(), operand.top()), operand.right() + 1,
                  std::max(var.bottom(), operand.bottom()), 0, 0);
  copy_box_into_binds(n, false, true);
}
