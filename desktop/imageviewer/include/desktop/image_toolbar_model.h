// The image viewer's floating tool bar as a model: the read-out of the pixel under the mouse and
// the screen place the bar was last left at, remembered for the whole process.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace desk {

// The five read-out fields: column, row, red, green, blue.
std::array<std::string, 5> toolbar_readout(uint32_t position, uint32_t colour);
// The position word of a pixel: row in the high 16 bits, column in the low 16 bits.
inline uint32_t toolbar_position(int x, int y) {
  return (static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF);
}

struct ToolbarPlace {
  int x = 0, y = 0;
  bool operator==(const ToolbarPlace&) const = default;
};

// Where the tool bar was last moved to (nothing until it has been placed).
std::optional<ToolbarPlace> remembered_toolbar_place();
void remember_toolbar_place(ToolbarPlace place);
// Forgets the place (tests).
void reset_toolbar_place();

}  // namespace desk
