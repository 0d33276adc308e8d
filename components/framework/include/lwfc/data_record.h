// The stored form of component data objects: the record that their IPersistStream writes and
// reads, inside component state that worksheets keep.
//
// Integers are 32-bit and doubles 8-byte, little-endian: version (1), type flags, element size
// (8), dimension count, lower bounds of columns and rows, upper bounds of columns and rows, the
// cell count and the cells column-major. A text cell is 4 free bytes and FF FF FF FF, followed
// at once by its length-prefixed text. A complex record adds a version (1), the count of
// imaginary parts and the parts.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/stream.h"

namespace lwfc {

struct DataRecord {
  int32_t rows = 0;  // 0 and 0 for an object that was never sized
  int32_t columns = 0;
  // rows x columns cells, column-major; a text cell's value is irrelevant here.
  std::vector<double> cells;
  // The texts of the text cells: (cell number, text), cell numbers ascending.
  std::vector<std::pair<uint32_t, std::string>> texts;
  // The imaginary parts of a complex record (rows x columns, or empty).
  std::vector<double> imaginary;
};

// Elements of one plane at most, so that its bytes fit 32-bit sizes.
inline constexpr int64_t MAX_DATA_ELEMENTS = (int64_t{1} << 28) - 1;

// Writes the record (type flags 3 and the imaginary part when `complex`). E_FAIL when the
// stream refuses bytes.
HRESULT write_data_record(IStream* stream, bool complex, const DataRecord& record);

// Reads one record and leaves the stream directly behind it. Refuses (E_FAIL, `record`
// untouched) a record that ends early, whose type flags or element size are not those of the
// class, whose bounds are not {0, n - 1}, whose dimension count is not 1 for 1 x 1 or 2,
// whose counts disagree with its extents, or whose sizes pass MAX_DATA_ELEMENTS. Texts end at
// their first NUL; wide texts are turned into UTF-8.
HRESULT read_data_record(IStream* stream, bool complex, DataRecord& record);

// The length-prefixed text form alone (for tests): prefix and bytes.
std::string text_prefix(uint32_t length);

}  // namespace lwfc
