// The undo units of areas: collapsing and expanding one, locking and unlocking one. Each finds
// its area again by a point (the second corner of the area's top marker or bar).
#pragma once

#include <string>

#include "sheetcore/geometry.h"
#include "sheetcore/undo_unit.h"

class docDocument;
class docRegion;
class Lock;

// Made after the area of `top_marker` was collapsed behind `bar` (on the marker's box).
UndoUnitPtr create_collapse_undo_unit(docDocument& doc, const Lock& top_marker, const docRegion& bar);
// Made after the area of `top_marker` was expanded, while its `bar` still stands.
UndoUnitPtr create_expand_undo_unit(docDocument& doc, const Lock& top_marker, const docRegion& bar);
// Made when the area at `at` was locked with `password` (plain text; the unit keeps only its
// stored form) and the lock option.
UndoUnitPtr create_lock_undo_unit(docDocument& doc, shpPoint at, const std::string& password, int option);
// Made when the area at `at` was unlocked with `password`; `option` is the area's lock option,
// `stamp` its lock time stamp (undoing locks again with it).
UndoUnitPtr create_unlock_undo_unit(docDocument& doc, shpPoint at, const std::string& password, int option,
                                    const std::string& stamp);
