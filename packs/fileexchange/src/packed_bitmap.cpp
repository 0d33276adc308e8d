#include "packed_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "octree_client.h"
#include "platform/class_table.h"
#include "platform/task_memory.h"

namespace fileexchange {
namespace {

// Blocks larger than this are refused: the header's sizes are 32-bit.
constexpr uint64_t MOST_BLOCK_BYTES = std::numeric_limits<int32_t>::max();

double element(const aMatrix* m, int row, int col) {
  if (!m->data.rvp) return 0;  // no real plane reads as zeros
  return m->data.rvp[static_cast<size_t>(col) * static_cast<size_t>(m->_anr) + static_cast<size_t>(row)];
}

// A zeroed block for a full table and the rows; empty when it is too large or cannot be had.
std::vector<uint8_t> new_block(const aMatrix* shape, int bits, uint32_t used, uint32_t important) {
  const int rows = shape->rows(), cols = shape->cols();
  const uint64_t image = dib_row_stride(cols, bits) * static_cast<uint64_t>(rows);
  if (rows < 0 || cols < 0 || image + DIB_HEADER_BYTES + FULL_TABLE_BYTES > MOST_BLOCK_BYTES) return {};
  std::vector<uint8_t> block;
  try {
    block.assign(DIB_HEADER_BYTES + FULL_TABLE_BYTES + image, 0);
  } catch (const std::bad_alloc&) {
    return {};
  }
  DibHeader h;
  h.width = cols;
  h.height = rows;
  h.bit_count = static_cast<uint16_t>(bits);
  h.size_image = static_cast<uint32_t>(image);
  h.colours_used = used;
  h.colours_important = important;
  std::memcpy(block.data(), &h, sizeof h);
  return block;
}

DibHeader header_of(const std::vector<uint8_t>& block) {
  DibHeader h;
  std::memcpy(&h, block.data(), sizeof h);
  return h;
}

void set_header(std::vector<uint8_t>& block, const DibHeader& h) { std::memcpy(block.data(), &h, sizeof h); }

// The quantiser's class knows its interface under the helper library's own declaration, so
// the sanitizer's dynamic-type check cannot match it with this pack's copy of the layout.
#if defined(__clang__)
#define TS_NO_VPTR_CHECK __attribute__((no_sanitize("vptr")))
#else
#define TS_NO_VPTR_CHECK
#endif

// Fills the colour table from the quantiser; false when it cannot be had or fails.
TS_NO_VPTR_CHECK bool quantise(std::vector<uint8_t>& block, const char* progid) {
  void* object = nullptr;
  if (!progid || FAILED(ts::create_object(progid, IOCTree::iid, &object)) || !object) return false;
  auto* tree = static_cast<IOCTree*>(object);
  struct Release {
    IUnknown* held;
    ~Release() { held->Release(); }
  } release{tree};
  uint8_t* table = block.data() + DIB_HEADER_BYTES;
  const QuantiserBitmap bitmap{header_of(block), table, table + FULL_TABLE_BYTES};
  int16_t count = 0;
  if (FAILED(tree->QuantizeBitmap(&bitmap)) || FAILED(tree->get_NumColors(&count))) return false;
  if (count < 0 || count > 256) return false;
  DibHeader h = header_of(block);
  h.colours_used = h.colours_important = static_cast<uint32_t>(count);
  if (count > 0) {
    QuantiserPalette* palette = nullptr;
    if (FAILED(tree->get_ColorPalette(&palette)) || !palette) return false;
    const int n = std::min<int>(count, palette->count);
    for (int i = 0; i < n; ++i) {
      const uint8_t* e = palette->entries[0] + 4 * i;
      uint8_t* t = table + 4 * i;
      t[0] = e[2];
      t[1] = e[1];
      t[2] = e[0];
      t[3] = 0;
    }
    CoTaskMemFree(palette);
  }
  set_header(block, h);
  return true;
}

}  // namespace

uint64_t dib_row_stride(int columns, int bits) {
  return (static_cast<uint64_t>(std::max(columns, 0)) * static_cast<uint64_t>(bits) + 31) / 32 * 4;
}

uint8_t sample_byte(double x) {
  const double r = std::floor(x + 0.5);
  if (!(r > 0)) return 0;
  return r >= 255 ? 255 : static_cast<uint8_t>(r);
}

void fixed_table_entry(int i, uint8_t out[4]) {
  constexpr double LEVEL = 36.42857142857142;
  out[0] = static_cast<uint8_t>(((i >> 6) & 3) * 85);
  out[1] = static_cast<uint8_t>(std::trunc(((i >> 3) & 7) * LEVEL));
  out[2] = static_cast<uint8_t>(std::trunc((i & 7) * LEVEL));
  out[3] = 0;
}

std::vector<uint8_t> grey_bitmap(const aMatrix* m) {
  std::vector<uint8_t> block = new_block(m, 8, 256, 0);
  if (block.empty()) return block;
  for (int i = 0; i < 256; ++i) {
    uint8_t* t = block.data() + DIB_HEADER_BYTES + 4 * i;
    t[0] = t[1] = t[2] = static_cast<uint8_t>(i);
  }
  const int rows = m->rows(), cols = m->cols();
  const uint64_t stride = dib_row_stride(cols, 8);
  uint8_t* pixels = block.data() + DIB_HEADER_BYTES + FULL_TABLE_BYTES;
  for (int r = 0; r < rows; ++r) {
    uint8_t* line = pixels + stride * static_cast<uint64_t>(rows - 1 - r);
    for (int c = 0; c < cols; ++c) line[c] = sample_byte(element(m, r, c));
  }
  return block;
}

std::vector<uint8_t> colour_bitmap(const aMatrix* first, const aMatrix* second, const aMatrix* third,
                                   const char* quantiser_progid) {
  std::vector<uint8_t> block = new_block(third, 24, 256, 256);
  if (block.empty()) return block;
  const int rows = third->rows(), cols = third->cols();
  const uint64_t stride = dib_row_stride(cols, 24);
  uint8_t* pixels = block.data() + DIB_HEADER_BYTES + FULL_TABLE_BYTES;
  const aMatrix* planes[3] = {first, second, third};
  for (int r = 0; r < rows; ++r) {
    uint8_t* line = pixels + stride * static_cast<uint64_t>(rows - 1 - r);
    for (int c = 0; c < cols; ++c)
      for (int k = 0; k < 3; ++k) line[3 * c + k] = sample_byte(element(planes[k], r, c));
  }
  if (!quantise(block, quantiser_progid)) {
    for (int i = 0; i < 256; ++i) fixed_table_entry(i, block.data() + DIB_HEADER_BYTES + 4 * i);
    DibHeader h = header_of(block);
    h.colours_important = 256;
    set_header(block, h);
  }
  const uint32_t important = header_of(block).colours_important;
  if (important < 256) {
    // The rows follow the colours in use directly; the freed tail is cleared.
    const size_t image = block.size() - DIB_HEADER_BYTES - FULL_TABLE_BYTES;
    uint8_t* to = block.data() + DIB_HEADER_BYTES + 4 * important;
    std::memmove(to, pixels, image);
    std::fill(to + image, block.data() + block.size(), uint8_t{0});
  }
  return block;
}

BitmapLoad load_bitmap_file(const std::string& path, std::vector<uint8_t>& out) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return BitmapLoad::unreadable;
  struct Closer {
    std::FILE* f;
    ~Closer() { std::fclose(f); }
  } closer{in};
  if (std::fseek(in, 0, SEEK_END) != 0) return BitmapLoad::unreadable;
  const long size = std::ftell(in);
  if (size < 0 || std::fseek(in, 0, SEEK_SET) != 0) return BitmapLoad::unreadable;
  if (static_cast<uint64_t>(size) >= (uint64_t{1} << 32)) return BitmapLoad::too_big;
  if (size < 15) return BitmapLoad::unreadable;
  char file_header[14];
  if (std::fread(file_header, 1, sizeof file_header, in) != sizeof file_header) return BitmapLoad::unreadable;
  if (file_header[0] != 'B' || file_header[1] != 'M') return BitmapLoad::unreadable;
  std::vector<uint8_t> block(static_cast<size_t>(size) - 14, 0);
  if (std::fread(block.data(), 1, block.size(), in) != block.size()) return BitmapLoad::unreadable;
  out = std::move(block);
  return BitmapLoad::loaded;
}

}  // namespace fileexchange
