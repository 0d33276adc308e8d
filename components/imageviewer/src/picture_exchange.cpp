#include "imageviewer/picture_exchange.h"

#include <algorithm>
#include <cmath>

#include "imageviewer/bitmap_block.h"

namespace imageviewer {

namespace {

uint8_t element_byte(double v) {
  if (!std::isfinite(v) || std::fabs(v) > 9e18) return 0;
  return static_cast<uint8_t>(static_cast<int64_t>(std::trunc(v)) & 0xFF);
}

// Entry i: the low byte of round(i * 255 / 236), white past 236.
Palette automation_grey_palette() {
  Palette p{};
  for (int i = 0; i < 256; ++i) {
    const int v = i <= 236 ? static_cast<int>(std::floor(i * 255.0 / 236 + 0.5)) & 0xFF : 255;
    p[static_cast<size_t>(i)] = rgb(v, v, v);
  }
  return p;
}

}  // namespace

Picture copy_area(const ImageView& view) {
  const Picture& pic = view.displayed();
  const ViewState& st = view.state();
  const Selection& s = st.selection;
  int left = 0, top = 0, width = 0, height = 0;
  switch (st.mouse_action) {
    case kToolPoint:
      left = s.left, top = s.top, width = height = 1;
      break;
    case kToolRectangle:
      left = std::min(s.left, s.right), top = std::min(s.top, s.bottom);
      width = std::abs(s.right - s.left), height = std::abs(s.bottom - s.top);
      break;
    case kToolRow:
      top = s.top, width = pic.width(), height = 1;
      break;
    case kToolColumn:
      left = s.left, width = 1, height = pic.height();
      break;
    default:
      break;
  }
  Picture out;
  if (pic.empty() || width < 1 || height < 1 || left < 0 || top < 0 || left + width > pic.width() ||
      top + height > pic.height())
    return out;
  if (!out.create(width, height, pic.depth())) return out;
  if (pic.palette()) out.set_palette(*pic.palette());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int dx = st.flip_horiz ? width - 1 - x : x, dy = st.flip_vert ? height - 1 - y : y;
      if (pic.depth() == 8) out.set_index(dx, dy, pic.index(left + x, top + y));
      else out.set_colour(dx, dy, pic.colour(left + x, top + y));
    }
  return out;
}

bool paste_block(ImageView& view, std::span<const uint8_t> block) {
  auto picture = read_bitmap_block(block, false);
  if (!picture) return false;
  view.load_picture(std::move(*picture), true);
  return true;
}

void greyscale_bitmap(ImageView& view, int rows, int cols, const std::vector<double>& v) {
  Picture pic;
  if (rows < 1 || cols < 1 || v.size() < static_cast<size_t>(rows) * static_cast<size_t>(cols) || !pic.create(cols, rows, 8))
    return;
  pic.set_palette(automation_grey_palette());
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) pic.set_index(j, i, element_byte(v[static_cast<size_t>(i) * static_cast<size_t>(cols) + static_cast<size_t>(j)]));
  view.release_display_copy();
  view.main() = std::move(pic);
  view.fit_size();
}

void rgb_bitmap(ImageView& view, int rows, int cols, const std::vector<double>& v) {
  const int w = cols / 3;
  Picture pic;
  if (rows < 1 || w < 1 || v.size() < static_cast<size_t>(rows) * static_cast<size_t>(cols) || !pic.create(w, rows, 24))
    return;
  pic.fill(0xFFFFFF);
  if (cols % 3 == 0) {
    auto at = [&](int i, int j) { return element_byte(v[static_cast<size_t>(i) * static_cast<size_t>(cols) + static_cast<size_t>(j)]); };
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < w; ++j) pic.set_colour(j, i, rgb(at(i, j), at(i, j + w), at(i, j + 2 * w)));
  }
  view.release_display_copy();
  view.main() = std::move(pic);
  view.fit_size();
}

}  // namespace imageviewer
