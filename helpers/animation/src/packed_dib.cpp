#include "packed_dib.h"

#include <climits>

namespace animation {
namespace {

// Frames above this are refused: the file's 32-bit sizes must hold a few of them.
constexpr uint64_t kMaxFrameBytes = uint64_t{1} << 30;
constexpr int32_t kMaxSide = 1 << 20;

}  // namespace

uint32_t color_count(const BITMAPINFOHEADER& header) {
  auto by_bits = [](unsigned bits) -> uint32_t {
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
  };
  if (header.biSize == sizeof(BITMAPCOREHEADER)) {
    const auto& core = reinterpret_cast<const BITMAPCOREHEADER&>(header);
    return by_bits(core.bcBitCount);
  }
  return header.biClrUsed ? header.biClrUsed : by_bits(header.biBitCount);
}

bool read_packed_dib(const BITMAPINFOHEADER* header, PackedDib& out) {
  if (!header || header->biSize < sizeof(BITMAPINFOHEADER) || header->biSize > 4096) return false;
  const BITMAPINFOHEADER& h = *header;
  const unsigned bits = h.biBitCount;
  if (h.biPlanes != 1 || h.biCompression != BI_RGB) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (h.biWidth < 1 || h.biWidth > kMaxSide || h.biHeight == 0 || h.biHeight == INT_MIN ||
      h.biHeight > kMaxSide || h.biHeight < -kMaxSide)
    return false;
  const uint32_t colors = color_count(h);
  if (colors > 256 || (bits <= 8 && colors > (1u << bits))) return false;
  const int32_t rows = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  const uint64_t stride = (uint64_t{bits} * static_cast<uint32_t>(h.biWidth) + 31) / 32 * 4;
  const uint64_t frame = stride * static_cast<uint32_t>(rows);
  if (frame > kMaxFrameBytes) return false;
  // A stated image size smaller than the rows would have the rows read past the bitmap.
  if (h.biSizeImage != 0 && h.biSizeImage < frame) return false;

  out.header = h;
  out.header.biSize = sizeof(BITMAPINFOHEADER);
  out.header.biHeight = rows;
  out.header.biClrUsed = colors;
  out.header.biSizeImage = static_cast<uint32_t>(frame);
  out.top_down = h.biHeight < 0;
  out.colors = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const uint8_t*>(header) + h.biSize);
  out.color_entries = colors;
  out.bits = reinterpret_cast<const uint8_t*>(out.colors + colors);
  out.stride = static_cast<size_t>(stride);
  out.frame_bytes = static_cast<uint32_t>(frame);
  return true;
}

size_t packed_dib_bytes(const BITMAPINFOHEADER* header) {
  PackedDib dib;
  if (!read_packed_dib(header, dib)) return 0;
  return header->biSize + size_t{dib.color_entries} * sizeof(RGBQUAD) + dib.frame_bytes;
}

}  // namespace animation
