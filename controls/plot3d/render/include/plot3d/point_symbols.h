// Data points: when plain OpenGL points do, the symbol bitmaps drawn at every point otherwise,
// and the order of points joined along one coordinate.
#pragma once

#include <cstdint>
#include <vector>

#include "plot3d/plot_model.h"

namespace plot3d {

enum class PointSymbolKind : int32_t { dot = 0, x = 1, plus = 2, box = 3, diamond = 4 };

// Plain OpenGL points do for a dot no larger than the largest point size, for anything that
// rounds to one pixel, and for a box or diamond that rounds to two.
bool use_opengl_points(float size, float largest, int32_t symbol);

// The symbol in a side x side square, white (true) on black, rows top-down; `pen` is the line
// width of the x and the plus (from 2 on). Sizes are at most 256 pixels.
struct SymbolBitmap {
  int side = 0;
  std::vector<uint8_t> pixels;  // side * side, row-major from the top
  bool at(int x, int y) const { return pixels[static_cast<size_t>(y * side + x)] != 0; }
  // The rows bottom-up, one bit a pixel from the high bit, rows padded to 4 bytes (glBitmap).
  std::vector<uint8_t> packed() const;
};
SymbolBitmap make_symbol_bitmap(int32_t symbol, float size, int pen);

// The grid-point indices k = i + j*M in ascending order of one drawing coordinate (0 x, 1 y,
// 2 z) of their vertices; equal coordinates keep their storage order.
std::vector<int> sort_point_indices(MeshModel& model, int coordinate);

}  // namespace plot3d
