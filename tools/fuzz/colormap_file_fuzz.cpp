// Colormap files (.cmp) as the 3-D plot's folder may hold them: the reader never reads past
// the bytes, reserves nothing its count cannot back, and a file it accepts encodes back to
// the same colours.
#include <cstddef>
#include <cstdint>

#include "fuzz_collector.h"
#include "graphics/colormap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ColormapContents c = parse_colormap(data, size);
  if (c.status != ColormapStatus::ok) return 0;
  if (22 + 4 * c.colors.size() > size) fuzz::fail("more colours than bytes");
  std::vector<uint32_t> masked;
  for (uint32_t v : c.colors) masked.push_back(v & 0x00FFFFFFu);
  const std::vector<uint8_t> again = encode_colormap(c.colors);
  const ColormapContents back = parse_colormap(again.data(), again.size());
  if (back.status != ColormapStatus::ok || back.colors != masked) fuzz::fail("colours do not survive a round trip");
  return 0;
}
