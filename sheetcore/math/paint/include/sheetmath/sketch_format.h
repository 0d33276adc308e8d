// The sketch format: the text a SKETCH node keeps to record its picture's size (in grid steps),
// its view (two magnifications, two centre values) and its flags, and the readable description
// the region properties show and edit.
#pragma once

#include <cstddef>

namespace sketch {

// Bit 0: the picture has a frame; bit 1: the size follows the picture.
inline constexpr int FRAMED = 1;
inline constexpr int SIZE_FROM_PICTURE = 2;
// The block a format text lives in.
inline constexpr int FORMAT_BLOCK_SIZE = 256;

// The document's grid steps in pixels (values below 1 count as 1).
struct Grid {
  int gx = 1;
  int gy = 1;
};

struct Format {
  int height = 0;  // pixels
  int width = 0;   // pixels
  double mag_x = 1, mag_y = 1;
  double center_x = 0.5, center_y = 0.5;
  int flags = SIZE_FROM_PICTURE;
};

// Writes the seven fields into `out` (at most `capacity` bytes with the terminator); false
// when they do not fit.
bool write_sketch_format(char* out, size_t capacity, const Format& f, Grid grid);
// Reads the seven fields; false (and `out` untouched) unless all seven are read.
bool parse_sketch_format(const char* text, Format* out, Grid grid);
// The size in pixels; (0, 0) for a text that does not parse.
void sketch_format_size(const char* text, int* width, int* height, Grid grid);
// Rewrites a format in its 256-byte block with the new size, clearing the size-follows flag
// when `clear` is set; false (block unchanged) when the text does not parse.
bool resize_sketch_format(char* block, int width, int height, bool clear, Grid grid);
int sketch_has_border(const char* text);
int sketch_size_from_picture(const char* text);
// "mag=%lf,%lf center=%lf,%lf size=%d,%d box=%c", size in grid steps.
bool describe_sketch_format(char* out, size_t capacity, const Format& f, Grid grid);
// A new format in a 256-byte pool block from a description, or null unless all seven values
// are read. Give it back with pool_free(text, FORMAT_BLOCK_SIZE).
char* sketch_format_from_description(const char* description, Grid grid);
// The default format text: 30 by 30 grid steps, magnifications 1, centre 0.5, size follows
// the picture, no frame.
const char* default_sketch_format();

}  // namespace sketch
