#include "paint_support.h"

#include <cmath>
#include <cstring>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "paint_scopes.h"
#include "sheetmath/layout.h"
#include "sheetmath/node_painter.h"
#include "sheetmath/tree.h"

namespace paint {

Glyph glyph(dspIC* ic, unsigned code) {
  GLYPHMETRICS gm;
  if (ic->GetLogicalGlyphMetrics(code, &gm) == GDI_ERROR) return {};
  return {static_cast<int>(gm.gmBlackBoxX), static_cast<int>(gm.gmBlackBoxY), gm.gmptGlyphOriginX,
          gm.gmptGlyphOriginY, gm.gmCellIncX};
}

shpBox box_of(const tree* t) { return t ? t->box : shpBox(); }

bool is_type(const tree* t, uint32_t word) { return t && t->NTYPE() == word; }

bool alternative_display(const tree* node, bool setting) {
  if (!node) return setting;
  if (node->tstAttr(0x80000)) return true;
  return !node->tstAttr(0x100000) && setting;
}

tsryRGBcolor equation_color(const dspIC* ic) {
  const DisplayFormat* f = ic->get_display_format();
  if (!f) return {0, 0, 0};
  return {f->equation_color[0], f->equation_color[1], f->equation_color[2]};
}

void draw_char(dspGraphicsContext* gc, int32_t x, int32_t y, unsigned code) {
  const char c = static_cast<char>(code);
  gc->dspTextOut(x, y, &c, 1);
}

int32_t round_half_up(double v) { return static_cast<int32_t>(std::floor(v + 0.5)); }

LOGFONT big_operator_font(int sign_height) {
  LOGFONT lf;
  lf.lfHeight = big_operator_height_of(sign_height);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = 1;
  lf.lfOutPrecision = 7;
  lf.lfQuality = 1;
  std::strcpy(lf.lfFaceName, "Symbol");
  return lf;
}

LOGFONT current_log_font(dspIC* ic) {
  LOGFONT lf;
  if (tsFont* f = ic->current_font()) f->get_log_font(&lf);
  return lf;
}

// The font reselected at each level may bring its style's text colour: a level changes the
// size only, so the scope keeps the colour on entering and gives it back on leaving.
void enter_script_level(dspIC* ic) { step_script_level(ic, 1); }

void leave_script_level(dspIC* ic) { step_script_level(ic, -1); }

}  // namespace paint
