#include "fileio/file_face.h"

#include <algorithm>

namespace fileio {

void draw_file_picture(ILWCanvas& canvas, const LWRect& r, bool reading) {
  const int32_t side = std::min(r.right - r.left, r.bottom - r.top);
  if (side <= 0) return;
  // Units of 1/32 of the picture.
  const auto x = [&](int32_t u) { return r.left + u * side / 32; };
  const auto y = [&](int32_t u) { return r.top + u * side / 32; };
  constexpr uint32_t kInk = lw_rgb(64, 64, 64);
  constexpr uint32_t kPage = lw_rgb(255, 255, 255);
  constexpr uint32_t kLines = lw_rgb(110, 110, 200);
  constexpr uint32_t kArrow = lw_rgb(0, 128, 0);
  // The page, its corner folded.
  canvas.FillRect({x(4), y(2), x(22), y(30)}, kPage);
  canvas.Line(x(4), y(2), x(16), y(2), kInk);
  canvas.Line(x(16), y(2), x(22), y(8), kInk);
  canvas.Line(x(22), y(8), x(22), y(30), kInk);
  canvas.Line(x(22), y(30), x(4), y(30), kInk);
  canvas.Line(x(4), y(30), x(4), y(2), kInk);
  canvas.Line(x(16), y(2), x(16), y(8), kInk);
  canvas.Line(x(16), y(8), x(22), y(8), kInk);
  // Rows of data.
  for (int32_t row = 12; row <= 26; row += 4) canvas.Line(x(7), y(row), x(19), y(row), kLines);
  // The arrow: out of the page to the right when reading, into it from the right when writing.
  const int32_t tip = reading ? 31 : 19, tail = reading ? 19 : 31, back = reading ? -1 : 1;
  canvas.Line(x(tail), y(18), x(tip), y(18), kArrow);
  canvas.Line(x(tail), y(19), x(tip), y(19), kArrow);
  canvas.Line(x(tip), y(18), x(tip + 4 * back), y(14), kArrow);
  canvas.Line(x(tip), y(19), x(tip + 4 * back), y(23), kArrow);
}

}  // namespace fileio
