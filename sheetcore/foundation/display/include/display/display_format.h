// What drawing needs besides the number format: the font styles, colours and the
// equation-display switches. A format made without a document takes the process-wide font
// styles and the defaults.
#pragma once

#include <cstdint>

#include "display/numerical_format.h"
#include "sheetcore/colors.h"

class font_style_list;

class DisplayFormat {
 public:
  // Without a document: the default font styles, the default number format, white background,
  // black equations, multiplication style 4 and every switch off.
  DisplayFormat();
  DisplayFormat(const DisplayFormat&) = default;
  DisplayFormat& operator=(const DisplayFormat&) = default;

  int32_t cursor_flag = 0;
  font_style_list* font_mapper = nullptr;
  NumericalFormat numerical_format;
  tsryRGBcolor background_color{255, 255, 255};
  uint8_t equation_color[3] = {0, 0, 0};
  int script_level = 0;
  int32_t keep_text_color = 0;
  void* offscreen_target = nullptr;
  int mult_style = 4;
  bool partial_derivative = false;
  bool define_is_equals = false;
  bool globeq_is_equals = false;
  bool local_define_is_equals = false;
  bool constraint_is_equals = false;
  bool small_literal_subscript = false;
};
