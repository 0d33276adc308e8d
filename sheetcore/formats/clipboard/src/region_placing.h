// Placing a pasted region in its document: on the grid, inserted, entered, one undo unit.
#pragma once

#include <cstdint>
#include <memory>

#include "sheetcore/geometry.h"

#include "sheetcore/region.h"

class docDocument;
class TextRegion;

// A region not yet in a document: released through its own destroy (counted forms).
struct RegionDestroyer {
  void operator()(docRegion* r) const { docDisplayableObject::destroy(r); }
};
using RegionPtr = std::unique_ptr<docRegion, RegionDestroyer>;
using TextRegionPtr = std::unique_ptr<TextRegion, RegionDestroyer>;

// A new empty text region at `box`, which is snapped to the grid: attached to the document but
// not yet in it. Null when none could be made.
TextRegionPtr new_text_region(docDocument& doc, shpBox& box);

// The region's box moved so its top-left corner lies on the point (its extent kept).
shpBox box_at_point(docRegion& region, int32_t x, int32_t y);
// Puts the region in the box (snapped to the grid), inserts it, enters it and records its
// creation; the document owns it afterwards.
docRegion* place_new_region(docDocument& doc, RegionPtr region, shpBox box, bool enter = true);
// Records the creation of a region as one undo unit.
void add_creation_undo_unit(docDocument& doc, docRegion& region);
