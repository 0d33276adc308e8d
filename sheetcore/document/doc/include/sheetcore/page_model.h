// The page model as page division reads it: printable sizes in document units.
#pragma once

#include <cstdint>

class tsPageModel {
 public:
  tsPageModel() = default;
  tsPageModel(int32_t printable_width, int32_t printable_height)
      : width_(printable_width), height_(printable_height) {}
  int32_t printable_width() const { return width_; }
  int32_t printable_height() const { return height_; }
  void set_printable(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
  }
  bool first_column_only() const { return first_column_only_; }
  void set_first_column_only(bool on) { first_column_only_ = on; }
  void recompute_layout() { ++layouts_; }
  int layouts() const { return layouts_; }

 private:
  // Letter paper with one-inch margins at 96 units an inch.
  int32_t width_ = 624;
  int32_t height_ = 864;
  bool first_column_only_ = false;
  int layouts_ = 0;
};
