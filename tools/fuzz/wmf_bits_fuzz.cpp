// Windows metafile bytes through the palette-gathering record walk and the player into an image.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "bitmaps/metafile.h"
#include "display/palettes.h"
#include "qtdraw/qt_context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto pal = gather_wmf_palette(data, size);
  if (pal) (void)pal->count();
  static std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(64, 64));
  auto picture = ts_metafile::from_wmf_bits(std::vector<uint8_t>(data, data + size), 8);
  gc->play_metafile(picture.get(), 0, 0, 64, 64);
  return 0;
}
