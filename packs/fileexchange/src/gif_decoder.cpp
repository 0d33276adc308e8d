#include "gif_decoder.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "entry_args.h"
#include "image_errors.h"

namespace fileexchange {

namespace {

constexpr int TABLE = 4096;

int le16(const uint8_t* p) { return p[0] | p[1] << 8; }

// The most pixels LZW data of `bytes` bytes can give: every code is at least
// min_code_size + 1 bits, and the k-th code after a clear code gives at most k pixels (each new
// string is one longer than an earlier one), never more than the tables hold.
int64_t most_pixels(int64_t bytes, int min_code_size) {
  const int64_t codes = bytes * 8 / (min_code_size + 1), longest = TABLE + 1;
  if (codes <= longest) return codes * (codes + 1) / 2;
  return longest * (longest + 1) / 2 + (codes - longest) * longest;
}

// The bytes of the data sub-blocks from `at` up to the terminator or the file's end.
int64_t data_bytes(const std::string& b, size_t at) {
  int64_t total = 0;
  while (at < b.size()) {
    const size_t n = static_cast<uint8_t>(b[at++]);
    if (n == 0) break;
    const size_t present = std::min(n, b.size() - at);
    total += static_cast<int64_t>(present);
    at += present;
  }
  return total;
}

// LZW codes taken least significant bit first out of the data sub-blocks.
class CodeReader {
 public:
  CodeReader(const std::string& b, size_t at) : b_(b), at_(at) {}
  // The next code of `bits` bits; -1 at the data's end (*truncated when the file ended first).
  int next(int bits) {
    int code = 0;
    for (int k = 0; k < bits; ++k) {
      if (bit_ == 8) {
        const int byte = next_byte();
        if (byte < 0) return -1;
        current_ = static_cast<uint8_t>(byte);
        bit_ = 0;
      }
      if (current_ >> bit_ & 1) code |= 1 << k;
      ++bit_;
    }
    return code;
  }
  bool truncated() const { return truncated_; }

 private:
  int next_byte() {
    if (left_ == 0) {
      if (ended_) return -1;
      if (at_ >= b_.size()) return truncated_ = true, ended_ = true, -1;
      left_ = static_cast<uint8_t>(b_[at_++]);
      if (left_ == 0) return ended_ = true, -1;
    }
    if (at_ >= b_.size()) return truncated_ = true, ended_ = true, -1;
    --left_;
    return static_cast<uint8_t>(b_[at_++]);
  }

  const std::string& b_;
  size_t at_;
  size_t left_ = 0;
  uint8_t current_ = 0;
  int bit_ = 8;
  bool ended_ = false, truncated_ = false;
};

}  // namespace

bool GifDecoder::read(size_t n, const uint8_t** out) {
  if (bytes_.size() - at_ < n) return false;
  *out = reinterpret_cast<const uint8_t*>(bytes_.data() + at_);
  at_ += n;
  return true;
}

void GifDecoder::parse() {
  const uint8_t* p = nullptr;
  if (!read(6, &p)) return void(error_ = 16);
  if (std::memcmp(p, "GIF87a", 6) != 0 && std::memcmp(p, "GIF89a", 6) != 0) return void(error_ = 14);
  if (!read(7, &p)) return void(error_ = 17);
  if (p[4] & 0x80) {
    const size_t n = size_t{2} << (p[4] & 7);
    const uint8_t* table = nullptr;
    if (!read(3 * n, &table)) return void(error_ = 18);
    colours_.assign(table, table + 3 * n);
  }
  // Blocks up to the first image.
  for (;;) {
    if (!read(1, &p)) return void(error_ = IMG_TRUNCATED_FILE);
    if (*p == 0x2C) break;
    if (*p == 0x3B) return void(error_ = 19);
    if (*p != 0x21) return void(error_ = 20);
    if (!read(1, &p)) return void(error_ = 26);
    const int label = *p;
    const size_t fixed = label == 0x01 ? 13 : label == 0xF9 ? 5 : label == 0xFF ? 12 : label == 0xFE ? 0 : SIZE_MAX;
    const int fault = label == 0x01 ? 24 : label == 0xF9 ? 22 : label == 0xFF ? 25 : 26;
    if (fixed == SIZE_MAX || !read(fixed, &p)) return void(error_ = fault);
    for (;;) {  // the data sub-blocks
      if (!read(1, &p)) return void(error_ = fault == 26 ? 23 : fault);
      if (*p == 0) break;
      if (!read(*p, &p)) return void(error_ = fault == 26 ? 23 : fault);
    }
  }
  if (!read(9, &p)) return void(error_ = 21);
  const int64_t width = le16(p + 4), height = le16(p + 6);
  interlaced_ = (p[8] & 0x40) != 0;
  if (p[8] & 0x80) {
    const size_t n = size_t{2} << (p[8] & 7);
    const uint8_t* table = nullptr;
    if (!read(3 * n, &table)) return void(error_ = IMG_STREAM);
    colours_.assign(table, table + 3 * n);
  }
  // A picture, a colour table, a code size the 4096-entry tables can take, and a result that
  // fits a matrix value.
  if (width == 0 || height == 0) return void(error_ = 21);
  if (colours_.empty()) return void(error_ = 18);
  if (width * height > INT32_MAX / 8 / 3) return void(error_ = IMG_NO_MEMORY);
  if (!read(1, &p)) return void(error_ = IMG_TRUNCATED_FILE);
  if (*p < 1 || *p > 11) return void(error_ = IMG_CORRUPT);
  min_code_size_ = *p;
  // Rows the data does not reach are zero, but a picture larger than its data could ever fill
  // is refused before anything of its size is allocated.
  if (width * height > most_pixels(data_bytes(bytes_, at_), min_code_size_))
    return void(error_ = IMG_TRUNCATED_IMAGE);
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  data_ = at_;
}

int GifDecoder::decode(std::vector<uint8_t>& pixels) const {
  const size_t total = pixels.size();
  size_t out = 0;
  CodeReader codes(bytes_, data_);
  const int clear = 1 << min_code_size_, end = clear + 1;
  uint16_t prefix[TABLE];
  uint8_t suffix[TABLE];
  uint8_t stack[TABLE + 1];
  int size = min_code_size_ + 1, next = clear + 2, old = -1;
  uint8_t first = 0;
  for (int i = 0; i < clear; ++i) suffix[i] = static_cast<uint8_t>(i), prefix[i] = 0;
  while (out < total) {
    int c = codes.next(size);
    if (c < 0) return codes.truncated() ? IMG_TRUNCATED_FILE : 0;
    if (c == clear) {
      size = min_code_size_ + 1;
      next = clear + 2;
      old = -1;
      continue;
    }
    if (c == end) return 0;
    if (old < 0) {
      if (c >= clear) return IMG_CORRUPT;
      pixels[out++] = first = static_cast<uint8_t>(c);
      old = c;
      continue;
    }
    const int in = c;
    int depth = 0;
    if (c > next || (c == next && next >= TABLE)) return IMG_CORRUPT;
    if (c == next) {
      stack[depth++] = first;
      c = old;
    }
    while (c > end) {
      if (depth >= TABLE) return IMG_OVERFLOW;
      stack[depth++] = suffix[c];
      c = prefix[c];
    }
    if (c >= clear) return IMG_CORRUPT;
    first = static_cast<uint8_t>(c);
    stack[depth++] = first;
    // A full table stays as it is until the encoder sends a clear code.
    if (next < TABLE) {
      prefix[next] = static_cast<uint16_t>(old);
      suffix[next] = first;
      ++next;
      if (next == (1 << size) && size < 12) ++size;
    }
    old = in;
    while (depth > 0 && out < total) pixels[out++] = stack[--depth];
  }
  return 0;
}

int GifDecoder::read_rows(XfnCallContext* ctx, RowSink& sink, bool) {
  if (error_) return error_;
  // Rows that the data does not reach are 0.
  std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_, 0);
  const int code = decode(pixels);
  if (code) return IMG_WRAPPED + code;
  const size_t colours = colours_.size() / 3;
  std::vector<uint8_t> rgb(static_cast<size_t>(width_) * 3);
  static const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
  int pass = 0, target = 0;
  for (int stored = 0; stored < height_; ++stored) {
    if (user_interrupted(ctx)) return IMG_USER_INTERRUPT;
    if (interlaced_) {
      if (stored > 0) target += steps[pass];
      while (target >= height_ && pass < 3) target = starts[++pass];
      if (target >= height_) return IMG_WRAPPED + IMG_CORRUPT;
    } else {
      target = stored;
    }
    const uint8_t* row = &pixels[static_cast<size_t>(stored) * width_];
    for (int j = 0; j < width_; ++j) {
      if (row[j] >= colours) return IMG_WRAPPED + IMG_CORRUPT;  // an index beyond the table
      std::memcpy(&rgb[3 * static_cast<size_t>(j)], &colours_[3 * row[j]], 3);
    }
    sink.row(target, rgb.data());
  }
  return 0;
}

}  // namespace fileexchange
