// Drops onto a worksheet: the drag the program itself started (its source document and the
// boxes of the dragged regions), the place of a drop point, the drop action chosen with the
// Ctrl key, and the effect the drag source sees.
#pragma once

#include <cstdint>
#include <vector>

#include "clipboard/paste_actions.h"

// The drag in progress that started in one of the program's documents; empty otherwise.
struct DragSourceRecord {
  docDocument* document = nullptr;
  // The dragged boxes, relative to the top-left corner of the box around them.
  std::vector<shpBox> boxes;
  // The region an equation drag carries whole (null for other drags).
  docRegion* whole_region = nullptr;
};
DragSourceRecord& drag_source();
// No drag in progress (after a drag, and for tests).
void reset_drag_source();

// The place of a drop at a document point.
struct DropPlace : PastePlace {
  docDocument* source = nullptr;  // where the drag started (null: another program)
  bool same_document = false;
  bool source_ebook = false;
  bool several_boxes = false;
  bool locked_overlap = false;
  bool unchanged_ebook_regions = false;
  bool source_forbids_copying = false;  // the source document's copy permission is off
  bool in_lock_area = false;
  bool locked_lock = false;
  bool protected_selection = false;
  bool move_disabled = false;
  shpPoint drag_offset;  // where in the dragged object the drag started
};

// The place for a drop at `doc_point`; `drag_offset` is the grab point inside the dragged
// object (document units).
DropPlace drop_place_at(docDocument& target, const ClipDataObject& data, shpPoint doc_point, shpPoint drag_offset,
                        bool ctrl);
// The drop action of a place, the data's formats and the Ctrl key.
int choose_drop_action(docDocument& target, const DropPlace& place, const PasteFormats& formats, bool ctrl);

enum class DropEffect { none, copy, move };
// What the drag source is told: none for no action; copy when the target moved the regions
// itself (`final`) or Ctrl is held; else by the source document's protection.
DropEffect drop_effect_of(int action, bool final, bool ctrl, const docDocument* source);
