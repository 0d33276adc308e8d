#include "sheetcore/bar_drawing.h"

namespace {

BarDrawing common(const BarLook& look) {
  BarDrawing d;
  const int32_t w = look.show_icon ? look.icon_width : 0;
  d.text = bar_text(look);
  d.text_x = w + 3;
  d.baseline_y = look.height - 2;
  d.line = look.show_border;
  d.line_x0 = w + 1;
  return d;
}

}  // namespace

std::string bar_text(const BarLook& look) {
  const bool name = look.show_name && !look.name.empty();
  const bool stamp = look.show_time_stamp && look.locked;
  std::string text = name ? look.name : std::string();
  if (name && stamp) text += " - ";
  if (stamp) text += look.time_stamp;
  return text;
}

BarDrawing marker_drawing(const BarLook& look, bool start) {
  BarDrawing d = common(look);
  d.line_y = start ? 0 : look.height;
  return d;
}

BarDrawing collapse_bar_drawing(const BarLook& look, int32_t text_width) {
  BarDrawing d = common(look);
  if (!d.text.empty()) d.line_x0 = (look.show_icon ? look.icon_width : 0) + text_width + 5 + 1;
  d.line_y = look.height / 2;
  return d;
}

shpBox at_left_margin(const shpBox& box) {
  return shpBox(0, box.top(), box.right(), box.bottom(), 0, box.alignPtY());
}
