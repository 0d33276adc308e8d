// A text region's width set by its size handles and by page-width mode; questions about the
// document's current text region.
#pragma once

#include "sheetcore/geometry.h"

class TextRegion;
class docDocument;
class docRegion;

namespace textlayout {

// Takes a new box; a new width becomes the wrap width and rewraps. Narrower than 32: ignored.
void resize(TextRegion& region, const shpBox& box);
// Whether nothing lies left of the region in its band (page-width mode needs the room);
// unless `quiet`, says why not.
bool can_set_page_width_mode(TextRegion& region, bool quiet);
// Switches page-width and push-down mode and rewraps; false when page width is refused.
bool set_page_mode(TextRegion& region, bool page_width, bool push_down);

// The document's current region is a text region being edited.
bool current_text_region_in_edit(docDocument& doc);
// No current text region, or its selection is a caret.
bool no_text_range_selected(docDocument& doc);
// The region redraws itself without erasing; nothing for null.
void invalidate_region(docRegion* region);

}  // namespace textlayout
