#include "named_picture.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <system_error>

#include "bitmaps/dibitmap.h"
#include "bitmaps/picture_loaders.h"
#include "draw/graphics_context.h"

namespace {

// A copy of a 24-bit bitmap at another size, each pixel the darkest of the pixels it covers (thin
// lines of a drawing stay visible when it shrinks); null for other depths.
std::unique_ptr<ts_dibitmap> scaled_copy(ts_dibitmap& source, uint32_t width, uint32_t height) {
  const uint32_t from_width = source.Width(), from_height = source.Height();
  if (source.header().biBitCount != 24 || from_width == 0 || from_height == 0) return nullptr;
  auto scaled = std::make_unique<ts_dibitmap>();
  if (!scaled->create24(width, height) || source.LockBitmap() == nullptr) return nullptr;
  scaled->LockBitmap();
  const auto span = [](uint32_t k, uint32_t to, uint32_t from) {
    const auto first = static_cast<uint32_t>(uint64_t{k} * from / to);
    const auto last = static_cast<uint32_t>(uint64_t{k + 1} * from / to);
    return std::pair<uint32_t, uint32_t>{first, std::max(last, first + 1)};
  };
  for (uint32_t y = 0; y < height; ++y) {
    const auto [top, bottom] = span(y, height, from_height);
    for (uint32_t x = 0; x < width; ++x) {
      const auto [left, right] = span(x, width, from_width);
      uint32_t darkest = source.GetPixelRGBQ(left, top);
      uint32_t least = 3 * 255 + 1;
      for (uint32_t sy = top; sy < bottom && sy < from_height; ++sy)
        for (uint32_t sx = left; sx < right && sx < from_width; ++sx) {
          const uint32_t c = source.GetPixelRGBQ(sx, sy);
          const uint32_t sum = (c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF);
          if (sum < least) {
            least = sum;
            darkest = c;
          }
        }
      scaled->SetPixel(x, y, darkest);
    }
  }
  scaled->UnlockBitmap();
  source.UnlockBitmap();
  return scaled;
}

}  // namespace

NamedPicture::NamedPicture() = default;
NamedPicture::~NamedPicture() = default;

bool NamedPicture::draw(dspGraphicsContext& gc, const shpRect& r, const std::string& file) {
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(file, ec);
  if (ec) return false;
  if (bitmap_ == nullptr || file != file_ || written != written_) {
    bitmap_ = load_png_picture(file);
    scaled_.reset();
    file_ = file;
    written_ = written;
  }
  if (bitmap_ == nullptr) return false;
  const int32_t width = r.right() - r.left(), height = r.bottom() - r.top();
  if (width <= 0 || height <= 0) return true;
  if (scaled_ == nullptr || scaled_->Width() != static_cast<uint32_t>(width) ||
      scaled_->Height() != static_cast<uint32_t>(height))
    scaled_ = scaled_copy(*bitmap_, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
  gc.dClipRegion(r.top(), r.left(), r.bottom(), r.right(), 0);
  gc.draw_dibitmap(r.left(), r.top(), scaled_ != nullptr ? scaled_.get() : bitmap_.get());
  gc.dUnclipRegion(0);
  return true;
}
