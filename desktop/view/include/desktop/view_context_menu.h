// The context menu of a worksheet window: which commands of the command table it offers for the
// place of the click (a region, several marked regions, free space), and the menu built from
// them with its items greyed and checked by the table's context-menu rules.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "desktop/command_table.h"

class QMenu;
class QWidget;
class docDocument;

namespace desk {

enum class MenuPlace { region, several_regions, free_space };

// Where the menu is asked for: the current region, else one marked region, is a region.
MenuPlace context_menu_place(const docDocument& doc);
// The commands of a place in menu order; 0 is a separator.
std::span<const int> context_menu_commands(MenuPlace place);

// What the free-space menu may add beyond its place: Clear Custom Display Bits (the preference
// "ClearOperatorDisplayAttributes") and the developer's entries (once the Debugger has run).
struct ContextMenuExtras {
  bool clear_display_bits = false;
  bool debugger = false;
};
// The commands of the menu at the document's cursor: a region's, with the layer and separation
// commands when other regions overlap it; free space's, with the area commands for the area at
// the cursor (only collapsing in an e-book) and the insertions unless the worksheet is an e-book
// or protected from editing.
std::vector<int> context_menu_commands(docDocument& doc, const ContextMenuExtras& extras);

// The menu of the commands that the table knows and `accepted` lets through, each run in
// `context` when chosen (a failure shows its message; the menu never throws). Separators at the
// ends or doubled are left out. Null when no item is left.
std::unique_ptr<QMenu> build_context_menu(std::span<const int> ids, const CommandContext& context,
                                          const std::function<bool(int)>& accepted, QWidget* parent);

}  // namespace desk
