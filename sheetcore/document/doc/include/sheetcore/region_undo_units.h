// The undo units of a worksheet's structure: regions created, deleted and moved, blank space
// inserted or deleted, pagination. Units find live regions by their undo identity, and a
// deleted region lives on in its unit, so no unit refers to a freed region.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sheetcore/geometry.h"
#include "sheetcore/undo_unit.h"

class docDocument;
class docRegion;
class UndoUnits;

// The document's undo manager, or null when it has no framework.
UndoUnits* undo_manager_of(docDocument& doc);
// The live top-level region of the document with the identity, or null.
docRegion* find_region_by_undo_identity(docDocument& doc, uint64_t identity);
// A unit undone or redone on its own (no parent open) has the first view show the left edge of
// the box it changed; units of a parent leave the view where it is. Asked before the unit
// pauses recording.
void show_undone_box(UndoUnits& manager, docDocument& doc, const shpBox& box);

// A unit of one live region whose Perform swaps the state it keeps with the region's, so its
// reverse is a copy of it.
template <class Unit>
class RegionSwapUnit : public UndoUnit {
 protected:
  RegionSwapUnit(docDocument& doc, uint64_t identity) : doc_(doc), identity_(identity) {}
  docRegion* region() const { return find_region_by_undo_identity(doc_, identity_); }
  HRESULT CreateReverseUnit(UndoUnitPtr& out) override {
    out = std::make_shared<Unit>(static_cast<const Unit&>(*this));
    return S_OK;
  }

  docDocument& doc_;
  uint64_t identity_;
};

// Made after the region went into the document.
UndoUnitPtr create_rgn_create_undo_unit(docDocument& doc, docRegion& region);
// Removes the region from the document: while the manager records, the region goes into a
// deletion unit that is added (undoing it puts the same region back); otherwise it is
// destroyed as docDocument::remove_region does.
void remove_region_recorded(docDocument& doc, docRegion* region);
// Made before the region moves.
UndoUnitPtr create_rgn_move_undo_unit(docDocument& doc, docRegion& region);
// Made after a move that left the region's place in reading order as it was.
UndoUnitPtr create_rgn_move_undo_unit(docDocument& doc, docRegion& region, const shpBox& before);
// The regions whose top is at `y` or below.
std::vector<uint64_t> regions_from(docDocument& doc, int y);
// Blank space inserted (`inserted`) or deleted: the band from `y` down `distance` units; a
// deletion names the regions it moved up (regions_from before it).
UndoUnitPtr create_lines_undo_unit(docDocument& doc, bool inserted, int distance, int y,
                                   std::vector<uint64_t> moved = {});
// Made after a repagination: undoing applies `mode_to_apply` (1 smart, 0 standard).
UndoUnitPtr create_repaginate_undo_unit(docDocument& doc, int mode_to_apply);
