#include "pcx_decoder.h"

#include <climits>
#include <cstring>

#include "entry_args.h"
#include "image_errors.h"

namespace fileexchange {

namespace {

constexpr size_t HEADER = 128;

int le16(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}

// The run-length stream of the pixel data; a run never reaches into the next row.
class Runs {
 public:
  Runs(const std::string& b, size_t at) : b_(b), at_(at) {}
  // The next value; false at the end of the data.
  bool next(uint8_t& v) {
    if (count_ < 1) {
      if (at_ >= b_.size()) return false;
      const uint8_t c = static_cast<uint8_t>(b_[at_++]);
      if (c >= 0xC0) {
        if (at_ >= b_.size()) return false;
        count_ = c & 0x3F;
        value_ = static_cast<uint8_t>(b_[at_++]);
        if (count_ == 0) return next(v);
      } else {
        count_ = 1;
        value_ = c;
      }
    }
    --count_;
    v = value_;
    return true;
  }
  void end_row() { count_ = 0; }

 private:
  const std::string& b_;
  size_t at_;
  int count_ = 0;
  uint8_t value_ = 0;
};

}  // namespace

void PcxDecoder::parse() {
  if (bytes_.size() < HEADER) {
    error_ = -1;
    return;
  }
  if (bytes_[0] != 10) {
    error_ = IMG_UNRECOGNIZED;
    return;
  }
  bits_ = static_cast<uint8_t>(bytes_[3]);
  if (bits_ == 0) bits_ = 1;
  planes_ = static_cast<uint8_t>(bytes_[65]);
  if (planes_ == 0) planes_ = 1;
  bytes_per_line_ = le16(bytes_, 66);
  const int xmin = le16(bytes_, 4), ymin = le16(bytes_, 6), xmax = le16(bytes_, 8), ymax = le16(bytes_, 10);
  if (planes_ != 1 && planes_ != 3) {
    error_ = IMG_UNRECOGNIZED;
    return;
  }
  // Only depths that decode, three planes of 8 bits only, a window that is not inverted, and a
  // result that fits a matrix value.
  const int64_t rows = int64_t{ymax} - ymin + 1, cols = int64_t{xmax} - xmin + 1;
  if (!(bits_ == 1 || bits_ == 2 || bits_ == 4 || bits_ == 8) || (planes_ == 3 && bits_ != 8) || rows <= 0 ||
      cols <= 0 || rows * cols > INT32_MAX / 8 / 3) {
    error_ = IMG_UNSUPPORTED;
    return;
  }
  height_ = static_cast<int>(rows);
  width_ = static_cast<int>(cols);
  if (bits_ < 8) {
    const int colours = 1 << bits_;
    if (colours == 2) {
      palette_ = {0, 0, 0, 255, 255, 255};
    } else {
      palette_.assign(bytes_.begin() + 16, bytes_.begin() + 16 + 3 * colours);
    }
  } else if (planes_ == 1) {
    if (bytes_.size() < HEADER + 769) {
      error_ = IMG_TRUNCATED_FILE;
      return;
    }
    palette_.assign(bytes_.end() - 768, bytes_.end());
  }
}

int PcxDecoder::read_rows(XfnCallContext* ctx, RowSink& sink, bool) {
  if (error_) return error_;
  Runs runs(bytes_, HEADER);
  std::vector<uint8_t> index(static_cast<size_t>(width_)), rgb(static_cast<size_t>(width_) * 3);
  const int per_byte = 8 / bits_;
  const uint8_t mask = static_cast<uint8_t>((1 << bits_) - 1);
  for (int r = 0; r < height_; ++r) {
    if (user_interrupted(ctx)) return IMG_USER_INTERRUPT;
    std::fill(index.begin(), index.end(), 0);
    std::fill(rgb.begin(), rgb.end(), 0);
    for (int p = 0; p < planes_; ++p) {
      for (int k = 0; k < bytes_per_line_; ++k) {
        uint8_t v = 0;
        if (!runs.next(v)) return IMG_WRAPPED + IMG_TRUNCATED_FILE;
        if (bits_ == 8) {
          if (k < width_) (planes_ == 3 ? rgb[3 * static_cast<size_t>(k) + p] : index[k]) = v;
          continue;
        }
        for (int q = 0; q < per_byte; ++q) {
          const int x = k * per_byte + q;
          if (x < width_) index[x] = (v >> (8 - bits_ * (q + 1))) & mask;
        }
      }
    }
    runs.end_row();
    if (planes_ == 1)
      for (int i = 0; i < width_; ++i) std::memcpy(&rgb[3 * static_cast<size_t>(i)], &palette_[3 * index[i]], 3);
    sink.row(r, rgb.data());
  }
  return 0;
}

}  // namespace fileexchange
