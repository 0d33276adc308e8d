// The undo units of a document's framework, or null without one.
#pragma once

#include "sheetcore/framework_document.h"

inline UndoUnits* undo_of(FrameworkDocument* framework) {
  return framework != nullptr ? &framework->undo_manager() : nullptr;
}
