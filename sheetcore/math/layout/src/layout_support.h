// Shared pieces of the layout routines: scopes that give the context back as they found it,
// the measures of the current font, and operand access that tolerates missing operands.
#pragma once

#include <cstdint>

#include "draw/graphics_context.h"
#include "draw/font_scope.h"
#include "sheetmath/layout.h"
#include "sheetmath/layout_boxes.h"
#include "sheetmath/tree.h"

// The display format's script depth set to a value for the scope.
class ScriptDepthOverride {
 public:
  ScriptDepthOverride(dspIC* ic, int depth);
  ~ScriptDepthOverride();
  ScriptDepthOverride(const ScriptDepthOverride&) = delete;
  ScriptDepthOverride& operator=(const ScriptDepthOverride&) = delete;

 private:
  DisplayFormat* m_format;
  int m_saved = 0;
};

int script_depth(const dspIC* ic);
bool offscreen(dspIC* ic);
int text_width(dspIC* ic, const char* text);
int text_width(dspIC* ic, unsigned char ch);
GLYPHMETRICS glyph_metrics(dspIC* ic, unsigned char ch);
ABC abc_widths(dspIC* ic, unsigned char ch);
// The height of the selected font's description (0 when none).
int32_t current_font_height(dspIC* ic);

inline uint32_t ntype(const tree* t) { return t ? t->NTYPE() : 0u; }
inline bool is(const tree* t, uint32_t word) { return t && t->NTYPE() == word; }

// The text extent (width, height) of a string in the selected font.
shpPoint text_extent(dspIC* ic, const char* text, int length);
// The box of an operand, or a spare empty box when the operand is missing.
inline shpBox& box_or(tree* t, shpBox& spare) { return t ? t->box : spare; }
// The boxes of a node's two operands (spares for missing ones), each placed at the origin.
struct PlacedOperands {
  explicit PlacedOperands(tree* n) : l(box_or(n->left, spare_l)), r(box_or(n->right, spare_r)) {
    place_box(l, 0, 0);
    place_box(r, 0, 0);
  }
  shpBox spare_l, spare_r;
  shpBox& l;
  shpBox& r;
};
// The two operands placed at the origin, the right one `g` beyond the left one's right edge;
// the node's box is their union. Nothing for a node missing an operand.
void side_by_side(tree* n, int32_t g);
// Puts `op` between `n` and its right operand, with `left` as op's left operand.
inline void hang_between(tree* n, tree* op, tree* left) {
  tree* old = n->right;
  n->right = nullptr;
  op->hangLeft(left);
  op->hangRight(old);
  n->hangRight(op);
}
