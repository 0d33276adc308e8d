// The image viewer's settings and selection, with the values a new viewer object starts with.
#pragma once

#include <cstdint>

#include "imageviewer/picture.h"

namespace imageviewer {

// Colour models of the input values and of the pixel outputs.
inline constexpr int32_t kModelRGB = 1;
inline constexpr int32_t kModelHSV = 2;
inline constexpr int32_t kModelHLS = 3;
inline constexpr int32_t kModelGrey = 4;

// Selection tools.
inline constexpr int16_t kToolNone = 1;
inline constexpr int16_t kToolPan = 2;
inline constexpr int16_t kToolPoint = 3;
inline constexpr int16_t kToolRectangle = 4;
inline constexpr int16_t kToolRow = 5;
inline constexpr int16_t kToolColumn = 6;

// Image coordinates of the marked point (left, top), rectangle (all four, inclusive, as
// dragged), row (top) or column (left); -1 when not set.
struct Selection {
  int left = -1, top = -1, right = -1, bottom = -1;
  bool operator==(const Selection&) const = default;
};

struct ViewState {
  int32_t color_data_type = kModelRGB;
  int32_t color_data_type_out = kModelRGB;
  bool user_set_color = false;
  float window_min = 0.0f, window_max = 255.0f;
  Colour gray_min = 0x000000, gray_max = 0xFFFFFF;
  int16_t greyscale_num_colors = 256;
  double zoom_factor = 1.0;  // 0: fit to the control
  int pan_x = 0, pan_y = 0;
  bool flip_horiz = false, flip_vert = false, transpose = false;
  bool user_sized = false;
  int16_t mouse_action = kToolNone;
  Selection selection;
  int32_t origin = 0;
  bool coordinates_output = false, pixel_output = false;
  bool image_column_order = false;

  bool fit_mode() const { return zoom_factor == 0.0; }
  bool any_output() const { return coordinates_output || pixel_output; }
  bool neutral_window() const { return window_min == 0.0f && window_max == 255.0f; }
};

}  // namespace imageviewer
