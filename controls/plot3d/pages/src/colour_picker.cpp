#include "plot3d/pages/colour_picker.h"

#include <cstring>

#include "plot3d/settings_number.h"
#include "valuehelpers/registry_dword.h"

namespace plot3d::pages {

namespace colour_picker_detail {

constexpr std::array<Colour, 40> kFixed = {
    rgb(0, 0, 0),       rgb(156, 49, 0),    rgb(49, 49, 0),     rgb(0, 49, 0),      rgb(0, 49, 99),
    rgb(0, 0, 132),     rgb(49, 49, 156),   rgb(49, 49, 49),    rgb(132, 0, 0),     rgb(255, 99, 0),
    rgb(132, 132, 0),   rgb(0, 132, 0),     rgb(0, 132, 132),   rgb(0, 0, 255),     rgb(99, 99, 156),
    rgb(132, 132, 132), rgb(255, 0, 0),     rgb(255, 156, 0),   rgb(156, 206, 0),   rgb(49, 156, 99),
    rgb(49, 206, 206),  rgb(49, 99, 255),   rgb(132, 0, 132),   rgb(148, 148, 148), rgb(255, 0, 255),
    rgb(255, 206, 0),   rgb(255, 255, 0),   rgb(0, 255, 0),     rgb(0, 255, 244),   rgb(0, 206, 255),
    rgb(156, 49, 99),   rgb(198, 198, 198), rgb(255, 156, 206), rgb(255, 206, 156), rgb(255, 255, 156),
    rgb(206, 255, 206), rgb(206, 255, 255), rgb(156, 206, 255), rgb(206, 156, 255), rgb(255, 255, 255),
};

std::array<Colour, 48> initial_table() {
  std::array<Colour, 48> t{};
  for (size_t i = 0; i < 48; ++i) t[i] = i < 40 ? kFixed[i] : kDefaultButtonColour;
  return t;
}

std::array<Colour, 48> g_table = initial_table();

bool write_custom_colours(const std::array<Colour, 48>& table) {
  uint8_t bytes[32];
  for (size_t k = 0; k < 8; ++k) {
    for (size_t b = 0; b < 4; ++b) bytes[4 * k + b] = static_cast<uint8_t>(table[40 + k] >> (8 * b));
  }
  HKEY key = open_registry_subkey(kPickerSettingsKey, KEY_WRITE);
  if (!key) return false;
  const LONG rc = RegSetValueExA(key, kCustomColoursValue, 0, REG_BINARY, bytes, sizeof bytes);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

}  // namespace colour_picker_detail

std::array<Colour, 48>& colour_table() { return colour_picker_detail::g_table; }
void reset_colour_table() { colour_picker_detail::g_table = colour_picker_detail::initial_table(); }

void ColouredButton::set_colour(Colour c) {
  if (c == colour_) return;
  colour_ = c;
  if (onUpdate) onUpdate(c);
  changed = true;
}

void ColouredButton::colour_picked(Colour c) {
  set_colour(c);
  if (onPageModified) onPageModified();
}

QuickColourPicker::QuickColourPicker(std::function<void(Colour)> listener)
    : listener_(std::move(listener)),
      lastSlot_(read_registry_dword(kPickerSettingsKey, kLastCustomSlotValue, -1)) {}

void QuickColourPicker::show(int x, int y) {
  uint8_t bytes[32];
  const size_t n = read_registry_value(kPickerSettingsKey, kCustomColoursValue, bytes, sizeof bytes);
  auto& table = colour_table();
  for (size_t k = 0; k < n / 4; ++k) {
    Colour c = 0;
    for (size_t b = 0; b < 4; ++b) c |= static_cast<Colour>(bytes[4 * k + b]) << (8 * b);
    table[40 + k] = c;
  }
  originX_ = x;
  originY_ = y;
  tornOff_ = false;
  title_.clear();
  open_ = true;
}

bool QuickColourPicker::command(int id) {
  if (id >= kFirstFixedCommand && id < kFirstFixedCommand + 48) {
    pick(colour_table()[static_cast<size_t>(id - kFirstFixedCommand)]);
    return true;
  }
  return false;
}

void QuickColourPicker::more_colours(std::optional<Colour> chosen) {
  if (!chosen) return;
  // A stored slot outside 0..7 starts the cycle again at slot 0.
  const int slot = lastSlot_ >= 0 && lastSlot_ < 8 ? (lastSlot_ + 1) % 8 : 0;
  lastSlot_ = slot;
  auto& table = colour_table();
  table[40 + static_cast<size_t>(slot)] = *chosen;
  colour_picker_detail::write_custom_colours(table);
  write_registry_dword(kPickerSettingsKey, kLastCustomSlotValue, static_cast<uint32_t>(slot));
  pick(*chosen);
}

void QuickColourPicker::moved_to(int x, int y) {
  if (tornOff_) return;
  const long dx = x - originX_, dy = y - originY_;
  if (dx * dx + dy * dy > 400) {
    tornOff_ = true;
    title_ = "Color";
  }
}

void QuickColourPicker::focus_lost(bool to_picker_button, bool to_other_program) {
  if (to_picker_button || to_other_program || tornOff_) return;
  open_ = false;
}

void QuickColourPicker::key(int character) {
  if (character == 27) open_ = false;
}

void QuickColourPicker::pick(Colour c) {
  if (listener_) listener_(c);
  open_ = false;
}

}  // namespace plot3d::pages
