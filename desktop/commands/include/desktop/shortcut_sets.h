#pragma once
// The two keyboard-shortcut sets of the program ("Preferences"/"WinKeys"): the standard set is
// the command table's own keys; the program's own set is the function-key set, which puts the
// file and clipboard commands on function keys and Insert/Delete combinations.
#include <string_view>

#include "desktop/command_table.h"

namespace desk {

enum class ShortcutSet : int { own = 0, standard = 1 };

// The set of a stored "WinKeys" value: 0 is the own set, anything else the standard set.
inline ShortcutSet shortcut_set_of(int win_keys) { return win_keys == 0 ? ShortcutSet::own : ShortcutSet::standard; }

// The key of a command in a set (portable text; empty: none).
std::string_view command_shortcut(const CommandInfo& info, ShortcutSet set);

}  // namespace desk
