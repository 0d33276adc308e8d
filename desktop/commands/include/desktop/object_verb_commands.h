#pragma once
// The Edit menu's object entry (command 57872): the verbs of the component the properties
// commands work on (the current component equation, else the one selected), asked of its buddy
// or, without one, of its control, or of the embedded object that is current or alone
// selected; verb n runs as command 57872 + n.
#include <functional>

#include "desktop/command_table.h"
#include "resources/language_resources.h"

class QAction;

namespace desk {

inline constexpr int kObjectVerbCommand = 57872;

// The entry as the menu shows it now: greyed "&Object" without a component, greyed
// "<type> &Object" for one without verbs, the single verb's command, or a popup of the verbs.
ContextMenuItem object_verb_menu_entry(const CommandContext& context);
// Runs verb (command - 57872) on the embedded object or the component's buddy (its control
// without one); false without either, or for a command beside 57872 to 57887.
bool run_object_verb_command(CommandContext& context, int command);

// Brings the action of command 57872 to the entry: a submenu of the verbs while there are
// several (made anew only when they change), none otherwise. Its items run their verbs in the
// context `provider` gives when one is chosen.
void update_object_verb_action(QAction& action, const CommandContext& now,
                               const std::function<CommandContext()>& provider);

}  // namespace desk
