#include "desktop/image_toolbar_model.h"

namespace desk {

namespace {
std::optional<ToolbarPlace>& toolbar_place_store() {
  static std::optional<ToolbarPlace> place;
  return place;
}
}  // namespace

std::array<std::string, 5> toolbar_readout(uint32_t position, uint32_t colour) {
  return {std::to_string(position & 0xFFFF), std::to_string(position >> 16), std::to_string(colour & 0xFF),
          std::to_string((colour >> 8) & 0xFF), std::to_string((colour >> 16) & 0xFF)};
}

std::optional<ToolbarPlace> remembered_toolbar_place() { return toolbar_place_store(); }
void remember_toolbar_place(ToolbarPlace place) { toolbar_place_store() = place; }
void reset_toolbar_place() { toolbar_place_store().reset(); }

}  // namespace desk
