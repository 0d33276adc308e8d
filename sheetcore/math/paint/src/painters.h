// The painters of the node kinds, called by the node painter's dispatch. Each draws the node's
// own ink in the room of its box and restores what it changed.
#pragma once

#include <cstdint>

#include "sheetcore/geometry.h"

class tree;
class dspGraphicsContext;
class PaintRegion;
class dspIC;

namespace paint {

// The script levels the layout puts a node at below `top` (at most two).
int script_levels_below(const tree* node, const tree* top, const dspIC* ic, bool special_mode);

// Operators and simple marks.
void draw_times(dspGraphicsContext* gc, tree* node);
void draw_equals(dspGraphicsContext* gc, PaintRegion& region, tree* node);
void draw_uminus(dspGraphicsContext* gc, tree* node);
void draw_factorial(dspGraphicsContext* gc, tree* node);
void draw_range(dspGraphicsContext* gc, tree* node);
void draw_sequence(dspGraphicsContext* gc, tree* node);
void draw_eqnsplit(dspGraphicsContext* gc, tree* node);
void draw_nullo(dspGraphicsContext* gc, tree* node);
void draw_box(dspGraphicsContext* gc, tree* node);
void dsperr(dspGraphicsContext* gc, PaintRegion& region, tree* node);
// The message library's text of a key while the preference "DEBUGShowTranslatedNames" (read
// once) is on, else the key; the key also when the library fails.
const char* translated_message(const char* key);

// Calculus notations. sign: 0 none, 1 '+', 2 '-'.
void draw_limit(dspGraphicsContext* gc, tree* node, int sign);
void draw_derivative(dspGraphicsContext* gc, tree* node);
void draw_nth_deriv(dspGraphicsContext* gc, PaintRegion& region, tree* node);
void draw_integral(dspGraphicsContext* gc, tree* node, bool definite);
void draw_sum(dspGraphicsContext* gc, tree* node);
void draw_vbindsum(dspGraphicsContext* gc, tree* node);
void draw_sigmasum(dspGraphicsContext* gc, tree* node);
void integral_sign(dspGraphicsContext* gc, const shpRect& r);
void big_operator_sign(dspGraphicsContext* gc, int32_t xl, int32_t yt, int32_t xr, int32_t yb, bool sum);

// Brackets, roots and bars.
void draw_parens(dspGraphicsContext* gc, tree* node, bool both);
void draw_absval(dspGraphicsContext* gc, tree* node);
void draw_sqrt(dspGraphicsContext* gc, tree* node);
void radical_sign(dspGraphicsContext* gc, const shpRect& r);
void draw_matcol(dspGraphicsContext* gc, tree* node);
void draw_vector_op(dspGraphicsContext* gc, tree* node);
void draw_conjugate(dspGraphicsContext* gc, tree* node);
void draw_divide(dspGraphicsContext* gc, tree* node);
void draw_transpose(dspGraphicsContext* gc, tree* node);

// Kinds 71 and above: custom operators and special notations, program statements and stacked
// lists (false for a kind without a painter here).
bool paint_notation_kind(dspGraphicsContext* gc, tree* node);
bool paint_program_kind(dspGraphicsContext* gc, tree* node);

// Definitions, evaluations, names, plots and sketches.
void draw_define(dspGraphicsContext* gc, tree* node);
void draw_globeq(dspGraphicsContext* gc, tree* node);
void draw_compute(dspGraphicsContext* gc, PaintRegion& region, tree* node);
void draw_plot(dspGraphicsContext* gc, PaintRegion& region, tree* node);
void box_table(dspGraphicsContext* gc, tree* node);
void ll_draw_define(dspGraphicsContext* gc, int32_t y, int32_t x);
// The sign of a component node (outputs := item).
void draw_component(dspGraphicsContext* gc, tree* node);
void draw_graph_product(dspGraphicsContext* gc, const PaintRegion& region, tree* node);
void draw_name(dspGraphicsContext* gc, PaintRegion& region, tree* node);
void draw_name_text(dspGraphicsContext* gc, tree* node, bool special_mode);
void draw_sketch(dspGraphicsContext* gc, PaintRegion& region, tree* node);

}  // namespace paint
