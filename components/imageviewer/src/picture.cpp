#include "imageviewer/picture.h"

#include <cstdlib>

namespace imageviewer {

namespace {
// Larger pictures are refused (a width or height read from a file can be anything).
constexpr int64_t kLargestPictureBytes = int64_t{1} << 30;
}  // namespace

bool Picture::create(int width, int height, int depth) {
  release();
  if ((depth != 8 && depth != 24) || width < 1 || height < 1) return false;
  const int64_t bytes = static_cast<int64_t>(stride_of(width, depth)) * height;
  if (bytes > kLargestPictureBytes) return false;
  width_ = width;
  height_ = height;
  depth_ = depth;
  bits_.assign(static_cast<size_t>(bytes), 0);
  return true;
}

void Picture::release() {
  width_ = height_ = depth_ = 0;
  bits_.clear();
  bits_.shrink_to_fit();
  palette_.reset();
  drop_histogram();
}

void Picture::set_index(int x, int y, uint8_t value) { bits_[offset(x, y)] = value; }

void Picture::set_colour(int x, int y, Colour colour) {
  uint8_t* p = &bits_[offset(x, y)];
  p[0] = static_cast<uint8_t>(blue_of(colour));
  p[1] = static_cast<uint8_t>(green_of(colour));
  p[2] = static_cast<uint8_t>(red_of(colour));
}

Colour Picture::colour(int x, int y) const {
  const uint8_t* p = &bits_[offset(x, y)];
  if (depth_ == 24) return rgb(p[2], p[1], p[0]);
  return palette_ ? (*palette_)[p[0]] : p[0];
}

void Picture::fill(Colour colour) {
  if (empty()) return;
  if (depth_ == 8) {
    uint8_t best = 0;
    if (palette_) {
      int best_distance = 1 << 30;
      for (int i = 0; i < 256; ++i) {
        const Colour c = (*palette_)[i];
        const int d = std::abs(red_of(c) - red_of(colour)) + std::abs(green_of(c) - green_of(colour)) +
                      std::abs(blue_of(c) - blue_of(colour));
        if (d < best_distance) best_distance = d, best = static_cast<uint8_t>(i);
      }
    }
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) set_index(x, y, best);
    return;
  }
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) set_colour(x, y, colour);
}

int histogram_bin(int v, int n) {
  const int h = v * n / 255;
  return h < n ? h : n - 1;
}

const std::vector<uint32_t>& Picture::histogram(int n) const {
  if (empty() || n < 1) {
    static const std::vector<uint32_t> none;
    return none;
  }
  if (histogram_bins_ == n) return histogram_;
  histogram_.assign(static_cast<size_t>(n), 0);
  histogram_bins_ = n;
  const int bytes_per_pixel = depth_ / 8;
  for (int row = 0; row < height_; ++row) {
    const uint8_t* p = &bits_[static_cast<size_t>(row) * stride()];
    for (int i = 0; i < width_ * bytes_per_pixel; ++i) ++histogram_[static_cast<size_t>(histogram_bin(p[i], n))];
  }
  return histogram_;
}

Picture Picture::transposed() const {
  Picture out;
  if (empty() || !out.create(height_, width_, depth_)) return out;
  out.palette_ = palette_;
  for (int y = 0; y < out.height_; ++y)
    for (int x = 0; x < out.width_; ++x) {
      if (depth_ == 8) out.set_index(x, y, index(y, x));
      else out.set_colour(x, y, colour(y, x));
    }
  return out;
}

}  // namespace imageviewer
