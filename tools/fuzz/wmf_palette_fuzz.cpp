// Windows metafile bytes through the palette-gathering record walk.
#include <cstddef>
#include <cstdint>

#include "bitmaps/metafile.h"
#include "display/palettes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto pal = gather_wmf_palette(data, size);
  if (pal) (void)pal->count();
  return 0;
}
