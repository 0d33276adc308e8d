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

int full_palette(int bits) { return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : bits == 24 ? 0 : -1; }

// Bytes of one uncompressed row, padded to a multiple of 4.
int64_t row_bytes(int bits, int64_t width) { return (bits * width + 31) / 32 * 4; }

}  // namespace

BmpDecoder::BmpDecoder(const std::string& path) {
  if (!read_whole_file(path, bytes_)) {
    error_ = IMG_STREAM;
    return;
  }
  parse();
}

BmpDecoder BmpDecoder::from_bytes(std::string bytes) {
  BmpDecoder d;
  d.bytes_ = std::move(bytes);
  d.parse();
  return d;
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
  const uint32_t header = le32(bytes_, 14);
  int64_t width = 0, height = 0;
  int64_t colours = 0;
  size_t entry = 4;
  if (header == 40) {
    if (size < 54) {
      error_ = IMG_CORRUPT;
      return;
    }
    width = static_cast<int32_t>(le32(bytes_, 18));
    height = static_cast<int32_t>(le32(bytes_, 22));
    bits_ = le16(bytes_, 28);
    compression_ = static_cast<int>(le32(bytes_, 30));
    colours = le32(bytes_, 46);
    at_ = 54;
  } else if (header == 12) {
    if (size < 26) {
      error_ = IMG_CORRUPT;
      return;
    }
    width = le16(bytes_, 18);
    height = le16(bytes_, 20);
    bits_ = le16(bytes_, 24);
    entry = 3;
    at_ = 26;
  } else {
    error_ = IMG_UNSUPPORTED;
    return;
  }
  // Only the bit counts that decode, pictures stored bottom-up, and a result that fits a
  // matrix value (three planes of doubles).
  if (full_palette(bits_) < 0 || width <= 0 || height <= 0 || width * height > INT32_MAX / 8 / 3) {
    error_ = IMG_UNSUPPORTED;
    return;
  }
  if (colours == 0) colours = full_palette(bits_);
  if (bits_ != 24 && (colours <= 0 || colours > 256)) {
    // A palette picture needs a table; more entries than its indices reach are not read.
    if (colours <= 0) {
      error_ = IMG_UNSUPPORTED;
      return;
    }
  }
  if (static_cast<uint64_t>(colours) * entry > size - at_) {
    error_ = IMG_CORRUPT;
    return;
  }
  const int64_t kept = std::min<int64_t>(colours, 256);
  palette_.resize(static_cast<size_t>(kept) * 3);
  for (int64_t i = 0; i < kept; ++i) {
    const size_t p = at_ + static_cast<size_t>(i) * entry;
    palette_[3 * i] = static_cast<uint8_t>(bytes_[p + 2]);
    palette_[3 * i + 1] = static_cast<uint8_t>(bytes_[p + 1]);
    palette_[3 * i + 2] = static_cast<uint8_t>(bytes_[p]);
  }
  at_ += static_cast<size_t>(colours) * entry;
  if (!(compression_ == 0 || (compression_ == 1 && bits_ == 8) || (compression_ == 2 && bits_ == 4))) {
    error_ = IMG_CORRUPT_DATA;
    return;
  }
  if (compression_ == 0 && row_bytes(bits_, width) * height > static_cast<int64_t>(size - at_)) {
    error_ = IMG_CORRUPT;
    return;
  }
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  indices_.assign(static_cast<size_t>(width_), 0);
  rgb_.assign(static_cast<size_t>(width_) * 3, 0);
}

int BmpDecoder::read_row() {
  if (compression_ != 0) return read_rle_row(compression_ == 2);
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
  for (int i = height_ - 1; i >= 0 && code == 0; --i) {
    if (user_interrupted(ctx)) {
      code = IMG_USER_INTERRUPT;
      break;
    }
    code = read_row();
    if (code) break;
    if (bits_ != 24) {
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
