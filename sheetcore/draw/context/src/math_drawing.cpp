// Strokes and arcs of a given weight, operator texts, tall parentheses and brackets from the
// Symbol font's pieces.
#include <cmath>
#include <cstdlib>
#include <memory>

#include "display/font_faces.h"
#include "display/font_styles.h"
#include "draw/graphics_context.h"
#include "draw/font_scope.h"
#include "draw/selection_scope.h"
#include "draw/style_fonts.h"

namespace {

// The Symbol font's pieces: top, extension, bottom.
constexpr unsigned LEFT_PAREN_PIECES = 230;
constexpr unsigned RIGHT_PAREN_PIECES = 246;
constexpr unsigned LEFT_SQUARE_PIECES = 233;
constexpr unsigned RIGHT_SQUARE_PIECES = 249;

// The pen weight of q_stroke and q_arc.
int stroke_weight(int w) {
  if (w <= 0) return 0;
  if (w == 1) return 1;
  return w - 1;
}

// A solid pen of the weight in the current colour, or none when the current pen already is one.
tsPen* stroke_pen(dspGraphicsContext* gc, int weight) {
  const int w = stroke_weight(weight);
  if (w == gc->CurrentPenWeight() && gc->CurrentPenStyle() == PEN_SOLID) return nullptr;
  return gc->create_pen(PEN_SOLID, w, gc->CurrentPenColor());
}

struct Piece {
  int height = 0;    // black-box height
  int origin_y = 0;  // top of the black box above the baseline
};

Piece piece_metrics(dspIC* ic, unsigned code) {
  GLYPHMETRICS gm;
  if (ic->GetLogicalGlyphMetrics(code, &gm) == GDI_ERROR) return {};
  return {static_cast<int>(gm.gmBlackBoxY), gm.gmptGlyphOriginY};
}

LOGFONT symbol_description(dspIC* ic) {
  LOGFONT lf;
  ic->current_font()->get_log_font(&lf);
  lf.lfWeight = FW_NORMAL;
  lf.lfItalic = 0;
  lf.lfStrikeOut = 0;
  lf.lfCharSet = static_cast<uint8_t>(SYMBOL_CHARSET);
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  return lf;
}

void draw_char(dspGraphicsContext* gc, int32_t x, int32_t y, unsigned code) {
  const char c = static_cast<char>(code);
  gc->dspTextOut(x, y, &c, 1);
}

// A tall bracket from pieces `first` (top), first + 1 (extension) and first + 2 (bottom).
void draw_from_pieces(dspGraphicsContext* gc, const shpRect& box, unsigned first, bool right_side) {
  LOGFONT lf = symbol_description(gc);
  lf.lfHeight = -(std::abs(lf.lfHeight) + 3);  // two points at 96 dots per inch, rounded
  SelectedFont font(gc, lf);
  const Piece top = piece_metrics(gc, first);
  const Piece ext = piece_metrics(gc, first + 1);
  const Piece bottom = piece_metrics(gc, first + 2);
  const uint32_t align = gc->dspSetTextAlign(right_side ? TA_BASELINE | TA_RIGHT : TA_BASELINE);
  const int32_t x = right_side ? box.right() : box.left();
  const int32_t middle = (box.top() + box.bottom()) / 2;
  const int g = box.height() - top.height - bottom.height;

  if (g < 0) gc->dClipBox(box.left(), box.top(), box.right(), middle);
  draw_char(gc, x, box.top() + top.origin_y, first);
  if (g < 0) gc->dUnclipBox();

  if (g > 0 && ext.height > 0) {
    const int n = (g + 2 + ext.height - 1) / ext.height;
    gc->dClipBox(box.left() - 10, box.top() + top.height - 1, box.right() + 10,
                 box.bottom() - bottom.height + 1);
    int32_t y = (box.top() + top.height - 1) + ext.origin_y - (n * ext.height - g) / 2;
    for (int i = 0; i < n; ++i, y += ext.height) draw_char(gc, x, y, first + 1);
    gc->dUnclipBox();
  }

  if (g < 0) gc->dClipBox(box.left(), middle, box.right(), box.bottom());
  draw_char(gc, x, box.bottom() - ext.height + ext.origin_y, first + 2);
  if (g < 0) gc->dUnclipBox();
  gc->dspSetTextAlign(align);
}

// Single parentheses scaled to the box height.
void draw_scaled_parens(dspGraphicsContext* gc, const shpRect& box, bool both) {
  LOGFONT lf = symbol_description(gc);
  const long double h = box.height();
  lf.lfHeight = -static_cast<int32_t>(
      std::abs(std::floor(h * 1.094672731477912L + 0.5934392105466L + 0.5L)));
  lf.lfWidth = gc->CharPixelsWide();
  SelectedFont font(gc, lf);
  const Piece paren = piece_metrics(gc, '(');
  const double m = (box.top() + box.bottom()) / 2.0;
  const double d = paren.height - paren.origin_y;
  // Only the current position moves: no stroke is drawn across the box.
  gc->dspMoveTo(box.left(), static_cast<int32_t>(std::floor(m + 0.5)));
  gc->dspTextOut(box.left(), static_cast<int32_t>(std::floor(m + d + 0.5)), "(", 1);
  if (both) {
    const int32_t w = gc->CurrentTextWidth(")", 1);
    gc->dspTextOut(box.right() - w, static_cast<int32_t>(m + d), ")", 1);
  }
}

}  // namespace

int dspGraphicsContext::q_stroke(const shpPoint& from, const shpPoint& to, int weight) {
  SelectedPen pen(this, stroke_pen(this, weight));
  dspLine(from, to);
  return 1;
}

int dspGraphicsContext::q_arc(const shpPoint* points, int weight) {
  SelectedPen pen(this, stroke_pen(this, weight));
  return dspArc(points);
}

int dspGraphicsContext::q_op_str(int32_t x, int32_t y, const char* text) {
  FontStyleScope scope(this);
  scope.use(FONT_OPERATORS);
  return dspTextOut(x, y, text);
}

int dspGraphicsContext::draw_big_parens(const shpRect& box, bool both) {
  FontStyleScope scope(this);
  scope.use(FONT_OPERATORS);
  const Piece top = piece_metrics(this, LEFT_PAREN_PIECES);
  const Piece bottom = piece_metrics(this, LEFT_PAREN_PIECES + 2);
  if (top.height + bottom.height > box.height()) {
    draw_scaled_parens(this, box, both);
    return 1;
  }
  draw_from_pieces(this, box, LEFT_PAREN_PIECES, false);
  if (both) draw_from_pieces(this, box, RIGHT_PAREN_PIECES, true);
  return 1;
}

int dspGraphicsContext::draw_big_square_parens(const shpRect& box, bool both) {
  FontStyleScope scope(this);
  scope.use(FONT_OPERATORS);
  draw_from_pieces(this, box, LEFT_SQUARE_PIECES, false);
  if (both) draw_from_pieces(this, box, RIGHT_SQUARE_PIECES, true);
  return 1;
}
