// One picture of the image viewer: a device-independent bitmap in memory (8 bits per pixel with
// a colour table, or 24 bits as blue, green, red), rows stored bottom-up and padded to 4 bytes,
// plus a histogram built on first request and dropped whenever the picture is rebuilt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace imageviewer {

// A colour 0x00BBGGRR (red in the low byte).
using Colour = uint32_t;
inline constexpr Colour rgb(int r, int g, int b) {
  return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline constexpr int red_of(Colour c) { return static_cast<int>(c & 0xFF); }
inline constexpr int green_of(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int blue_of(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

using Palette = std::array<Colour, 256>;

class Picture {
 public:
  // Replaces the contents by a picture of that size and depth (8 or 24), every byte 0, no
  // palette; false (and empty) for another depth or a size out of range.
  bool create(int width, int height, int depth);
  void release();
  bool empty() const { return bits_.empty(); }

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }
  size_t stride() const { return stride_of(width_, depth_); }
  static size_t stride_of(int width, int depth) { return ((static_cast<size_t>(width) * depth + 31) / 32) * 4; }
  std::vector<uint8_t>& bits() { return bits_; }
  const std::vector<uint8_t>& bits() const { return bits_; }

  // Image position (x column from the left, y row from the top).
  uint8_t index(int x, int y) const { return bits_[offset(x, y)]; }
  void set_index(int x, int y, uint8_t value);
  void set_colour(int x, int y, Colour colour);
  // 24-bit: the stored colour; 8-bit: the palette entry of the index, or the index itself without
  // a palette.
  Colour colour(int x, int y) const;
  // Every pixel set to the colour (8-bit pictures: to the palette entry nearest to it, index 0
  // without a palette).
  void fill(Colour colour);

  const std::optional<Palette>& palette() const { return palette_; }
  void set_palette(const Palette& palette) { palette_ = palette; }
  void clear_palette() { palette_.reset(); }

  // Counts in n bins: for 8-bit pictures the index bytes, for 24-bit pictures each of the three
  // colour bytes. Built on the first request; empty for an empty picture or n < 1.
  const std::vector<uint32_t>& histogram(int n) const;
  void drop_histogram() {
    histogram_.clear();
    histogram_bins_ = 0;
  }

  // The picture with rows and columns exchanged (the pixel at (x, y) comes from (y, x)).
  Picture transposed() const;

 private:
  size_t offset(int x, int y) const {
    return static_cast<size_t>(height_ - 1 - y) * stride() + static_cast<size_t>(x) * (depth_ / 8);
  }
  int width_ = 0, height_ = 0, depth_ = 0;
  std::vector<uint8_t> bits_;
  std::optional<Palette> palette_;
  mutable std::vector<uint32_t> histogram_;
  mutable int histogram_bins_ = 0;
};

// The bin of byte v for a histogram of n bins.
int histogram_bin(int v, int n);

}  // namespace imageviewer
