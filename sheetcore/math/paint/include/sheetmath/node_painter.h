// The painter of one node of a laid-out equation tree and the drawing walk over a tree. A
// painter draws only the node's own ink (operator characters, bars, signs, brackets, frames)
// in the room its layout left in the node's box; the walk draws the operands. Every painter
// leaves the context as it found it, also when an exception passes.
#pragma once

#include <cstdint>

class tree;
class dspIC;
class dspGraphicsContext;
class shpBox;
class shpPoint;
class PaintRegion;

namespace paint {

// One script level smaller and back: the display format's script depth changes and the
// current font style is selected again at the new size.
void enter_script_level(dspIC* ic);
void leave_script_level(dspIC* ic);

// Paints the node (nothing for a hidden one) and, for a node filled in automatically, its
// corner marks on screen.
void dispnode(dspGraphicsContext* gc, PaintRegion& region, tree* node);

// The Symbol character `c` in the operator font, its black box centred in the gap between
// the operand boxes `a` and `b`, on the node's baseline.
void draw_binary_operator(dspGraphicsContext* gc, unsigned char c, const shpBox& a, const shpBox& b,
                          const shpBox& n);
// The same for a node: its operands' boxes (empty boxes for missing operands) and its own.
void draw_binary_operator(dspGraphicsContext* gc, tree* node, unsigned char c);

// The caret of a STRING node at its cursor position: x is the width of the text before it in the
// constants style; the points are (x, top) and (x, bottom) of the node.
void string_caret_offset(dspGraphicsContext* gc, const tree* node, shpPoint* top, shpPoint* bottom);

// Whether the node, or the first node above it that is not a SEQUENCE, is a DEFINE or GLOBEQ
// whose left operand is a SUBSCRIPT: the values of a table definition.
bool in_table_definition(const tree* node);

// The drawing walk from a node down: hidden nodes and their subtrees are skipped, operands
// are drawn at the script levels of the layout, error wrappers in red. False when the tree
// is nested too deeply to draw (nothing more is drawn then).
bool dspdn(dspGraphicsContext* gc, PaintRegion& region, tree* node);
// The walk of the node's subtree moved right by dx and down by dy.
bool dspdn_shifted(dspGraphicsContext* gc, PaintRegion& region, tree* node, int32_t dy, int32_t dx);

// The shared state of painting, for tests: the translated-message switch is read again and
// picture caching is on again.
void reset_paint_state();

}  // namespace paint
