// Definitions (with the table form), evaluations and their answers, symbolic evaluation, the
// region root, error wrappers, plots and sketches.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "display/font_styles.h"
#include "layout_support.h"
#include "sheetmath/layout.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr int ALIGN_BELOW = 3;
constexpr int ALIGN_ABOVE = 4;
constexpr int kSketchBlock = 256;
// 30 by 30 grid steps, magnifications 1, centre 0.5 and 0.5, size follows the picture, no frame.
constexpr char kDefaultSketchFormat[] =
    "30    30    1    1    0.5   0.5      2                             ";

// The width of ":=" (tight pair) or of the global definition glyph.
int32_t definition_symbol_width(dspIC* ic, bool global) {
  if (global) return text_width(ic, opchar::GLOBEQ);
  const ABC colon = abc_widths(ic, ':');
  const ABC equals = abc_widths(ic, '=');
  return static_cast<int32_t>(colon.abcB) + colon.abcC + equals.abcA + static_cast<int32_t>(equals.abcB);
}


// Moves a box down until its top lies on the grid's next line when (left, top) is off the grid.
void snap_top_to_grid(const LayoutHost& host, shpBox& b) {
  if (is_on_grid(host, b.left(), b.top())) return;
  move_box(b, 0, round_up_to_grid_y(host, b.top()) - b.top());
}

bool is_wrapper(const tree* t) { return is(t, nw::SERROR) || is(t, nw::NERROR); }

}  // namespace

void packassignment(dspIC* ic, LayoutHost& host, tree* n) {
  const bool global = is(n, nw::GLOBEQ);
  if (n->left && is_table_definition(n)) {
    FontStyleScope font(ic);
    font.use(FONT_OPERATORS);
    const int32_t h = ic->CharPixelsHigh();
    const int32_t w = ic->CharPixelsWide();
    const int32_t sw = definition_symbol_width(ic, global);
    const int32_t x = std::max(1, round_half_up(5.0 * h / 18.0)) + sw + 2;
    shpBox& values = n->right->box;
    values.top_dec(1);
    values.right_inc(w);
    values.bottom_inc(h / 2 + 1);
    move_box(values, -(w / 2), h / 2);
    shpBox& name = n->left->box;
    name.right_inc(x);
    stack_boxes(name, values, h / 3, StackAlign::AlignX);
    snap_top_to_grid(host, values);
    unite_boxes(name, values, n->box);
    return;
  }
  if (global) {
    pack_binary_operator(ic, n, opchar::GLOBEQ);
    return;
  }
  FontStyleScope font(ic);
  font.use(FONT_OPERATORS);
  const int32_t h = ic->CharPixelsHigh();
  const int32_t sw = definition_symbol_width(ic, false);
  const int32_t gap = std::max(1, round_half_up(5.0 * h / 18.0));
  PlacedOperands o(n);
  shpBox &l = o.l, &r = o.r;
  if (script_depth(ic) > 0)
    move_box(r, l.right() + sw + 2, 0);
  else
    move_box(r, l.right() + 2 * gap + sw + 2, 0);
  unite_boxes(l, r, n->box);
}

tree* answer_table_item(const tree* compute) {
  const tree* ovalue = compute != nullptr ? compute->right : nullptr;
  if (!is(ovalue, nw::OVALUE) || !is(ovalue->left, nw::ODISP) || !is(ovalue->left->right, nw::OPHOLDER)) return nullptr;
  tree* gui = ovalue->left->right->left;
  return is(gui, nw::GUI) ? gui : nullptr;
}

void packcompute(dspIC* ic, LayoutHost& host, tree* n) {
  shpBox spare;
  shpBox& expr = box_or(n->left, spare);
  if (!n->right) {
    const int32_t w = ic->CharPixelsWide();
    shpBox cell(0, -ic->CharPixelsAscent(), w, ic->CharPixelsDescent(), w / 2, 0);
    place_box(expr, 0, 0);
    move_box(cell, expr.right() + 3 * w, 0);
    unite_boxes(expr, cell, n->box);
    return;
  }
  tree* gui = answer_table_item(n);
  const int a = gui ? host.item_alignment(gui) : 1;
  shpBox& answer = n->right->box;
  if (is(n->right, nw::VSTACK) || a == ALIGN_BELOW) {
    move_box(answer, 0, expr.bottom() - answer.top());
    snap_top_to_grid(host, answer);
    unite_boxes(expr, answer, n->box);
  } else if (a == ALIGN_ABOVE) {
    // The answer above ends on the expression's top; it is not snapped to the grid.
    move_box(answer, 0, expr.top() - answer.bottom());
    unite_boxes(expr, answer, n->box);
  } else {
    pack_binary_operator(ic, n, opchar::EQUALS);
    // A table taller than the expression hangs from the expression's top instead of growing
    // upward over the regions above it (and past the top of the page).
    if (gui != nullptr && answer.top() < expr.top()) {
      move_box(answer, 0, expr.top() - answer.top());
      shpBox united;
      unite_boxes(expr, answer, united);
      n->box = shpBox(united.left(), united.top(), united.right(), united.bottom(), n->box.alignPtX(), n->box.alignPtY());
    }
  }
}

void packovalue(dspIC* ic, tree* n) {
  side_by_side(n, std::max(1, round_half_up(ic->CharPixelsHigh() / 6.0)));
}

void packodisp(dspIC* ic, LayoutHost& host, tree* n) {
  if (host.view_as_table(ic)) {
    if (n->left) n->left->setAttr(nattr::HIDDEN);
    if (n->right) {
      n->right->clrAttr(nattr::HIDDEN);
      n->box = n->right->box;
    }
    return;
  }
  if (n->right) n->right->setAttr(nattr::HIDDEN);
  if (n->left) {
    // The walk has just laid the value out; laying it out again here would double the work at
    // every nested answer display.
    n->left->clrAttr(nattr::HIDDEN);
    n->box = n->left->box;
  }
}

void packsolve(dspIC* ic, tree* n) {
  if (n->right && !is(n->right, nw::NULLO)) {
    pack_binary_operator(ic, n, opchar::ARROW);
    n->right->clrAttr(nattr::HIDDEN);
    return;
  }
  const int32_t w = ic->CharPixelsWide();
  PlacedOperands o(n);
  shpBox &l = o.l, &p = o.r;
  move_box(p, l.right() + 4 * w - p.right(), 0);
  unite_boxes(l, p, n->box);
  if (n->right) n->right->setAttr(nattr::HIDDEN);
}

void packeroot(dspIC* ic, LayoutHost& host, tree* n, bool error_flag) {
  if (!n->right) return;
  if (!error_flag && host.shows_error()) packerr(ic, host, n->right);
  const int32_t w = ic->CharPixelsWide();
  const int32_t b = host.border_width();
  n->box = n->right->box;
  if (host.inhibited()) n->box.right_inc(w);
  if (host.shadow_kind() != 0) n->box.right_inc(2 * w);
  n->box.right_inc(2 * b);
  n->box.bottom_inc(2 * b);
  move_box(n->right->box, b + 1, b);
  host.set_bounds(n->box);
}

int error_message_lines(LayoutHost& host, const tree* wrapper, std::string* text) {
  const char* key = wrapper->options ? error_key(wrapper) : "";
  *text = error_wrapper_text(wrapper, host.message_text(key).c_str());
  return static_cast<int>(std::count(text->begin(), text->end(), '\n')) + 1;
}

void packerr(dspIC* ic, LayoutHost& host, tree* n) {
  if (!n->right) return;
  n->box = n->right->box;
  if (host.error_tip_in_use() || is_wrapper(n->right)) return;
  std::string text;
  const int lines = error_message_lines(host, n, &text);
  // Measured in the font the message is drawn in.
  FontStyleScope font(ic);
  font.use(FONT_VARIABLES);
  int32_t widest = 0;
  size_t start = 0;
  for (int k = 0; k < lines; ++k) {
    const size_t end = std::min(text.find('\n', start), text.size());
    widest = std::max(widest, ic->CurrentTextWidth(text.c_str() + start, static_cast<int>(end - start)));
    start = end + 1;
  }
  // Room for every line the painter draws: the breaks plus the line below the expression.
  const int32_t h = ic->CharPixelsHigh();
  n->box.bottom_inc((lines + 1) * h);
  n->box.right(std::max(n->box.right(), 3 * ic->CharPixelsWide() + widest));
}

void packplot(dspIC* ic, LayoutHost& host, tree* n) { host.layout_plot(ic, n); }

bool read_sketch_size(const char* text, const LayoutHost& host, int* width, int* height, bool* framed) {
  int rows = 0, cols = 0, flags = 0;
  double m1 = 0, m2 = 0, c1 = 0, c2 = 0;
  if (!text || std::sscanf(text, "%d %d %lf %lf %lf %lf %d", &rows, &cols, &m1, &m2, &c1, &c2, &flags) != 7)
    return false;
  *height = rows * std::max(1, host.grid_y());
  *width = cols * std::max(1, host.grid_x());
  *framed = (flags & 1) != 0;
  return true;
}

void packsketch(dspIC* ic, LayoutHost& host, tree* n) {
  if (!n->text) {
    char* block = new char[kSketchBlock]();
    std::memcpy(block, kDefaultSketchFormat, sizeof kDefaultSketchFormat);
    n->text = block;
    n->text_capacity = kSketchBlock;
  }
  int width = 0, height = 0;
  bool framed = false;
  read_sketch_size(n->text, host, &width, &height, &framed);
  host.fit_sketch_bitmap(n, &width, &height);
  if (framed) {
    width += 2 * std::max(1, host.grid_x()) + 2;
    height += 2 * std::max(1, host.grid_y()) + 2;
  }
  tree* label = n->left;
  const bool shown = is_wrapper(n->parent) || editing(ic);
  shpBox spare;
  shpBox& lb = box_or(label, spare);
  if (label) {
    if (shown) label->clrAttr(nattr::HIDDEN);
    else label->setAttr(nattr::HIDDEN);
  }
  const int32_t right = std::max(width, lb.width());
  const int32_t bottom = shown ? height + lb.height() : std::max(height, lb.height());
  n->box = shpBox(0, 0, right, bottom, 0, 0);
  move_box(lb, ic->CharPixelsWide(), height - lb.top());
}

bool is_table_definition(const tree* n) {
  if (!n) return false;
  return is(n->right, nw::SEQUENCE) && is(n->left, nw::SUBSCRIPT) && no_lparen(n->right->left);
}
