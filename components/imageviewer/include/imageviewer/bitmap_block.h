// Pictures as packed bitmap blocks (the clipboard's bitmap format and the stored "ImageData"):
// an optional 4-byte little-endian length prefix, the 40-byte information header, for 8-bit
// pictures the 256-entry colour table, then the rows bottom-up.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "imageviewer/picture.h"

namespace imageviewer {

// Empty for an empty picture.
std::vector<uint8_t> write_bitmap_block(const Picture& picture, bool length_prefix);

// The block as a 24-bit picture; nothing when the block is short, inconsistent or of a form
// not read (1, 4, 8, 16, 24 and 32 bits uncompressed, 16 and 32 bits with bit-field masks, and
// the 12-byte core header are read). Every size is checked against the block.
std::optional<Picture> read_bitmap_block(std::span<const uint8_t> block, bool length_prefix);

}  // namespace imageviewer
