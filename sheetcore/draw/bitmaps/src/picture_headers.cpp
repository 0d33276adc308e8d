#include "bitmaps/picture_headers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "records/block_pool.h"

namespace {

void print_into_block(char** text, const char* format, auto... values) {
  if (!*text) *text = static_cast<char*>(pool_alloc_zeroed(kPictureHeaderBlock));
  if (!*text) return;
  std::snprintf(*text, kPictureHeaderBlock, format, values...);
}

int grid_steps(int pixels, int32_t step) { return step > 0 ? pixels / step : pixels; }

}  // namespace

int scan_picture_header(const char* text, int* height, int* width, long* count, int* border) {
  if (!text) return 0;
  const int n = std::sscanf(text, "%d %d %ld %d", height, width, count, border);
  return n < 0 ? 0 : n;
}

void format_bitmap_header(char** text, int height, int width, long count, int border) {
  print_into_block(text, "%5d %5d %ld %d", height, width, count, border);
}

void pad_bitmap_header_fields(char* text, size_t capacity) {
  if (!text || capacity == 0) return;
  size_t length = strnlen(text, capacity);
  if (length == capacity) return;  // no terminator inside the block: left alone
  int h = 0, w = 0, border = 0;
  long count = 0;
  const int found = scan_picture_header(text, &h, &w, &count, &border);
  for (int i = found; i < 4 && length + 3 <= capacity; ++i) {
    std::memcpy(text + length, " 0", 3);
    length += 2;
  }
}

int scan_metafile_header(const char* text, const PictureGrid& grid, MetafileHeader& out) {
  if (!text) return 0;
  out = MetafileHeader{};
  const int n = std::sscanf(text, "%d %d %ld %d %d %d %d", &out.height, &out.width, &out.count, &out.border,
                            &out.map_mode, &out.natural_height, &out.natural_width);
  if (n <= 0) return 0;
  out.height = static_cast<int>(int64_t{out.height} * grid.v);
  out.width = static_cast<int>(int64_t{out.width} * grid.h);
  if (std::llabs(int64_t{out.natural_height} - out.height) < grid.v) out.height = out.natural_height;
  if (std::llabs(int64_t{out.natural_width} - out.width) < grid.h) out.width = out.natural_width;
  return n;
}

long metafile_header_byte_count(const char* text) {
  MetafileHeader h;
  return scan_metafile_header(text, PictureGrid{}, h) >= 3 ? h.count : 0;
}

int metafile_header_map_mode(const char* text) {
  MetafileHeader h;
  return scan_metafile_header(text, PictureGrid{}, h) >= 5 ? h.map_mode : 0;
}

void format_metafile_header(char** text, const PictureGrid& grid, const MetafileHeader& header) {
  print_into_block(text, "%5d %5d %ld %d %d %d %d", grid_steps(header.height, grid.v), grid_steps(header.width, grid.h),
                   header.count, header.border, header.map_mode, header.natural_height, header.natural_width);
}

bool bitmap_header_from_format(const char* format, const PictureGrid& grid, char** text) {
  if (!format || !text) return false;
  int rows = 0, columns = 0;
  long count = 0;
  char box = 0;
  if (std::sscanf(format, "size=%d,%d bit_size=%ld box=%c", &rows, &columns, &count, &box) != 4) return false;
  const int64_t height = int64_t{rows} * grid.v, width = int64_t{columns} * grid.h;
  if (height < 0 || width < 0 || height > INT32_MAX || width > INT32_MAX || count < 0) return false;
  const int border = box == 'n' || box == 'N' ? 0 : 1;
  format_bitmap_header(text, static_cast<int>(height), static_cast<int>(width), count, border);
  return *text != nullptr;
}
