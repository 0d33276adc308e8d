// Undo and Redo: one step of the active worksheet's history, with the step's name in the menu.
#include <string>

#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetcore/document_host.h"
#include "sheetcore/framework_document.h"

namespace desk::parts {

namespace {

UndoUnits* undo_commands_history(const CommandContext& c) {
  docDocument* d = rules::core(c);
  return d != nullptr && d->framework() != nullptr ? &d->framework()->undo_manager() : nullptr;
}

// Enabled with "&Undo Typing" ... while the history has a step, else "&Undo" disabled.
CommandState undo_commands_state(const CommandContext& c, const char* verb, bool redo) {
  CommandState s;
  std::string description;
  const UndoUnits* history = undo_commands_history(c);
  const bool step = history != nullptr && (redo ? history->last_redo_description(description)
                                                : history->last_undo_description(description));
  s = rules::idle_and(step);
  s.text = verb;
  if (step && !description.empty()) s.text += " " + description;
  return s;
}

}  // namespace

CommandState rule_undo(const CommandContext& c) { return undo_commands_state(c, "&Undo", false); }
CommandState rule_redo(const CommandContext& c) { return undo_commands_state(c, "&Redo", true); }

bool run_undo(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr || undo_commands_history(c) == nullptr) return false;
  d->tsUNDO_CMD();
  return true;
}

bool run_redo(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr || undo_commands_history(c) == nullptr) return false;
  d->tsREDO_CMD();
  return true;
}

}  // namespace desk::parts
