// Packed device-independent bitmaps made from matrices or loaded from bitmap files: a 40-byte
// header, a colour table of (blue, green, red, 0) entries, then the rows bottom-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "values/views.h"

namespace fileexchange {

inline constexpr size_t DIB_HEADER_BYTES = 40;
inline constexpr size_t FULL_TABLE_BYTES = 256 * 4;

// Bytes of one row: ((columns * bits + 31) / 32) * 4.
uint64_t dib_row_stride(int columns, int bits);

// An element as a sample byte: rounded half up, saturated to 0..255 (NaN gives 0).
uint8_t sample_byte(double x);

// The grey picture of one matrix: 8 bits, the 256-entry grey table. Empty when the block
// would not fit the machine's sizes.
std::vector<uint8_t> grey_bitmap(const aMatrix* m);

// The colour picture of three matrices over the third one's shape (the first two at least that
// large): 24 bits, pixel bytes from the matrices in order. The colour table comes from the
// quantiser created by `quantiser_progid`, or is the fixed 256-entry table when it cannot be
// had. Empty when the block would not fit.
std::vector<uint8_t> colour_bitmap(const aMatrix* first, const aMatrix* second, const aMatrix* third,
                                   const char* quantiser_progid);

// The fixed table's entry i as (blue, green, red, 0).
void fixed_table_entry(int i, uint8_t out[4]);

enum class BitmapLoad { loaded, unreadable, too_big };
// The packed bitmap that follows the 14-byte file header of a bitmap file ("BM").
BitmapLoad load_bitmap_file(const std::string& path, std::vector<uint8_t>& out);

}  // namespace fileexchange
