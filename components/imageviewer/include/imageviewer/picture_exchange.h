// Pictures in and out of the image viewer other than by conversion: the copied area of the
// selection, a pasted bitmap block, and the automation's greyscale and colour element arrays.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imageviewer/image_view.h"

namespace imageviewer {

// The area the selection marks (a point, the rectangle, the row or the column) of the displayed
// picture, mirrored as the picture is shown; empty for other tools or an empty area.
Picture copy_area(const ImageView& view);

// A bitmap block without length prefix as the new picture; false when it cannot be read.
bool paste_block(ImageView& view, std::span<const uint8_t> block);

// Elements, first index the row, become an 8-bit picture with a grey palette (integers and
// reals truncated toward zero give their low byte).
void greyscale_bitmap(ImageView& view, int rows, int cols, const std::vector<double>& row_major);
// Three equal column blocks (red, green, blue) become a colour picture a third as wide; no pixel
// is set when the column count is not a multiple of 3.
void rgb_bitmap(ImageView& view, int rows, int cols, const std::vector<double>& row_major);

}  // namespace imageviewer
