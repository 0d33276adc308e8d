#include "tga_decoder.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "entry_args.h"
#include "image_errors.h"

namespace fileexchange {

namespace {

constexpr size_t HEADER = 18;

uint32_t little(const uint8_t* p, int n) {
  uint32_t v = 0;
  for (int k = n - 1; k >= 0; --k) v = v << 8 | p[k];
  return v;
}

// Red, green and blue of a stored colour of `n` bytes (a one-byte colour is grey).
void unpack(const uint8_t* p, int n, uint8_t* rgb) {
  if (n == 1) {
    rgb[0] = rgb[1] = rgb[2] = p[0];
    return;
  }
  const uint32_t v = little(p, n);
  const int k = n == 2 ? 5 : 8;
  const uint32_t mask = (1u << k) - 1;
  const int shift = n == 2 ? 3 : 0;
  rgb[2] = static_cast<uint8_t>((v & mask) << shift);
  rgb[1] = static_cast<uint8_t>(((v >> k) & mask) << shift);
  rgb[0] = static_cast<uint8_t>(((v >> 2 * k) & mask) << shift);
}

bool accepted_header(const uint8_t* h) {
  const int type = h[2], map_type = h[1], depth = h[16];
  const bool type_ok = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
  const bool depth_ok = depth == 1 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
  return type_ok && (map_type == 0 || map_type == 1) && depth_ok;
}

}  // namespace

int probe_tga_file(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return IMG_STREAM;
  uint8_t h[HEADER];
  const size_t n = std::fread(h, 1, HEADER, f);
  std::fclose(f);
  if (n < HEADER) return IMG_STREAM;
  return accepted_header(h) ? 0 : IMG_UNRECOGNIZED;
}

void TgaDecoder::parse() {
  if (bytes_.size() < HEADER) {
    error_ = IMG_STREAM;
    return;
  }
  const auto* h = reinterpret_cast<const uint8_t*>(bytes_.data());
  const int type = h[2];
  if (!(type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11)) {
    error_ = IMG_UNRECOGNIZED;
    return;
  }
  const size_t map_length = little(h + 5, 2);
  const int entry_bits = h[7];
  const int64_t width = little(h + 12, 2), height = little(h + 14, 2);
  const int depth = h[16];
  bytes_per_pixel_ = (depth + 7) / 8;
  mapped_ = h[1] != 0;
  run_length_ = type >= 9;
  mirror_ = (h[17] & 0x10) != 0;
  top_down_ = (h[17] & 0x20) != 0;
  at_ = HEADER + h[0];
  const int entry_bytes = entry_bits == 32 ? 4 : entry_bits == 24 ? 3 : 2;
  if (at_ + map_length * entry_bytes > bytes_.size()) {
    error_ = IMG_TRUNCATED_FILE;
    return;
  }
  map_.resize(map_length * 3);
  for (size_t i = 0; i < map_length; ++i)
    unpack(reinterpret_cast<const uint8_t*>(bytes_.data() + at_ + i * entry_bytes), entry_bytes, &map_[3 * i]);
  at_ += map_length * entry_bytes;
  // A picture, a map for mapped pixels of one byte, and a result that fits a matrix value.
  if (width == 0 || height == 0 || width * height > INT32_MAX / 8 / 3 || bytes_per_pixel_ == 0 ||
      (mapped_ && (map_.empty() || bytes_per_pixel_ != 1))) {
    error_ = IMG_UNSUPPORTED;
    return;
  }
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
}

bool TgaDecoder::value(uint8_t* out) {
  const size_t n = mapped_ ? 1 : static_cast<size_t>(bytes_per_pixel_);
  if (bytes_.size() - at_ < n) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes_.data() + at_);
  at_ += n;
  if (mapped_) {
    if (static_cast<size_t>(p[0]) * 3 >= map_.size()) {
      error_ = IMG_UNSUPPORTED;  // an index beyond the map
      return false;
    }
    std::memcpy(out, &map_[3 * p[0]], 3);
  } else {
    unpack(p, bytes_per_pixel_, out);
  }
  return true;
}

int TgaDecoder::read_row(std::vector<uint8_t>& row) {
  int x = 0;
  while (x < width_) {
    if (!run_length_) {
      if (!value(&row[3 * static_cast<size_t>(x)])) return error_ ? error_ : IMG_TRUNCATED_FILE;
      ++x;
      continue;
    }
    if (at_ >= bytes_.size()) return IMG_TRUNCATED_FILE;
    const int h = static_cast<uint8_t>(bytes_[at_++]);
    if (h < 128) {
      for (int k = 0; k <= h; ++k) {
        if (x >= width_) return IMG_CORRUPT;
        if (!value(&row[3 * static_cast<size_t>(x++)])) return error_ ? error_ : IMG_TRUNCATED_FILE;
      }
    } else {
      uint8_t rgb[3];
      if (!value(rgb)) return error_ ? error_ : IMG_TRUNCATED_FILE;
      for (int k = 0; k < h - 127; ++k) {
        if (x >= width_) return IMG_CORRUPT;
        std::memcpy(&row[3 * static_cast<size_t>(x++)], rgb, 3);
      }
    }
  }
  if (mirror_)
    for (int a = 0, b = width_ - 1; a < b; ++a, --b)
      std::swap_ranges(&row[3 * static_cast<size_t>(a)], &row[3 * static_cast<size_t>(a) + 3], &row[3 * static_cast<size_t>(b)]);
  return 0;
}

int TgaDecoder::read_rows(XfnCallContext* ctx, RowSink& sink, bool) {
  if (error_) return error_;
  const size_t start = at_;
  std::vector<uint8_t> row(static_cast<size_t>(width_) * 3, 0);
  int code = 0;
  for (int i = 0; i < height_; ++i) {
    if (user_interrupted(ctx)) {
      code = IMG_USER_INTERRUPT;
      break;
    }
    code = read_row(row);
    if (code) {
      code += IMG_WRAPPED;
      break;
    }
    sink.row(top_down_ ? i : height_ - 1 - i, row.data());
  }
  at_ = start;
  return code;
}

}  // namespace fileexchange
