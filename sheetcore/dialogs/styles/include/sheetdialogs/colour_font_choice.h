// The colour and font choosers without widgets: the 16 standard colours of the colour list, the
// colour dialog's titles and outcome, and the family names shortened before they are stored.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Windows-style colour values: red in the low byte, flag bits in the top byte.
inline constexpr uint32_t kPaletteColourFlag = 0x02000000;
inline constexpr uint32_t rgb_value(uint8_t r, uint8_t g, uint8_t b) {
  return r | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

struct StandardColour {
  const char* key;  // message key of the name
  uint32_t rgb;
};

// The colour list's entries in order.
const std::array<StandardColour, 16>& standard_colours();
// The entry whose colour equals the colour's red, green and blue, or -1.
int standard_colour_index(uint32_t colour);
// The entry's colour, or -1 for an index outside the list.
long standard_colour_at(int index);

// The colour dialog's title key by kind (0 background, 1 text, 2 equation, 3 annotation,
// 4 highlight); null for any other kind (the dialog keeps its own title).
const char* colour_dialog_title_key(int kind);

// What the colour dialog ended with.
struct ColourDialogOutcome {
  bool ok = false;             // OK pressed
  uint32_t chosen = 0;         // the chosen red, green and blue
  bool default_pressed = false;
};

// The caller's colour after the dialog: a chosen colour that differs from the given value
// taken whole (flag bits included) is stored with the palette flag. `is_default` tells whether
// the default button was pressed. True when the colour changed or the default was asked for.
bool apply_colour_choice(const ColourDialogOutcome& outcome, uint32_t& colour, bool& is_default);

// The family as stored: a name of at least 5 characters whose last two characters are the
// screen or printer font abbreviation loses its last four.
std::string stored_font_family(const std::string& family);

