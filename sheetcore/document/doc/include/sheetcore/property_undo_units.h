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
// The calculation settings of an equation (evaluation disabled, optimisation), as they are now.
UndoUnitPtr create_rgn_props_eqn_undo_unit(docDocument& doc, docRegion& region);
// The page-width and push-down settings of a text region, as they are now.
UndoUnitPtr create_rgn_props_text_undo_unit(docDocument& doc, docRegion& region);
// The name and four show flags of an area (a marker of it or its collapse bar), as they are now.
UndoUnitPtr create_rgn_props_area_undo_unit(docDocument& doc, docRegion& region);
