#include "clipboard/region_picture.h"

#include <cstring>
#include <memory>

#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"

namespace region_picture {

constexpr size_t kInfoHeaderSize = 40;

void put_le32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) out[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
}

}  // namespace region_picture

std::vector<uint8_t> document_area_dib(docDocument& doc, const shpRect& area) {
  using region_picture::kInfoHeaderSize;
  const int width = area.width(), height = area.height();
  if (width <= 0 || height <= 0 || width > kRegionPictureLargestSide || height > kRegionPictureLargestSide ||
      int64_t{width} * height > kRegionPictureLargestArea)
    return {};
  std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(width, height));
  if (gc == nullptr) return {};
  gc->dspSetWindowOrg(area.left(), area.top());
  doc.redraw(gc.get(), area, nullptr, false, false, nullptr, true);
  const winGraphicsContext::Pixels pixels = gc->image_pixels();
  if (pixels.bits == nullptr || pixels.width <= 0 || pixels.height <= 0) return {};
  const size_t row = static_cast<size_t>(pixels.width) * 4;
  std::vector<uint8_t> dib(kInfoHeaderSize + row * static_cast<size_t>(pixels.height), 0);
  region_picture::put_le32(dib, 0, kInfoHeaderSize);
  region_picture::put_le32(dib, 4, static_cast<uint32_t>(pixels.width));
  region_picture::put_le32(dib, 8, static_cast<uint32_t>(pixels.height));
  dib[12] = 1;
  dib[14] = 32;
  for (int y = 0; y < pixels.height; ++y)
    std::memcpy(dib.data() + kInfoHeaderSize + row * static_cast<size_t>(pixels.height - 1 - y),
                pixels.bits + static_cast<size_t>(y) * static_cast<size_t>(pixels.bytes_per_line), row);
  // The image's unused byte is read as alpha by those that take 32-bit pictures: opaque.
  for (size_t at = kInfoHeaderSize + 3; at < dib.size(); at += 4) dib[at] = 0xFF;
  return dib;
}

std::vector<uint8_t> marked_regions_dib(docDocument& doc) {
  shpRect around;
  if (doc.get_marked_regions_box(around) == 0) return {};
  return document_area_dib(doc, around);
}
