// Program statements and stacked lists: the program's bar, breakpoint frames, the keywords of
// conditionals, loops and the error handler, and the signs of local assignments.
#include <cstring>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw/font_scope.h"
#include "paint_scopes.h"
#include "paint_support.h"
#include "painters.h"
#include "sheetmath/node_painter.h"
#include "sheetmath/tree.h"

namespace paint {

namespace {

const tsryRGBcolor RED{255, 0, 0}, MAGENTA{255, 0, 255}, GREEN{0, 255, 0};

// The keyword in the operator-text style and the equation colour.
void draw_keyword(dspGraphicsContext* gc, int32_t x, int32_t y, const char* keyword) {
  TextColorScope color(gc, equation_color(gc));
  FontStyleScope font(gc);
  font.use(FONT_OPERATORS_TEXT);
  gc->dspTextOut(x, y, keyword, static_cast<int>(std::strlen(keyword)));
}

// The middle between the left operand's bottom and the right operand's top.
int32_t middle_between(const tree* node) {
  return (box_of(node->left).bottom() + box_of(node->right).top()) / 2;
}

void draw_program(dspGraphicsContext* gc, tree* node) {
  const shpBox& b = node->box;
  if (!is_type(node->parent, nw::PROGRAM)) {
    const int32_t x = b.left() + gc->CharPixelsWide();
    const int32_t ym = middle_between(node);
    for (int32_t dx : {0, 1}) {
      gc->dspLine(x + dx, b.top(), x + dx, ym);
      gc->dspLine(x + dx, ym, x + dx, b.bottom());
    }
  }
  const int state = node->breakpoint;
  if ((state & 1) && node->right) {
    SelectedPen pen(gc, PEN_SOLID, 1, (state & 2) ? RED : MAGENTA);
    gc->dspBox(shpRect(node->right->box), 0);
  }
  if ((state & 4) && node->left) {
    const int t = gc->CurrentPenWeight() > 1 ? 1 : 0;
    SelectedPen pen(gc, PEN_SOLID, 1, (state & 8) ? RED : MAGENTA);
    const shpBox& l = node->left->box;
    const shpPoint pts[] = {{l.left() - t, l.top()}, {l.right(), l.top()}, {l.right(), l.bottom()},
                            {l.left(), l.bottom()}, {l.left(), l.top() - t}};
    gc->dspPolyline(pts, 5);
  }
}

// One piece of a nested list's bar: green and doubled at a breakpoint.
void list_bar_piece(dspGraphicsContext* gc, int32_t x, int32_t y1, int32_t y2, bool marked) {
  if (!marked) {
    gc->dspLine(x + 1, y1, x + 1, y2);
    return;
  }
  SelectedPen pen(gc, PEN_SOLID, 1, GREEN);
  gc->dspLine(x, y1, x, y2);
  gc->dspLine(x + 1, y1, x + 1, y2);
}

void draw_list(dspGraphicsContext* gc, tree* node) {
  if (!is_type(node->parent, nw::LIST)) return;
  const shpBox& b = node->box;
  const int32_t x = b.left() + gc->CharPixelsWide();
  const int32_t ym = middle_between(node);
  list_bar_piece(gc, x, b.top(), ym, (node->breakpoint & 4) != 0);
  list_bar_piece(gc, x, ym, b.bottom(), (node->breakpoint & 1) != 0);
}

void draw_local_assign(dspGraphicsContext* gc, tree* node) {
  if (is_type(node->parent, nw::FOR) && node->tstAttr(nattr::RIGHT_CHILD))
    return draw_binary_operator(gc, node, 0xCE);
  const DisplayFormat* f = gc->get_display_format();
  const bool alt = !editing(gc) && alternative_display(node, f && f->local_define_is_equals);
  draw_binary_operator(gc, node, alt ? '=' : 0xAC);
}

// IFTHEN and ONERROR: the keyword beside the head line of a block, or after the statement.
void draw_conditional(dspGraphicsContext* gc, tree* node, const char* keyword) {
  if (!node->left || !node->right) return;
  if (is_type(node->left, nw::PROGRAM))
    return draw_keyword(gc, node->box.left(), node->right->box.alignPtY(), keyword);
  draw_keyword(gc, node->left->box.right() + 2 * gc->CharPixelsWide(), node->box.alignPtY(), keyword);
}

void draw_loop(dspGraphicsContext* gc, tree* node, bool is_for) {
  if (!node->left || !node->right) return;
  const int32_t x = node->box.left() + (is_for ? gc->CharPixelsWide() / 2 : 0);
  draw_keyword(gc, x, node->right->box.alignPtY(), is_for ? "for" : "while");
}

void draw_else(dspGraphicsContext* gc, tree* node) {
  if (!node->right) return;
  const shpBox& b = node->box;
  if (is_type(node->right, nw::PROGRAM))
    return draw_keyword(gc, b.left(), b.top() + gc->CharPixelsHigh(), "otherwise");
  draw_keyword(gc, node->right->box.right() + 2 * gc->CharPixelsWide(), b.alignPtY(), "otherwise");
}

void draw_return(dspGraphicsContext* gc, tree* node) {
  if (!node->right) return;
  const shpBox& b = node->box;
  const int32_t y = is_type(node->right, nw::PROGRAM) ? b.top() + gc->CharPixelsHigh() : b.alignPtY();
  draw_keyword(gc, b.alignPtX(), y, "return");
}

void draw_lone_keyword(dspGraphicsContext* gc, tree* node, const char* keyword) {
  draw_keyword(gc, node->box.left() + gc->CharPixelsWide() / 2, node->box.alignPtY(), keyword);
}

}  // namespace

bool paint_program_kind(dspGraphicsContext* gc, tree* node) {
  switch (node->kind()) {
    case nk::PROGRAM: draw_program(gc, node); return true;
    case nk::LIST: draw_list(gc, node); return true;
    case nk::LOCAL_ASSIGN: draw_local_assign(gc, node); return true;
    case nk::IFTHEN: draw_conditional(gc, node, "if"); return true;
    case nk::ONERROR: draw_conditional(gc, node, "on error"); return true;
    case nk::WHILE: draw_loop(gc, node, false); return true;
    case nk::FOR: draw_loop(gc, node, true); return true;
    case nk::ELSE: draw_else(gc, node); return true;
    case nk::RETURN: draw_return(gc, node); return true;
    case nk::BREAK: draw_lone_keyword(gc, node, "break"); return true;
    case nk::CONTINUE: draw_lone_keyword(gc, node, "continue"); return true;
    default: return false;
  }
}

}  // namespace paint
