// Keeps a paste's own edits out of the undo list: the document's undo manager is disabled for
// the guard's lifetime, unless it was blocked already (then it stays blocked).
#pragma once

#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"

class UndoSuspendGuard {
 public:
  explicit UndoSuspendGuard(docDocument* doc) {
    if (doc == nullptr || doc->framework() == nullptr) return;
    UndoUnits& manager = doc->framework()->undo_manager();
    if (manager.blocked()) return;
    manager.Enable(false);
    manager_ = &manager;
  }
  ~UndoSuspendGuard() {
    if (manager_ != nullptr) manager_->Enable(true);
  }
  UndoSuspendGuard(const UndoSuspendGuard&) = delete;
  UndoSuspendGuard& operator=(const UndoSuspendGuard&) = delete;

 private:
  UndoUnits* manager_ = nullptr;
};
