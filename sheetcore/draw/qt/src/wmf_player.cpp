#include "wmf_player.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <cstdio>
#include <cstdlib>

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
