// Where an equation's edits are recorded for undo: the region calls it before an edit with its
// top node and the cursor's stop index, and the recorder keeps a copy (the undo support of the
// worksheet implements it).
#pragma once

class tree;
class eqRegion;

class eqUndoRecorder {
 public:
  virtual ~eqUndoRecorder() = default;
  // One equation-edit undo unit: a snapshot of `top` (not kept; copy it), the cursor index and
  // the flag word (bit 0: the region was empty).
  virtual void record(const tree* top, int cursor_index, int flag) = 0;
};

// What a region without a recorder of its own does: adds an equation-edit unit holding a copy
// of `top` to the undo manager of the region's document (nothing without one). Undoing gives
// the region the copy back, with the cursor on the stop of that index, and records the reverse.
void record_equation_edit(eqRegion& region, const tree* top, int cursor_index);
