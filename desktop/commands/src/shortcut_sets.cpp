#include "desktop/shortcut_sets.h"

namespace desk {

namespace {

struct OwnKey {
  int id;
  std::string_view key;
};

// The own set's keys where they differ from the table's; the rest of the table stays.
constexpr OwnKey kOwnSetKeys[] = {
    {57600, "F7"},             // New
    {57601, "F5"},             // Open
    {57603, "F6"},             // Save
    {57635, "Shift+Del"},      // Cut
    {57634, "Ctrl+Ins"},       // Copy
    {57637, "Shift+Ins"},      // Paste
    {57643, "Alt+Backspace"},  // Undo
    {57636, "Ctrl+F5"},        // Find
    {57641, "Shift+F5"},       // Replace
};

}  // namespace

std::string_view command_shortcut(const CommandInfo& info, ShortcutSet set) {
  if (set == ShortcutSet::own)
    for (const OwnKey& k : kOwnSetKeys)
      if (k.id == info.id) return k.key;
  return info.shortcut;
}

}  // namespace desk
