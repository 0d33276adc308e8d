// The node painter: the painter of each node kind, and the corner marks of answers filled in
// automatically.
#include "sheetmath/node_painter.h"
#include "sheetmath/layout.h"

#include "draw/graphics_context.h"
#include "paint_support.h"
#include "painters.h"
#include "sheetmath/op_behavior.h"
#include "sheetmath/paint_region.h"
#include "sheetmath/tree.h"

namespace paint {

namespace {

// Kinds drawn as one Symbol character between their operands.
struct OperatorGlyph {
  uint32_t word;
  unsigned char code;
};
constexpr OperatorGlyph OPERATOR_GLYPHS[] = {
    {nw::SOLVE, 0xAE}, {nw::NOTEQUALS, 0xB9}, {nw::GTHAN, 0x3E}, {nw::LTHAN, 0x3C},
    {nw::GTEQ, 0xB3},  {nw::LTEQ, 0xA3},      {nw::MINUS, 0x2D}, {nw::PLUS, 0x2B},
    {nw::CROSSPROD, 0xB4}, {nw::OPHOLDER, 0x81}, {nw::IDIVIDE, 0xB8},
};

// The table slot of an answer: the table and its units stand side by side, without the
// placeholder's square between them.
bool is_answer_table_slot(const tree* node) {
  return node->NTYPE() == nw::OPHOLDER && node->parent != nullptr && node->parent->NTYPE() == nw::ODISP &&
         node->parent->right == node;
}

bool draw_operator_glyph(dspGraphicsContext* gc, tree* node) {
  if (is_answer_table_slot(node)) return true;
  for (const OperatorGlyph& g : OPERATOR_GLYPHS)
    if (node->NTYPE() == g.word) {
      draw_binary_operator(gc, node, g.code);
      return true;
    }
  return false;
}

// Kinds 71 and above: the painters' own table first, then one-character operators with their
// symbol, the others through their behaviour.
void draw_by_behavior(dspGraphicsContext* gc, tree* node) {
  if (node->kind() < 71) return;
  if (paint_program_kind(gc, node) || paint_notation_kind(gc, node)) return;
  OpBehavior* b = op_behavior_for_kind(node->type);
  if (!b) return;
  if (auto* bin = dynamic_cast<BinOp*>(b)) return draw_binary_operator(gc, node, bin->symbol());
  b->draw(gc, node);
}

// A hosted item that fails to draw leaves the region drawing on.
void draw_hosted_item(dspGraphicsContext* gc, PaintRegion& region, tree* node) {
  try {
    region.draw_hosted_item(gc, node);
  } catch (...) {
  }
}

void draw_corner_marks(dspGraphicsContext* gc, const tree* node) {
  const int w = gc->CharPixelsWide();
  const shpBox& b = node->box;
  const int32_t y = b.alignPtY() + 1, xl = b.left() - 2, xr = b.right() + 3;
  gc->dspLine(xl, y, xl + w / 2, y);
  gc->dspLine(xl, y, xl, y - w / 2);
  gc->dspLine(xr - w / 2, y, xr, y);
  gc->dspLine(xr, y, xr, y - w / 2);
}

void paint_kind(dspGraphicsContext* gc, PaintRegion& region, tree* node) {
  switch (node->NTYPE()) {
    case nw::NULLO: return draw_nullo(gc, node);
    case nw::NAME: return draw_name(gc, region, node);
    case nw::GUI: return draw_hosted_item(gc, region, node);
    case nw::SERROR:
    case nw::NERROR: return dsperr(gc, region, node);
    case nw::PARENS: return draw_parens(gc, node, (node->type & 0xFFFF) == CLOSED_PARENS);
    case nw::LPAREN: return draw_parens(gc, node, false);
    case nw::BOX: return draw_box(gc, node);
    case nw::UMINUS: return draw_uminus(gc, node);
    case nw::SQRT: return draw_sqrt(gc, node);
    case nw::ABSVAL: return draw_absval(gc, node);
    case nw::SIGMASUM: return draw_sigmasum(gc, node);
    case nw::SKETCH: return draw_sketch(gc, region, node);
    case nw::FACTORIAL: return draw_factorial(gc, node);
    case nw::CONJUGATE: return draw_conjugate(gc, node);
    case nw::VECTORIZE: return draw_vector_op(gc, node);
    case nw::TRANSPOSE: return draw_transpose(gc, node);
    case nw::DEFINE: return draw_define(gc, node);
    case nw::PLOT: return draw_plot(gc, region, node);
    case nw::GLOBEQ: return draw_globeq(gc, node);
    case nw::COMPUTE: return draw_compute(gc, region, node);
    case nw::OVALUE: return;
    case nw::RANGE: return draw_range(gc, node);
    case nw::SEQUENCE: return draw_sequence(gc, node);
    case nw::EQUALS: return draw_equals(gc, region, node);
    case nw::EQNSPLIT: return draw_eqnsplit(gc, node);
    case nw::SUM:
    case nw::PROD: return draw_sum(gc, node);
    case nw::DERIVATIVE: return draw_derivative(gc, node);
    case nw::INTEGRAL: return draw_integral(gc, node, true);
    case nw::NTH_DERIVATIVE: return draw_nth_deriv(gc, region, node);
    case nw::VBINDSUM:
    case nw::VBINDPROD: return draw_vbindsum(gc, node);
    case nw::INDEFINTG: return draw_integral(gc, node, false);
    case nw::LIMIT: return draw_limit(gc, node, 0);
    case nw::LIMITPLUS: return draw_limit(gc, node, 1);
    case nw::LIMITMIN: return draw_limit(gc, node, 2);
    case nw::TIMES: return draw_times(gc, node);
    case nw::DIVIDE: return draw_divide(gc, node);
    case nw::MATCOL: return draw_matcol(gc, node);
    default:
      if (node->kind() == nk::VEXO) return draw_graph_product(gc, region, node);
      if (!draw_operator_glyph(gc, node)) draw_by_behavior(gc, node);
  }
}

}  // namespace

void dispnode(dspGraphicsContext* gc, PaintRegion& region, tree* node) {
  if (!gc || !node || node->tstAttr(nattr::HIDDEN)) return;
  paint_kind(gc, region, node);
  if (!gc->dspIsPrinter() && node->tstAttr(nattr::AUTO_FILLED)) draw_corner_marks(gc, node);
}

bool in_table_definition(const tree* node) {
  const tree* n = node;
  while (n && n->NTYPE() == nw::SEQUENCE) n = n->parent;
  return n && n->isGlobOrDef() && is_table_definition(n);
}

}  // namespace paint
