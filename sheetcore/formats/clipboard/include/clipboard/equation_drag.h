// Dragging the selected part of an equation out of it: the data the drag carries (the part as
// an expression, or the whole equation when the cursor is on a component or an evaluation),
// and what a move does to the source afterwards (the part leaves a placeholder; an equation
// whose whole content moved goes).
#pragma once

#include <memory>

#include "clipboard/drop_actions.h"
#include "sheetcore/clip_data.h"
#include "sheetcore/geometry.h"

class docDocument;
class eqRegion;
class tree;

struct EquationDrag {
  std::shared_ptr<ClipDataSource> data;  // null: nothing to drag
  shpBox box;                            // the dragged part, in the region's coordinates
  bool whole_region = false;
  tree* part = nullptr;  // the node a move removes
  bool takes_region = false;  // a move takes the whole region (nothing would be left)
};

// The drag of `eq`'s selected part pressed at `local` (region coordinates). Nothing while the
// region calculates, without data or with an empty box. The data carries a descriptor of the
// part's size and the grab point inside it (class identifier zero: the drop rules treat it as
// an expression from outside, so it fills placeholders or becomes a new equation).
EquationDrag begin_equation_drag(docDocument& doc, eqRegion& eq, shpPoint local);

// Inside the caller's undo step, before the drag runs: the source's content is recorded once
// and its own edit recording paused (a drop onto the equation itself then records nothing
// more), until the release after the drag.
void hold_equation_for_drag(eqRegion& eq, const EquationDrag& drag);
void release_equation_after_drag(eqRegion& eq, const EquationDrag& drag);

// After the drag: a move in a worksheet that is not an e-book replaces the dragged part by a
// placeholder (not when it lies in a locked part of the tree, nor when the drop already took
// it away); a move of the whole content takes the region away. True when the source changed.
bool finish_equation_drag(docDocument& doc, eqRegion& eq, const EquationDrag& drag, DropEffect effect);

// Whether a node lies in a part of its tree that edits leave alone: a shown answer, or the
// result side of a symbolic evaluation.
bool equation_node_locked(const tree* node);
