#include "desktop/palette_owner.h"

#include <utility>

namespace desk {

namespace {
PaletteOwnerHandler& palette_owner_handler() {
  static PaletteOwnerHandler handler;
  return handler;
}
}  // namespace

void set_palette_owner_handler(PaletteOwnerHandler handler) { palette_owner_handler() = std::move(handler); }

void reown_palettes(QWidget* window, std::function<CommandContext()> context) {
  if (palette_owner_handler()) palette_owner_handler()(window, std::move(context));
}

}  // namespace desk
