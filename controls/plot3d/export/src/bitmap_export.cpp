#include "plot3d/bitmap_export.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "plot3d/offscreen_context.h"

namespace plot3d {

namespace bitmap_export_detail {

void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
}
uint32_t row_bytes(int width, int bits) {
  return static_cast<uint32_t>((static_cast<uint64_t>(bits) * static_cast<uint64_t>(width) + 31) / 32 * 4);
}
// The largest picture edge drawn: a Mesa buffer of this square still fits in memory.
constexpr int kMaxBitmapEdge = 16384;

}  // namespace bitmap_export_detail

BitmapLayout bitmap_layout(int width, int height, int bits) {
  using namespace bitmap_export_detail;
  const bool indexed = bits == 8;
  BitmapLayout l;
  const uint64_t rows24 = (24ull * static_cast<uint64_t>(width) + 31) / 32;
  l.fileSize = static_cast<uint32_t>(4 * ((indexed ? 256u : 0u) + rows24 * static_cast<uint64_t>(height) + 14));
  l.pixelOffset = indexed ? 1080 : 56;
  l.rowBytes = row_bytes(width, bits == 8 || bits == 16 ? bits : 24);
  l.imageSize = l.rowBytes * static_cast<uint32_t>(height);
  return l;
}

std::array<PaletteEntry, 256> palette_332() {
  std::array<PaletteEntry, 256> p{};
  for (int i = 0; i < 256; ++i) {
    auto& e = p[static_cast<size_t>(i)];
    e.red = static_cast<uint8_t>((i & 7) * 36.42857142857142);
    e.green = static_cast<uint8_t>(((i >> 3) & 7) * 36.42857142857142);
    e.blue = static_cast<uint8_t>(((i >> 6) & 3) * 85);
  }
  return p;
}

uint8_t palette_332_index(uint8_t red, uint8_t green, uint8_t blue) {
  const int r = (red * 7 + 127) / 255, g = (green * 7 + 127) / 255, b = (blue * 3 + 127) / 255;
  return static_cast<uint8_t>(r | (g << 3) | (b << 6));
}

std::vector<uint8_t> bitmap_file_bytes(const std::vector<uint8_t>& rgba, int width, int height, int bits) {
  using namespace bitmap_export_detail;
  if (bits != 8 && bits != 16) bits = 24;
  const BitmapLayout l = bitmap_layout(width, height, bits);
  std::vector<uint8_t> b(std::max<size_t>(l.fileSize, size_t{l.pixelOffset} + l.imageSize), 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, l.fileSize);
  put32(b, 10, l.pixelOffset);
  put32(b, 14, 40);
  put32(b, 18, static_cast<uint32_t>(width));
  put32(b, 22, static_cast<uint32_t>(height));
  put16(b, 26, 1);
  put16(b, 28, static_cast<uint32_t>(bits));
  put32(b, 30, 0);
  put32(b, 34, l.imageSize);
  put32(b, 46, bits == 8 ? 256 : 0);
  if (bits == 8) {
    const auto pal = palette_332();
    for (size_t i = 0; i < 256; ++i) {
      b[54 + 4 * i] = pal[i].blue;
      b[55 + 4 * i] = pal[i].green;
      b[56 + 4 * i] = pal[i].red;
    }
  }
  const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (rgba.size() < needed) return b;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = b.data() + l.pixelOffset + static_cast<size_t>(y) * l.rowBytes;
    const uint8_t* src = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    for (int x = 0; x < width; ++x) {
      const uint8_t r = src[4 * x], g = src[4 * x + 1], bl = src[4 * x + 2];
      if (bits == 8) {
        row[x] = palette_332_index(r, g, bl);
      } else if (bits == 16) {
        const uint32_t v = static_cast<uint32_t>((r >> 3) << 10 | (g >> 3) << 5 | (bl >> 3));
        row[2 * x] = static_cast<uint8_t>(v);
        row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
      } else {
        row[3 * x] = bl;
        row[3 * x + 1] = g;
        row[3 * x + 2] = r;
      }
    }
  }
  return b;
}

bool export_bitmap(const std::filesystem::path& path, int control_width, int control_height,
                   const std::function<std::optional<BitmapChoice>()>& ask,
                   const std::function<void(int width, int height)>& render) {
  using namespace bitmap_export_detail;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  if (control_width <= 0 || control_height <= 0) return false;
  const std::optional<BitmapChoice> choice = ask ? ask() : std::optional<BitmapChoice>{BitmapChoice{}};
  if (!choice || choice->dotsPerInch <= 0) return false;
  const double scale = choice->dotsPerInch / 96.0;
  const double w = std::round(control_width * scale), h = std::round(control_height * scale);
  if (w < 1 || h < 1 || w > kMaxBitmapEdge || h > kMaxBitmapEdge) return false;
  const int width = static_cast<int>(w), height = static_cast<int>(h);
  OffscreenContext ctx;
  if (!ctx.create(width, height) || !ctx.make_current()) return false;
  if (render) render(width, height);
  const std::vector<uint8_t> bytes = bitmap_file_bytes(ctx.pixels(), width, height, choice->bitsPerPixel);
  ctx.make_not_current();
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return !file.fail();
}

}  // namespace plot3d
