// A text region's width set by its size handles and by page-width mode.
#pragma once

#include "sheetcore/geometry.h"

class TextRegion;

namespace textlayout {

// Takes a new box; a new width becomes the wrap width and rewraps. Narrower than 32: ignored.
void resize(TextRegion& region, const shpBox& box);
// Whether nothing lies left of the region in its band (page-width mode needs the room);
// unless `quiet`, says why not.
bool can_set_page_width_mode(TextRegion& region, bool quiet);
// Switches page-width and push-down mode and rewraps; false when page width is refused.
bool set_page_mode(TextRegion& region, bool page_width, bool push_down);

}  // namespace textlayout
