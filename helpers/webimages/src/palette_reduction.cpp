#include "palette_reduction.h"

#include <libimagequant.h>

#include <memory>

namespace webimages {
namespace {

struct Free {
  void operator()(liq_attr* p) const { liq_attr_destroy(p); }
  void operator()(liq_image* p) const { liq_image_destroy(p); }
  void operator()(liq_result* p) const { liq_result_destroy(p); }
};

}  // namespace

bool reduce_colors(const std::vector<uint8_t*>& rows, uint32_t width, ReducedImage& out) {
  const size_t height = rows.size();
  std::vector<uint8_t> rgba(size_t{width} * height * 4);
  for (size_t y = 0; y < height; ++y) {
    const uint8_t* in = rows[y];
    uint8_t* px = rgba.data() + y * width * 4;
    for (uint32_t x = 0; x < width; ++x, in += 3, px += 4) {
      px[0] = in[2];
      px[1] = in[1];
      px[2] = in[0];
      px[3] = 255;
    }
  }
  std::unique_ptr<liq_attr, Free> attr(liq_attr_create());
  if (!attr) return false;
  std::unique_ptr<liq_image, Free> image(liq_image_create_rgba(
      attr.get(), rgba.data(), static_cast<int>(width), static_cast<int>(height), 0));
  if (!image) return false;
  liq_result* raw = nullptr;
  if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) return false;
  std::unique_ptr<liq_result, Free> result(raw);
  liq_set_dithering_level(result.get(), 1.0f);
  out.indices.resize(size_t{width} * height);
  if (liq_write_remapped_image(result.get(), image.get(), out.indices.data(), out.indices.size()) !=
      LIQ_OK)
    return false;
  const liq_palette* palette = liq_get_palette(result.get());
  out.palette.clear();
  for (unsigned i = 0; i < palette->count; ++i) {
    out.palette.push_back(palette->entries[i].r);
    out.palette.push_back(palette->entries[i].g);
    out.palette.push_back(palette->entries[i].b);
  }
  return true;
}

}  // namespace webimages
