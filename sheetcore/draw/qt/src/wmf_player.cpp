#include "wmf_player.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// libwmf allocates the header's largest record (in 16-bit words) before it reads any record;
// no record is longer than the bytes after the header, so a larger claim is cut to them.
void bound_largest_record(std::vector<uint8_t>& bits) {
  const bool placeable = bits.size() >= 4 && bits[0] == 0xD7 && bits[1] == 0xCD && bits[2] == 0xC6 && bits[3] == 0x9A;
  const size_t header = placeable ? 22 : 0;
  if (bits.size() < header + 18) return;
  uint8_t* field = bits.data() + header + 12;
  const uint64_t claimed = uint64_t{field[0]} | uint64_t{field[1]} << 8 | uint64_t{field[2]} << 16 | uint64_t{field[3]} << 24;
  const uint64_t words = std::min<uint64_t>((bits.size() - header) / 2, UINT32_MAX);
  if (claimed <= words) return;
  for (int i = 0; i < 4; ++i) field[i] = static_cast<uint8_t>(words >> (8 * i));
}

}  // namespace

QImage play_wmf_bits(const std::vector<uint8_t>& bits, int width, int height) {
  if (bits.empty() || width <= 0 || height <= 0 || width > 16384 || height > 16384) return {};
  wmfAPI_Options options{};
  options.function = wmf_gd_function;
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  wmfAPI* api = nullptr;
  if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
    if (api) wmf_api_destroy(api);
    return {};
  }
  // libwmf reads the bytes in place and does not change them.
  std::vector<uint8_t> copy = bits;
  bound_largest_record(copy);
  QImage image;
  wmfD_Rect bbox;
  if (wmf_mem_open(api, copy.data(), static_cast<long>(copy.size())) == wmf_E_None &&
      wmf_scan(api, 0, &bbox) == wmf_E_None) {
    wmf_gd_t* dd = WMF_GD_GetData(api);
    dd->type = wmf_gd_png;
    dd->width = static_cast<unsigned>(width);
    dd->height = static_cast<unsigned>(height);
    dd->bbox = bbox;
    // The PNG goes to a memory stream.
    char* buffer = nullptr;
    size_t length = 0;
    FILE* out = open_memstream(&buffer, &length);
    if (out) {
      dd->file = out;
      dd->flags |= WMF_GD_OUTPUT_FILE;
      const bool played = wmf_play(api, 0, &bbox) == wmf_E_None;
      std::fclose(out);
      if (played) image.loadFromData(reinterpret_cast<const uchar*>(buffer), static_cast<int>(length), "PNG");
      std::free(buffer);
    }
  }
  wmf_api_destroy(api);
  return image;
}
