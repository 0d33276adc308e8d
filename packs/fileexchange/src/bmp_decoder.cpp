#include "bmp_decoder.h"

#include <climits>
#include <cstring>

#include "entry_args.h"
#include "image_errors.h"

namespace fileexchange {

namespace {

uint32_t le32(const std::string& b, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const std::string& b, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

int full_palette(int bits) {
  switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    case 16: case 24: case 32: return 0;
    default: return -1;
  }
}

// Bytes of one uncompressed row, padded to a multiple of 4.
int64_t row_bytes(int bits, int64_t width) { return (bits * width + 31) / 32 * 4; }

// The compression codes: none, run-length 8 and 4 bits, colour masks (with or without alpha).
constexpr int kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

}  // namespace

int BmpDecoder::Channel::of(uint32_t pixel) const {
  if (mask == 0) return 0;
  const uint32_t v = (pixel & mask) >> shift;
  return static_cast<int>((uint64_t{v} * 255 + top / 2) / top);
}

BmpDecoder::Channel BmpDecoder::Channel::from_mask(uint32_t mask) {
  Channel c;
  c.mask = mask;
  if (mask == 0) return c;
  while (((mask >> c.shift) & 1u) == 0) ++c.shift;
  c.top = mask >> c.shift;
  return c;
}

void BmpDecoder::parse() {
  const size_t size = bytes_.size();
  if (size < 2 || bytes_[0] != 'B' || bytes_[1] != 'M') {
    error_ = IMG_UNSUPPORTED;
    return;
  }
  if (size < 18) {
    error_ = IMG_CORRUPT;
    return;
  }
  const uint32_t pixel_offset = le32(bytes_, 10);
  const uint32_t header = le32(bytes_, 14);
  int64_t width = 0, height = 0;
  int64_t colours = 0;
  size_t entry = 4;
  uint32_t masks[3] = {0, 0, 0};
  if (header == 12) {
    if (size < 26) {
      error_ = IMG_CORRUPT;
      return;
    }
    width = le16(bytes_, 18);
    height = le16(bytes_, 20);
    bits_ = le16(bytes_, 24);
    entry = 3;
    at_ = 26;
  } else if (header >= 40 && header <= 124) {
    // The information header and its later versions (52, 56, 108 and 124 bytes: masks, colour
    // space, profile), whose first 40 bytes are the same.
    if (size < 14 + static_cast<size_t>(header)) {
      error_ = IMG_CORRUPT;
      return;
    }
    width = static_cast<int32_t>(le32(bytes_, 18));
    height = static_cast<int32_t>(le32(bytes_, 22));
    bits_ = le16(bytes_, 28);
    compression_ = static_cast<int>(le32(bytes_, 30));
    colours = le32(bytes_, 46);
    at_ = 14 + header;
    if (compression_ == kBitFields || compression_ == kAlphaBitFields) {
      // The masks follow a 40-byte header; later headers hold them.
      if (header == 40) {
        const size_t held = compression_ == kAlphaBitFields ? 16 : 12;
        if (size - at_ < held) {
          error_ = IMG_CORRUPT;
          return;
        }
        for (int k = 0; k < 3; ++k) masks[k] = le32(bytes_, 54 + 4 * static_cast<size_t>(k));
        at_ += held;
      } else {
        for (int k = 0; k < 3; ++k) masks[k] = le32(bytes_, 54 + 4 * static_cast<size_t>(k));
      }
    }
  } else {
    error_ = IMG_UNSUPPORTED;
    return;
  }
  // A negative height stores the rows top-down (uncompressed only).
  top_down_ = height < 0 && (compression_ == kRgb || compression_ == kBitFields || compression_ == kAlphaBitFields);
  if (top_down_) height = -height;
  // Only the bit counts that decode, and a result that fits a matrix value (three planes of doubles).
  if (full_palette(bits_) < 0 || width <= 0 || height <= 0 || width * height > INT32_MAX / 8 / 3) {
    error_ = IMG_UNSUPPORTED;
    return;
  }
  const bool palette_picture = bits_ <= 8;
  if (colours == 0 && palette_picture) colours = full_palette(bits_);
  if (palette_picture && colours <= 0) {
    // A palette picture needs a table; more entries than its indices reach are not read.
    error_ = IMG_UNSUPPORTED;
    return;
  }
  if (colours < 0 || static_cast<uint64_t>(colours) * entry > size - at_) {
    error_ = IMG_CORRUPT;
    return;
  }
  if (palette_picture) {
    const int64_t kept = std::min<int64_t>(colours, 256);
    palette_.resize(static_cast<size_t>(kept) * 3);
    for (int64_t i = 0; i < kept; ++i) {
      const size_t p = at_ + static_cast<size_t>(i) * entry;
      palette_[3 * i] = static_cast<uint8_t>(bytes_[p + 2]);
      palette_[3 * i + 1] = static_cast<uint8_t>(bytes_[p + 1]);
      palette_[3 * i + 2] = static_cast<uint8_t>(bytes_[p]);
    }
  }
  // Wider pictures may carry a table for palette displays: passed over.
  at_ += static_cast<size_t>(colours) * entry;
  const bool masked = compression_ == kBitFields || compression_ == kAlphaBitFields;
  if (!(compression_ == kRgb || (compression_ == kRle8 && bits_ == 8) || (compression_ == kRle4 && bits_ == 4) ||
        (masked && (bits_ == 16 || bits_ == 32)))) {
    error_ = IMG_CORRUPT_DATA;
    return;
  }
  if (bits_ == 16 || bits_ == 32) {
    if (!masked) {
      // Without masks: 5 bits a colour in 16 bits, 8 in 32.
      masks[0] = bits_ == 16 ? 0x7C00u : 0xFF0000u;
      masks[1] = bits_ == 16 ? 0x03E0u : 0x00FF00u;
      masks[2] = bits_ == 16 ? 0x001Fu : 0x0000FFu;
    }
    for (int k = 0; k < 3; ++k) channels_[k] = Channel::from_mask(bits_ == 16 ? masks[k] & 0xFFFFu : masks[k]);
  }
  // The pixels start where the file header says when that lies after the tables (headers may
  // leave a gap, as a colour profile does).
  if (pixel_offset >= at_ && pixel_offset < size) at_ = pixel_offset;
  if (compression_ != kRle8 && compression_ != kRle4 && row_bytes(bits_, width) * height > static_cast<int64_t>(size - at_)) {
    error_ = IMG_CORRUPT;
    return;
  }
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  indices_.assign(static_cast<size_t>(width_), 0);
  rgb_.assign(static_cast<size_t>(width_) * 3, 0);
}

int BmpDecoder::read_row() {
  if (compression_ == kRle8 || compression_ == kRle4) return read_rle_row(compression_ == kRle4);
  const auto* row = reinterpret_cast<const uint8_t*>(bytes_.data() + at_);
  at_ += static_cast<size_t>(row_bytes(bits_, width_));
  if (bits_ == 24) {
    for (int j = 0; j < width_; ++j) {
      rgb_[3 * j] = row[3 * j + 2];
      rgb_[3 * j + 1] = row[3 * j + 1];
      rgb_[3 * j + 2] = row[3 * j];
    }
    return 0;
  }
  if (bits_ == 16 || bits_ == 32) {
    const int step = bits_ / 8;
    for (int j = 0; j < width_; ++j) {
      const uint8_t* p = row + static_cast<size_t>(step) * j;
      const uint32_t pixel = step == 2 ? uint32_t{p[0]} | uint32_t{p[1]} << 8
                                       : p[0] | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
      for (int k = 0; k < 3; ++k) rgb_[3 * j + k] = static_cast<uint8_t>(channels_[k].of(pixel));
    }
    return 0;
  }
  for (int j = 0; j < width_; ++j) {
    if (bits_ == 8) indices_[j] = row[j];
    else if (bits_ == 4) indices_[j] = (row[j / 2] >> (j % 2 ? 0 : 4)) & 0x0F;
    else indices_[j] = (row[j / 8] >> (7 - j % 8)) & 1;
  }
  return 0;
}

int BmpDecoder::read_rle_row(bool four_bit) {
  // Pixels the codes leave unset are 0, never the previous row's.
  std::fill(indices_.begin(), indices_.end(), 0);
  int x = 0;
  auto put = [&](int v) {
    if (x < width_) indices_[x] = static_cast<uint8_t>(v);
    ++x;
  };
  for (;;) {
    if (bytes_.size() - at_ < 2) return IMG_CORRUPT;
    const int count = static_cast<uint8_t>(bytes_[at_]), value = static_cast<uint8_t>(bytes_[at_ + 1]);
    at_ += 2;
    if (count > 0) {
      for (int k = 0; k < count; ++k) put(four_bit ? (k % 2 ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) return 0;
    if (value == 1) return IMG_TRUNCATED_IMAGE;
    if (value == 2) return IMG_UNRECOGNIZED;
    const size_t n = four_bit ? (value + 1) / 2 : value;
    if (bytes_.size() - at_ < n + (n & 1)) return IMG_CORRUPT;
    for (int k = 0; k < value; ++k) {
      const uint8_t b = static_cast<uint8_t>(bytes_[at_ + (four_bit ? k / 2 : k)]);
      put(four_bit ? (k % 2 ? b & 0x0F : b >> 4) : b);
    }
    at_ += n + (n & 1);
  }
}

int BmpDecoder::read_rows(XfnCallContext* ctx, RowSink& sink, bool) {
  if (error_) return error_;
  const size_t start = at_;
  const size_t colours = palette_.size() / 3;
  int code = 0;
  for (int n = 0; n < height_ && code == 0; ++n) {
    const int i = top_down_ ? n : height_ - 1 - n;
    if (user_interrupted(ctx)) {
      code = IMG_USER_INTERRUPT;
      break;
    }
    code = read_row();
    if (code) break;
    if (bits_ <= 8) {
      for (int j = 0; j < width_; ++j) {
        if (indices_[j] >= colours) {
          code = IMG_UNSUPPORTED;  // an index beyond the palette
          break;
        }
        std::memcpy(&rgb_[3 * j], &palette_[3 * indices_[j]], 3);
      }
      if (code) break;
    }
    sink.row(i, rgb_.data());
  }
  at_ = start;
  return code;
}

}  // namespace fileexchange
