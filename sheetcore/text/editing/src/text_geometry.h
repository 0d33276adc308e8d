// Where text positions lie in a text region's layout, and laying the region out again. The
// editing code asks only these questions of the layout.
#pragma once

#include <cstdint>

#include "textdata/text_points.h"

class TextRegion;

namespace txt {

// The insertion point of a character position: its x, line top and line height.
InsertPoint point_at(TextRegion& region, int32_t pos);
// The position nearest to a point in the region's coordinates.
int32_t position_at(TextRegion& region, int32_t x, int32_t y);
// The start and end of the laid-out line holding the position (end exclusive).
int32_t line_start(TextRegion& region, int32_t pos);
int32_t line_end(TextRegion& region, int32_t pos);
// Lays the region out again after an edit (`all`: every line, not only the changed ones).
void rewrap(TextRegion& region, int all);

}  // namespace txt
