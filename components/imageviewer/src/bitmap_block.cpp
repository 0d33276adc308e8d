#include "imageviewer/bitmap_block.h"

#include <bit>
#include <cstring>

#include "lwfc/little_endian.h"
namespace imageviewer {

namespace {

// Compression codes of the information header.
constexpr uint32_t kBlockRGB = 0;
constexpr uint32_t kBlockBitFields = 3;


// One channel of a masked pixel scaled to a byte.
uint8_t masked_channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const uint32_t m = mask >> shift;
  const uint32_t v = (pixel >> shift) & m;
  return static_cast<uint8_t>(static_cast<uint64_t>(v) * 255 / m);
}

}  // namespace

std::vector<uint8_t> write_bitmap_block(const Picture& picture, bool length_prefix) {
  std::vector<uint8_t> out;
  if (picture.empty()) return out;
  const uint32_t table = picture.depth() == 8 ? 1024 : 0;
  const uint32_t image = static_cast<uint32_t>(picture.bits().size());
  const uint32_t size = 40 + table + image;
  out.reserve(size + 4);
  if (length_prefix) lwfc::put_le(out, size, 4);
  lwfc::put_le(out, 40, 4);
  lwfc::put_le(out, static_cast<uint32_t>(picture.width()), 4);
  lwfc::put_le(out, static_cast<uint32_t>(picture.height()), 4);
  lwfc::put_le(out, 1, 2);
  lwfc::put_le(out, static_cast<uint16_t>(picture.depth()), 2);
  lwfc::put_le(out, kBlockRGB, 4);
  lwfc::put_le(out, image, 4);
  for (int i = 0; i < 4; ++i) lwfc::put_le(out, 0, 4);
  if (table) {
    for (int i = 0; i < 256; ++i) {
      const Colour c = picture.palette() ? (*picture.palette())[static_cast<size_t>(i)] : rgb(i, i, i);
      out.push_back(static_cast<uint8_t>(blue_of(c)));
      out.push_back(static_cast<uint8_t>(green_of(c)));
      out.push_back(static_cast<uint8_t>(red_of(c)));
      out.push_back(0);
    }
  }
  out.insert(out.end(), picture.bits().begin(), picture.bits().end());
  return out;
}

std::optional<Picture> read_bitmap_block(std::span<const uint8_t> block, bool length_prefix) {
  if (length_prefix) {
    if (block.size() < 4) return std::nullopt;
    const uint32_t size = lwfc::load_le<uint32_t>(block.data());
    if (size > block.size() - 4) return std::nullopt;
    block = block.subspan(4, size);
  }
  if (block.size() < 12) return std::nullopt;
  const uint8_t* p = block.data();
  const uint32_t header = lwfc::load_le<uint32_t>(p);
  int64_t width = 0, height = 0;
  int bits = 0;
  uint32_t compression = kBlockRGB, colours_used = 0;
  size_t entry = 4;
  if (header == 12) {
    width = lwfc::load_le<uint16_t>(p + 4);
    height = lwfc::load_le<uint16_t>(p + 6);
    bits = lwfc::load_le<uint16_t>(p + 10);
    entry = 3;
  } else if (header >= 40 && header <= block.size()) {
    width = static_cast<int32_t>(lwfc::load_le<uint32_t>(p + 4));
    height = static_cast<int32_t>(lwfc::load_le<uint32_t>(p + 8));
    bits = lwfc::load_le<uint16_t>(p + 14);
    compression = lwfc::load_le<uint32_t>(p + 16);
    colours_used = lwfc::load_le<uint32_t>(p + 32);
  } else {
    return std::nullopt;
  }
  const bool top_down = height < 0;
  if (top_down) height = -height;
  if (width < 1 || height < 1 || width > 65535 || height > 65535) return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;
  if (compression != kBlockRGB && !(compression == kBlockBitFields && (bits == 16 || bits == 32))) return std::nullopt;
  size_t colours = 0;
  if (bits <= 8) colours = (header == 12 || colours_used == 0) ? (size_t{1} << bits) : colours_used;
  if (colours > 256) return std::nullopt;
  size_t pos = header;
  uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  if (compression == kBlockBitFields) {
    // The masks follow a 40-byte header; larger headers hold them inside.
    const size_t at = header == 40 ? pos : 40;
    if (at + 12 > block.size()) return std::nullopt;
    for (int i = 0; i < 3; ++i) masks[i] = lwfc::load_le<uint32_t>(p + at + 4 * static_cast<size_t>(i));
    if (header == 40) pos += 12;
  }
  if (pos + colours * entry > block.size()) return std::nullopt;
  Palette table{};
  for (size_t i = 0; i < colours; ++i) {
    const uint8_t* e = p + pos + i * entry;
    table[i] = rgb(e[2], e[1], e[0]);
  }
  pos += colours * entry;
  const size_t stride = Picture::stride_of(static_cast<int>(width), bits);
  if (stride * static_cast<size_t>(height) > block.size() - pos) return std::nullopt;
  Picture out;
  if (!out.create(static_cast<int>(width), static_cast<int>(height), 24)) return std::nullopt;
  for (int y = 0; y < height; ++y) {
    const int stored = top_down ? y : static_cast<int>(height) - 1 - y;
    const uint8_t* row = p + pos + static_cast<size_t>(stored) * stride;
    for (int x = 0; x < width; ++x) {
      Colour c = 0;
      switch (bits) {
        case 1:
        case 4:
        case 8: {
          const int per_byte = 8 / bits;
          const uint8_t byte = row[x / per_byte];
          const int shift = 8 - bits * (x % per_byte + 1);
          const size_t index = (byte >> shift) & ((1u << bits) - 1);
          c = index < colours ? table[index] : 0;
          break;
        }
        case 16: {
          const uint32_t v = lwfc::load_le<uint16_t>(row + 2 * x);
          c = rgb(masked_channel(v, masks[0]), masked_channel(v, masks[1]), masked_channel(v, masks[2]));
          break;
        }
        case 24:
          c = rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
          break;
        default: {
          const uint32_t v = lwfc::load_le<uint32_t>(row + 4 * x);
          c = rgb(masked_channel(v, masks[0]), masked_channel(v, masks[1]), masked_channel(v, masks[2]));
        }
      }
      out.set_colour(x, y, c);
    }
  }
  return out;
}

}  // namespace imageviewer
