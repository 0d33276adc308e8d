// The parent units: one per kind of compound user action, differing only in description.
#pragma once

#include <memory>
#include <string>

#include "sheetcore/undo_unit.h"

enum class ParentUndoKind {
  multi_rgn_delete, cut, convert_math_text, insert_area, paste, multi_rgn_move, align_regions,
  separate_regions, symbolic_eval, rgn_props_parent,
  // Replace All: the edit units of every region it changed, so undoing gives each region its
  // own earlier content back and leaves alone text that was there before.
  replace_all,
};

std::shared_ptr<ParentUndoUnit> create_parent_undo_unit(ParentUndoKind kind);
// By class name (CMultiRgnDeleteUndoUnit ...) or by the short names the recording points use
// ("delete regions", "cut" ...); null for a name of no parent kind.
std::shared_ptr<ParentUndoUnit> create_parent_undo_unit(const std::string& name);
