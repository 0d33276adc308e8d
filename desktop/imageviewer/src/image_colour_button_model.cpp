#include "desktop/image_colour_button_model.h"

namespace desk {

namespace {
constexpr uint32_t picker_rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}
}  // namespace

const std::array<uint32_t, kPickerColours>& picker_colours() {
  static const std::array<uint32_t, kPickerColours> table = {
      picker_rgb(0, 0, 0),       picker_rgb(156, 49, 0),    picker_rgb(49, 49, 0),     picker_rgb(0, 49, 0),
      picker_rgb(0, 49, 99),     picker_rgb(0, 0, 132),     picker_rgb(49, 49, 156),   picker_rgb(49, 49, 49),
      picker_rgb(132, 0, 0),     picker_rgb(255, 99, 0),    picker_rgb(132, 132, 0),   picker_rgb(0, 132, 0),
      picker_rgb(0, 132, 132),   picker_rgb(0, 0, 255),     picker_rgb(99, 99, 156),   picker_rgb(132, 132, 132),
      picker_rgb(255, 0, 0),     picker_rgb(255, 156, 0),   picker_rgb(156, 206, 0),   picker_rgb(49, 156, 99),
      picker_rgb(49, 206, 206),  picker_rgb(49, 99, 255),   picker_rgb(132, 0, 132),   picker_rgb(148, 148, 148),
      picker_rgb(255, 0, 255),   picker_rgb(255, 206, 0),   picker_rgb(255, 255, 0),   picker_rgb(0, 255, 0),
      picker_rgb(0, 255, 244),   picker_rgb(0, 206, 255),   picker_rgb(156, 49, 99),   picker_rgb(198, 198, 198),
      picker_rgb(255, 156, 206), picker_rgb(255, 206, 156), picker_rgb(255, 255, 156), picker_rgb(206, 255, 206),
      picker_rgb(206, 255, 255), picker_rgb(156, 206, 255), picker_rgb(206, 156, 255), picker_rgb(255, 255, 255)};
  return table;
}

std::optional<uint32_t> picker_colour_of(uint32_t command) {
  if (command < kPickerFirstCommand || command >= kPickerFirstCommand + kPickerColours) return std::nullopt;
  return picker_colours()[command - kPickerFirstCommand];
}

bool ColourButtonModel::set_colour(uint32_t colour) {
  if (colour == colour_) return false;
  colour_ = colour;
  changed_ = true;
  return true;
}

}  // namespace desk
