// Header texts of pictures held in equations: bitmaps "%5d %5d %ld %d" (shown height and width
// in pixels, byte count, border flag) and metafiles "%5d %5d %ld %d %d %d %d" (shown height and
// width in grid steps, byte count, border, map mode, natural height and width in pixels).
// Header texts live in 128-byte blocks of the block pool.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t kPictureHeaderBlock = 128;

// Grid steps in screen pixels (one twelfth of an inch each way).
struct PictureGrid {
  int32_t h = 8;
  int32_t v = 8;
};

// Numbers of "%d %d %ld %d" parsed (0 to 4).
int scan_picture_header(const char* text, int* height, int* width, long* count, int* border);
// Prints "%5d %5d %ld %d" into *text, a 128-byte pool block (allocated when null).
void format_bitmap_header(char** text, int height, int width, long count, int border);
// Rewrites *text (a pool block, allocated when null) from a picture format text
// "size=%d,%d bit_size=%ld box=%c": rows and columns in grid steps, the byte count, border 1
// unless the letter is 'n' or 'N'. False, and *text unchanged, when the format does not parse
// or a size is negative or too large.
bool bitmap_header_from_format(const char* format, const PictureGrid& grid, char** text);
// Appends " 0" for every number of the bitmap header missing, never past `capacity` bytes.
void pad_bitmap_header_fields(char* text, size_t capacity = kPictureHeaderBlock);

struct MetafileHeader {
  int height = 0;  // pixels, snapped to the natural height within one grid step
  int width = 0;
  long count = 0;
  int border = 0;
  int map_mode = 0;
  int natural_height = 0;
  int natural_width = 0;
};
// Numbers parsed (0 to 7); the sizes are grid steps times the steps, then snapped.
int scan_metafile_header(const char* text, const PictureGrid& grid, MetafileHeader& out);
long metafile_header_byte_count(const char* text);
int metafile_header_map_mode(const char* text);
// Prints the header with height and width divided by the grid steps.
void format_metafile_header(char** text, const PictureGrid& grid, const MetafileHeader& header);
