#include "animation/avi_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace animation {
namespace {

class AviFileSource final : public AviSource {
 public:
  AviFileSource(std::FILE* f, uint64_t size) : file_(f), size_(size) {}
  ~AviFileSource() override { std::fclose(file_); }
  uint64_t size() const override { return size_; }
  bool read(uint64_t at, void* out, size_t count) const override {
    if (at > size_ || count > size_ - at) return false;
    if (std::fseek(file_, static_cast<long>(at), SEEK_SET) != 0) return false;
    return std::fread(out, 1, count, file_) == count;
  }

 private:
  std::FILE* file_;
  uint64_t size_;
};

class AviMemorySource final : public AviSource {
 public:
  explicit AviMemorySource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  uint64_t size() const override { return bytes_.size(); }
  bool read(uint64_t at, void* out, size_t count) const override {
    if (at > bytes_.size() || count > bytes_.size() - at) return false;
    if (count) std::memcpy(out, bytes_.data() + at, count);
    return true;
  }

 private:
  std::vector<uint8_t> bytes_;
};

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
bool is_id(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// A chunk header at `at` whose data fits inside [at + 8, to).
struct AviChunkHead {
  uint8_t id[4];
  uint32_t size;
  uint64_t data;
  bool cut = false;  // clamped to the end
};
// With `clamp`, a chunk running past `to` (a file cut short) is read as far as `to`.
bool avi_chunk_at(const AviSource& s, uint64_t at, uint64_t to, AviChunkHead& out, bool clamp = false) {
  uint8_t head[8];
  if (at + 8 > to || !s.read(at, head, 8)) return false;
  std::memcpy(out.id, head, 4);
  out.size = le32(head + 4);
  out.data = at + 8;
  out.cut = clamp && out.size > to - out.data;
  if (out.cut) out.size = static_cast<uint32_t>(to - out.data);
  return out.size <= to - out.data;
}
uint64_t avi_next_chunk(const AviChunkHead& c) { return c.data + c.size + (c.size & 1); }

uint8_t expand5(unsigned v) { return static_cast<uint8_t>(v << 3 | v >> 2); }

constexpr int kMaxMoviDepth = 4;

}  // namespace

std::unique_ptr<AviSource> avi_file_source(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return nullptr;
  if (std::fseek(f, 0, SEEK_END) != 0) {
    std::fclose(f);
    return nullptr;
  }
  const long size = std::ftell(f);
  if (size < 0) {
    std::fclose(f);
    return nullptr;
  }
  return std::make_unique<AviFileSource>(f, static_cast<uint64_t>(size));
}

std::unique_ptr<AviSource> avi_memory_source(std::vector<uint8_t> bytes) {
  return std::make_unique<AviMemorySource>(std::move(bytes));
}

AviReader::Status AviReader::fail(Status s, std::string why) {
  status_ = s;
  error_ = std::move(why);
  frames_.clear();
  palette_changes_.clear();
  return s;
}

AviReader::Status AviReader::open(std::unique_ptr<AviSource> source) {
  *this = AviReader();
  source_ = std::move(source);
  if (source_ == nullptr) return fail(Status::NotAvi, "the file cannot be opened");
  uint8_t riff[12];
  if (!source_->read(0, riff, 12) || !is_id(riff, "RIFF") || !is_id(riff + 8, "AVI "))
    return fail(Status::NotAvi, "not an AVI file");
  // A RIFF size beyond the file (a recording cut short) is read as far as the file goes.
  const uint64_t end = std::min<uint64_t>(uint64_t{le32(riff + 4)} + 8, source_->size());
  bool have_headers = false, cut = false;
  for (uint64_t at = 12;;) {
    AviChunkHead c;
    if (!avi_chunk_at(*source_, at, end, c, true)) break;
    cut = cut || c.cut;
    if (is_id(c.id, "LIST") && c.size >= 4) {
      uint8_t kind[4];
      if (!source_->read(c.data, kind, 4)) break;
      if (is_id(kind, "hdrl")) {
        if (!read_headers(c.data + 4, c.data + c.size)) return status_;
        have_headers = true;
      } else if (is_id(kind, "movi") && have_headers && video_stream_ >= 0) {
        read_movi(c.data + 4, c.data + c.size, 0);
      }
    }
    at = avi_next_chunk(c);
  }
  if (!have_headers) return fail(Status::Damaged, "the file has no AVI headers");
  if (video_stream_ < 0 && cut) return fail(Status::Damaged, "the file is cut short");
  if (video_stream_ < 0) return fail(Status::NoVideo, "the file holds no video stream");
  if (rate_ <= 0 && main_usec_per_frame_ > 0) rate_ = 1e6 / main_usec_per_frame_;
  if (!(rate_ > 0) || rate_ > 1000) rate_ = rate_ > 1000 ? 1000 : 15;
  status_ = Status::Ok;
  error_.clear();
  return status_;
}

bool AviReader::read_headers(uint64_t from, uint64_t to) {
  for (uint64_t at = from;;) {
    AviChunkHead c;
    if (!avi_chunk_at(*source_, at, to, c)) return true;
    if (is_id(c.id, "avih") && c.size >= 4) {
      uint8_t b[4];
      if (source_->read(c.data, b, 4)) main_usec_per_frame_ = le32(b);
    } else if (is_id(c.id, "LIST") && c.size >= 4) {
      uint8_t kind[4];
      if (source_->read(c.data, kind, 4) && is_id(kind, "strl")) {
        const int stream = streams_seen_++;
        if (video_stream_ < 0 && !read_stream_list(c.data + 4, c.data + c.size, stream)) return false;
      }
    }
    at = avi_next_chunk(c);
  }
}

bool AviReader::read_stream_list(uint64_t from, uint64_t to, int stream) {
  bool video = false;
  double rate = 0;
  for (uint64_t at = from;;) {
    AviChunkHead c;
    if (!avi_chunk_at(*source_, at, to, c)) break;
    if (is_id(c.id, "strh") && c.size >= 28) {
      uint8_t h[28];
      if (!source_->read(c.data, h, 28)) break;
      video = is_id(h, "vids");
      const uint32_t scale = le32(h + 20), r = le32(h + 24);
      if (scale != 0 && r != 0) rate = static_cast<double>(r) / scale;
    } else if (is_id(c.id, "strf") && video) {
      if (c.size < 40) {
        fail(Status::Damaged, "the video format is too short");
        return false;
      }
      uint8_t h[40];
      if (!source_->read(c.data, h, 40)) break;
      const uint32_t header_size = le32(h);
      const int32_t w = static_cast<int32_t>(le32(h + 4)), ht = static_cast<int32_t>(le32(h + 8));
      const uint16_t bits = le16(h + 14);
      const uint32_t compression = le32(h + 16), used = le32(h + 32);
      if (compression != 0) {
        fail(Status::Unsupported, "the video is compressed");
        return false;
      }
      if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        fail(Status::Unsupported, "the video has an unknown pixel size");
        return false;
      }
      if (w <= 0 || ht == 0 || ht == INT32_MIN || w > kMaxSide || std::abs(ht) > kMaxSide ||
          int64_t{w} * std::abs(ht) > kMaxPixels) {
        fail(Status::Damaged, "the frame size is out of range");
        return false;
      }
      if (header_size < 40 || header_size > c.size) {
        fail(Status::Damaged, "the video format is damaged");
        return false;
      }
      uint32_t colors = 0;
      if (bits <= 8) colors = used != 0 && used < (1u << bits) ? used : 1u << bits;
      const uint64_t available = (c.size - header_size) / 4;
      colors = static_cast<uint32_t>(std::min<uint64_t>(colors, available));
      std::vector<uint8_t> table(size_t{colors} * 4);
      if (colors && !source_->read(c.data + header_size, table.data(), table.size())) break;
      palette_.assign(bits <= 8 ? 1u << bits : 0, 0xFF000000u);
      for (uint32_t i = 0; i < colors; ++i) {
        const uint8_t* q = table.data() + 4 * i;
        palette_[i] = 0xFF000000u | uint32_t{q[2]} << 16 | uint32_t{q[1]} << 8 | q[0];
      }
      width_ = w;
      height_ = std::abs(ht);
      top_down_ = ht < 0;
      bits_ = bits;
      rate_ = rate;
      video_stream_ = stream;
      return true;
    }
    at = avi_next_chunk(c);
  }
  return true;
}

void AviReader::read_movi(uint64_t from, uint64_t to, int depth) {
  const char tens = static_cast<char>('0' + video_stream_ / 10 % 10);
  const char ones = static_cast<char>('0' + video_stream_ % 10);
  for (uint64_t at = from;;) {
    AviChunkHead c;
    if (!avi_chunk_at(*source_, at, to, c)) return;
    if (is_id(c.id, "LIST") && c.size >= 4 && depth < kMaxMoviDepth) {
      read_movi(c.data + 4, c.data + c.size, depth + 1);
    } else if (c.id[0] == tens && c.id[1] == ones) {
      if ((c.id[2] == 'd' && (c.id[3] == 'b' || c.id[3] == 'c')))
        frames_.push_back({c.data, c.size});
      else if (c.id[2] == 'p' && c.id[3] == 'c')
        palette_changes_.push_back({frames_.size(), c.data, c.size});
    }
    at = avi_next_chunk(c);
  }
}

bool AviReader::palette_at(size_t index, std::vector<uint32_t>& palette) const {
  palette = palette_;
  for (const PaletteChange& p : palette_changes_) {
    if (p.before_frame > index) break;
    if (p.size < 4) continue;
    std::vector<uint8_t> change(p.size);
    if (!source_->read(p.at, change.data(), change.size())) return false;
    const size_t first = change[0];
    size_t count = change[1] == 0 ? 256 : change[1];
    count = std::min({count, (change.size() - 4) / 4, palette.size() > first ? palette.size() - first : 0});
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* e = change.data() + 4 + 4 * i;  // red, green, blue, flags
      palette[first + i] = 0xFF000000u | uint32_t{e[0]} << 16 | uint32_t{e[1]} << 8 | e[2];
    }
  }
  return true;
}

bool AviReader::frame(size_t index, AviFrame& out) const {
  if (status_ != Status::Ok || index >= frames_.size()) return false;
  // An empty chunk repeats the frame before it.
  size_t shown = index;
  while (shown > 0 && frames_[shown].size == 0) --shown;
  out.width = width_;
  out.height = height_;
  out.pixels.assign(static_cast<size_t>(width_) * height_, 0xFF000000u);
  if (frames_[shown].size == 0) return true;
  const size_t stride = (static_cast<size_t>(bits_) * width_ + 31) / 32 * 4;
  if (frames_[shown].size < stride * height_) return false;
  std::vector<uint32_t> palette;
  if (bits_ <= 8 && !palette_at(shown, palette)) return false;
  std::vector<uint8_t> row(stride);
  for (int s = 0; s < height_; ++s) {
    if (!source_->read(frames_[shown].at + s * stride, row.data(), stride)) return false;
    const int y = top_down_ ? s : height_ - 1 - s;
    uint32_t* px = out.pixels.data() + static_cast<size_t>(y) * width_;
    for (int x = 0; x < width_; ++x) {
      switch (bits_) {
        case 1: case 4: case 8: {
          const unsigned bit = static_cast<unsigned>(x) * bits_;
          const unsigned i = row[bit / 8] >> (8 - bits_ - bit % 8) & ((1u << bits_) - 1);
          px[x] = palette[i];
          break;
        }
        case 16: {
          const unsigned p = le16(&row[2 * x]);
          px[x] = 0xFF000000u | uint32_t{expand5(p >> 10 & 31)} << 16 | uint32_t{expand5(p >> 5 & 31)} << 8 |
                  expand5(p & 31);
          break;
        }
        default: {
          const uint8_t* b = &row[static_cast<size_t>(x) * (bits_ / 8)];
          px[x] = 0xFF000000u | uint32_t{b[2]} << 16 | uint32_t{b[1]} << 8 | b[0];
        }
      }
    }
  }
  return true;
}

}  // namespace animation
