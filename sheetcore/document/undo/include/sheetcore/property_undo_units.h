// The undo units of region properties: each keeps the values a region had before a page of
// the properties sheet changed them, and undoing swaps them with the present ones.
#pragma once

#include "sheetcore/undo_unit.h"

class docDocument;
class docRegion;

// The tag name (when `tag_changes`), the border and highlight bits and the own background
// colour, as they are now.
UndoUnitPtr create_rgn_props_region_undo_unit(docDocument& doc, docRegion& region, bool tag_changes);
// The protection of the region (and of a lock marker's partner), as it is now.
UndoUnitPtr create_rgn_props_protect_undo_unit(docDocument& doc, docRegion& region);
