// Keeps an undo unit's own document edits out of the history: the manager is disabled while
// the guard lives, unless it was disabled already (then it stays so). Leaving by an
// exception switches it on again too.
#pragma once

#include "sheetcore/undo_units.h"

class UndoRecordingPause {
 public:
  explicit UndoRecordingPause(UndoUnits* manager) {
    if (manager == nullptr || manager->blocked()) return;
    manager->Enable(false);
    manager_ = manager;
  }
  ~UndoRecordingPause() {
    if (manager_ != nullptr) manager_->Enable(true);
  }
  UndoRecordingPause(const UndoRecordingPause&) = delete;
  UndoRecordingPause& operator=(const UndoRecordingPause&) = delete;

 private:
  UndoUnits* manager_ = nullptr;
};
