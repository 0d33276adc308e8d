// Where an equation's edits are recorded for undo: the region calls it before an edit with its
// top node and the cursor's stop index, and the recorder keeps a copy (the undo support of the
// worksheet implements it).
#pragma once

class tree;

class eqUndoRecorder {
 public:
  virtual ~eqUndoRecorder() = default;
  // One equation-edit undo unit: a snapshot of `top` (not kept; copy it), the cursor index and
  // the flag word (bit 0: the region was empty).
  virtual void record(const tree* top, int cursor_index, int flag) = 0;
};
