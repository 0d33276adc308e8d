// Cut, Copy and Paste: the worksheet's clipboard exchange on the active document, which the
// host hands on to the system's clipboard.
#include "clipboard/worksheet_clipboard.h"
#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetcore/region.h"

namespace desk::parts {

using namespace rules;

namespace {

// Something to copy: a region being edited or marked regions.
bool clipboard_commands_have_selection(const CommandContext& c) {
  return core(c) != nullptr && (current(c) != nullptr || marked(c));
}

bool clipboard_commands_done(docDocument& d, bool changed) {
  if (changed) d.UpdateAllViews(HINT_REDRAW);
  return true;
}

}  // namespace

CommandState rule_copy(const CommandContext& c) { return idle_and(clipboard_commands_have_selection(c)); }
CommandState rule_cut(const CommandContext& c) {
  return idle_and(clipboard_commands_have_selection(c) && level(c) == 0 && !locked(c));
}
CommandState rule_paste(const CommandContext& c) { return idle_and(core(c) != nullptr && level(c) == 0 && !locked(c)); }

bool run_copy(CommandContext& c) {
  docDocument* d = core(c);
  return d != nullptr && copy_to_clipboard(*d);
}

bool run_cut(CommandContext& c) {
  docDocument* d = core(c);
  return d != nullptr && clipboard_commands_done(*d, cut_to_clipboard(*d));
}

bool run_paste(CommandContext& c) {
  docDocument* d = core(c);
  return d != nullptr && clipboard_commands_done(*d, paste_from_clipboard(*d) != 0);
}

bool run_paste_special(CommandContext& c) {
  return c.document != nullptr && c.target != nullptr && c.target->paste_special_dialog(*c.document);
}

}  // namespace desk::parts
