// Who the floating math palettes belong to: the window they float over and whose worksheet
// their buttons act on. The main window installs what carries a change out; e-book and
// resource-centre windows hand the palettes over when they become active (and back when they
// close or preview a print).
#pragma once

#include <functional>

#include "desktop/command_table.h"

class QWidget;

namespace desk {

// `window` null: the main window owns the palettes again. `context` gives the worksheet and
// view the buttons act on while `window` owns them (empty: the main window's).
using PaletteOwnerHandler = std::function<void(QWidget* window, std::function<CommandContext()> context)>;

// Installs (or, empty, removes) what hands the palettes to a window.
void set_palette_owner_handler(PaletteOwnerHandler handler);
// Hands the floating palettes to `window`; nothing without a handler.
void reown_palettes(QWidget* window, std::function<CommandContext()> context = {});

}  // namespace desk
