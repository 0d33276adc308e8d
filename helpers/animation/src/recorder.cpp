// The recorder's exports over one process-wide AVI file.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "animation/animation.h"
#include "avi_writer.h"
#include "packed_dib.h"
#include "platform/windows_path.h"
#include "recorder_state.h"

namespace animation {

constexpr uint32_t AVIIF_KEYFRAME = 0x10;
constexpr uint32_t AVIIF_NO_TIME = 0x100;

RecorderState& recorder() {
  static RecorderState state;
  return state;
}

}  // namespace animation

using animation::recorder;

int IsVFWVersionOK() { return 1; }

int SetAVICompressionOptions(HWND) {
  recorder().compress = false;
  return 0;
}

int32_t InitAVIStream(const BITMAPINFOHEADER* header, const char* file, int rate) {
  animation::RecorderState& r = recorder();
  if (r.avi.is_open()) return AVIERR_ERROR;
  animation::PackedDib dib;
  if (!animation::read_packed_dib(header, dib)) return AVIERR_BADFORMAT;
  if (rate <= 0) return AVIERR_BADPARAM;
  try {
    if (!file) return AVIERR_BADPARAM;
    // Names come as the worksheet writes them (Windows paths).
    const std::string path = ts::windows_to_posix_path(file);
    const int32_t rc = r.avi.open(path.c_str(), dib.header, dib.colors, dib.color_entries,
                                  static_cast<uint32_t>(rate));
    if (rc == 0) r.format = dib.header;
    return rc;
  } catch (const std::bad_alloc&) {
    return AVIERR_MEMORY;
  }
}

int32_t WriteAVIStream(const BITMAPINFOHEADER* header) {
  animation::RecorderState& r = recorder();
  if (!r.avi.is_open()) return AVIERR_BADHANDLE;
  animation::PackedDib dib;
  if (!animation::read_packed_dib(header, dib)) return AVIERR_BADFORMAT;
  if (dib.header.biWidth != r.format.biWidth || dib.header.biHeight != r.format.biHeight ||
      dib.header.biBitCount != r.format.biBitCount)
    return AVIERR_BADFORMAT;
  try {
    // Frames are stored bottom first, as the stream's format says.
    return r.avi.chunk("00db", dib.frame_bytes, animation::AVIIF_KEYFRAME, true, [&dib](FILE* f) {
      const size_t rows = dib.header.biHeight;
      for (size_t i = 0; i < rows; ++i) {
        const size_t stored = dib.top_down ? rows - 1 - i : i;
        std::fwrite(dib.bits + stored * dib.stride, 1, dib.stride, f);
      }
    });
  } catch (const std::bad_alloc&) {
    return AVIERR_MEMORY;
  }
}

int32_t ChangePaletteAVIStream(const BITMAPINFOHEADER* header) {
  animation::RecorderState& r = recorder();
  if (!r.avi.is_open()) return AVIERR_BADHANDLE;
  if (!header || header->biSize < sizeof(BITMAPINFOHEADER)) return AVIERR_BADFORMAT;
  const uint32_t n = animation::color_count(*header);
  if (n > 256) return AVIERR_BADFORMAT;
  const auto* table =
      reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(header) + header->biSize);
  // AVIPALCHANGE: first entry, number of entries (0 for 256), flags, the entries.
  std::vector<uint8_t> change;
  try {
    change.assign(4 + 4 * size_t{n}, 0);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  change[1] = static_cast<uint8_t>(n >= 256 ? 0 : n);
  for (uint32_t i = 0; i < n; ++i) {
    uint8_t* e = change.data() + 4 + 4 * i;
    e[0] = table[i].rgbRed, e[1] = table[i].rgbGreen, e[2] = table[i].rgbBlue;
    e[3] = PC_NOCOLLAPSE;
  }
  return r.avi.chunk("00pc", static_cast<uint32_t>(change.size()), animation::AVIIF_NO_TIME, false,
                     [&change](FILE* f) { std::fwrite(change.data(), 1, change.size(), f); });
}

int32_t CloseAVIStream() {
  return recorder().avi.finish();
}

void animation_reset_for_tests() {
  recorder().avi.abandon();
  recorder().format = {};
  recorder().compress = true;
  animation::reset_playback();
}
