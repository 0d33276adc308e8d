// A reader of AVI (RIFF) files whose first video stream holds uncompressed device-independent
// bitmaps (1, 4, 8, 16, 24 or 32 bits per pixel) with their palette changes. It checks every
// size it reads against the file, finds the frames by walking the 'movi' list (no index needed)
// and decodes one frame at a time into 0xFFRRGGBB pixels, top row first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace animation {

// Where the reader takes its bytes from: a file read on demand, or bytes in memory.
class AviSource {
 public:
  virtual ~AviSource() = default;
  virtual uint64_t size() const = 0;
  // Reads exactly `count` bytes at `at`; false past the end or on a read error.
  virtual bool read(uint64_t at, void* out, size_t count) const = 0;
};
std::unique_ptr<AviSource> avi_file_source(const std::string& path);
std::unique_ptr<AviSource> avi_memory_source(std::vector<uint8_t> bytes);

struct AviFrame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width × height, 0xFFRRGGBB, top row first
};

class AviReader {
 public:
  // Frames larger than this (pixels) are refused.
  static constexpr int64_t kMaxPixels = int64_t{1} << 26;
  static constexpr int kMaxSide = 32768;

  enum class Status { Ok, NotAvi, NoVideo, Unsupported, Damaged };

  // Reads the structure; the frames are read when asked for.
  Status open(std::unique_ptr<AviSource> source);
  Status status() const { return status_; }
  // Why the file could not be read (empty when it could).
  const std::string& error() const { return error_; }

  int width() const { return width_; }
  int height() const { return height_; }
  int bits() const { return bits_; }
  size_t frame_count() const { return frames_.size(); }
  // Frames per second (rate / scale of the stream, else from the main header).
  double frame_rate() const { return rate_; }

  // Decodes frame `index` (with the palette changes before it); false when it cannot be read.
  bool frame(size_t index, AviFrame& out) const;

 private:
  struct FrameChunk {
    uint64_t at = 0;
    uint32_t size = 0;
  };
  struct PaletteChange {
    size_t before_frame = 0;  // applies to this frame and those after it
    uint64_t at = 0;
    uint32_t size = 0;
  };
  Status fail(Status s, std::string why);
  bool read_headers(uint64_t from, uint64_t to);
  bool read_stream_list(uint64_t from, uint64_t to, int stream);
  void read_movi(uint64_t from, uint64_t to, int depth);
  bool palette_at(size_t index, std::vector<uint32_t>& palette) const;

  std::unique_ptr<AviSource> source_;
  Status status_ = Status::NotAvi;
  std::string error_;
  int width_ = 0, height_ = 0, bits_ = 0;
  bool top_down_ = false;
  double rate_ = 0;
  uint32_t main_usec_per_frame_ = 0;
  int video_stream_ = -1;
  int streams_seen_ = 0;
  std::vector<uint32_t> palette_;  // of the stream's format
  std::vector<FrameChunk> frames_;
  std::vector<PaletteChange> palette_changes_;
};

}  // namespace animation
