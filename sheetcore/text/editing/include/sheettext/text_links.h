// Hyperlinks in text: a stretch of characters linked to an entry of the region's attribute
// list (entry 0 is the region's own; text links take 1 and up), kept in the link map.
#pragma once

#include <cstdint>

#include "sheetcore/geometry.h"

class TextRegion;
class docRegionAttribute;

namespace txt {

// Links [from, to) to the attribute (the region takes it); the stretch shows bold and
// underlined. 0 when the range is not in the text (the attribute is kept then).
int add_link(TextRegion& region, int32_t from, int32_t to, docRegionAttribute* attribute);
// The link at the caret (the character before a caret at the end); null when none.
docRegionAttribute* get_region_attribute(TextRegion& region);
// The link under a point (region coordinates), else the region's own attribute.
docRegionAttribute* get_region_attribute(TextRegion& region, shpPoint p);
// Unlinks the whole stretch at the caret and drops its attribute.
int remove_current_link(TextRegion& region);
// Link numbers above a removed attribute's index move down by one.
void notify_remove_attribute(TextRegion& region, int index);

}  // namespace txt
