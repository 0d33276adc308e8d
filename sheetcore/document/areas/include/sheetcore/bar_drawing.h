// Where an area marker or a collapse bar puts its icon, text and line, in its own coordinates.
#pragma once

#include <string>

#include "sheetcore/geometry.h"

struct BarLook {
  int32_t icon_width = 0;  // of the icon in use
  int32_t height = 0;      // of the bar's box
  bool show_icon = true;
  bool show_name = false;
  bool show_border = true;
  bool show_time_stamp = true;
  bool locked = false;
  std::string name;
  std::string time_stamp;
};

struct BarDrawing {
  std::string text;  // empty: no text drawn
  int32_t text_x = 0;
  int32_t baseline_y = 0;
  bool line = false;
  int32_t line_x0 = 0;
  int32_t line_x1 = 8000;
  int32_t line_y = 0;
};

// The name, " - " when both are shown, and the stamp while locked.
std::string bar_text(const BarLook& look);
// A start marker's line runs on its top edge, an end marker's on its bottom edge.
BarDrawing marker_drawing(const BarLook& look, bool start);
// A collapse bar's line runs through its middle, after the text when one is drawn.
BarDrawing collapse_bar_drawing(const BarLook& look, int32_t text_width);
// Bars stand at the left margin: the box's left edge and align-point x become 0.
shpBox at_left_margin(const shpBox& box);
