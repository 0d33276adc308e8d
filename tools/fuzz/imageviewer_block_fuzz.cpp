// The image viewer's stored pictures and properties: bitmap blocks (with and without a length
// prefix) never read past their bytes, a picture read writes back to the same colours, and the
// stored properties load into sound settings.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "compbase/prop_exchange.h"
#include "imageviewer/bitmap_block.h"
#include "imageviewer/image_view.h"
#include "imageviewer/view_properties.h"

namespace {

[[noreturn]] void imageviewer_fuzz_fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

void check_block(std::span<const uint8_t> bytes, bool prefix) {
  const auto picture = imageviewer::read_bitmap_block(bytes, prefix);
  if (!picture) return;
  const std::vector<uint8_t> again = imageviewer::write_bitmap_block(*picture, true);
  const auto back = imageviewer::read_bitmap_block(again, true);
  if (!back || back->width() != picture->width() || back->height() != picture->height())
    imageviewer_fuzz_fail("a block read does not read back");
  for (int y = 0; y < picture->height(); ++y)
    for (int x = 0; x < picture->width(); ++x)
      if (back->colour(x, y) != picture->colour(x, y)) imageviewer_fuzz_fail("colours change on a round trip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::span<const uint8_t> rest(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      check_block(rest, true);
      break;
    case 1:
      check_block(rest, false);
      break;
    default: {
      CPropExchange load(true);
      if (!CPropExchange::Load(rest, load)) return 0;
      imageviewer::ImageView view;
      imageviewer::exchange_view_properties(load, view, false);
      const imageviewer::ViewState& st = view.state();
      if (st.color_data_type < 1 || st.color_data_type > 4 || st.mouse_action < 1 || st.mouse_action > 6 ||
          st.greyscale_num_colors < 2 || st.greyscale_num_colors > 256)
        imageviewer_fuzz_fail("stored properties load out of range");
      (void)view.greyscale_palette();
      (void)view.client_to_image({5, 5}, 100, 100);
      (void)view.image_to_client({5, 5}, 100, 100);
    }
  }
  return 0;
}
