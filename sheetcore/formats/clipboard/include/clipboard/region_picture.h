// Pictures of worksheet regions for other programs and for controls that take pictures: a part
// of the worksheet drawn as it lies there, as a packed 32-bit device-independent bitmap (rows
// bottom first, every pixel opaque).
#pragma once

#include <cstdint>
#include <vector>

#include "sheetcore/geometry.h"

class docDocument;

// The largest picture drawn: a side and the whole, in pixels.
inline constexpr int kRegionPictureLargestSide = 16384;
inline constexpr int64_t kRegionPictureLargestArea = int64_t{1} << 24;

// Everything that meets `area` (document coordinates) drawn; empty for an empty area, one past
// the limits above or when no drawing context can be made.
std::vector<uint8_t> document_area_dib(docDocument& doc, const shpRect& area);
// The box around the marked regions drawn so; empty when nothing is marked.
std::vector<uint8_t> marked_regions_dib(docDocument& doc);
