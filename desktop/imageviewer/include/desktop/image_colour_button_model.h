// The colour button of the image viewer's dialogs as a model: the colour it shows (grey until
// set), whether it was ever changed, and the quick picker's forty colours.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace desk {

// Picker commands: 108 + the colour's place in the table.
inline constexpr uint32_t kPickerFirstCommand = 108;
inline constexpr int kPickerColours = 40;

// Entry i in five rows of eight, 0x00BBGGRR.
const std::array<uint32_t, kPickerColours>& picker_colours();
// The colour of a picker command; nothing for another command.
std::optional<uint32_t> picker_colour_of(uint32_t command);

class ColourButtonModel {
 public:
  uint32_t colour() const { return colour_; }
  bool changed() const { return changed_; }
  // True when the colour differs (the parent is then told).
  bool set_colour(uint32_t colour);

 private:
  uint32_t colour_ = 0x808080;
  bool changed_ = false;
};

}  // namespace desk
