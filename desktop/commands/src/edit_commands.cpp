// The worksheet view's editing and navigation commands: keys with their modifiers sent to the
// view record, the record's cursor and page moves, Find and Replace, Go to Page.
#include <string>

#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetcore/document_host.h"
#include "sheetcore/document_view.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/undo_suspension.h"

namespace desk::parts {

namespace edit_commands {

constexpr int kTabKey = -223;
constexpr int kBackTabKey = -224;

}  // namespace edit_commands

CommandState rule_find(const CommandContext& c) { return rules::idle_and(c.view != nullptr && c.target != nullptr); }

bool run_key(CommandContext& c, int code, int shift, int ctrl, int alt) {
  if (c.view == nullptr) return false;
  if (code == edit_commands::kTabKey || code == edit_commands::kBackTabKey) {
    // Tab and back tab move between placeholders: no undo step of their own. A recorder someone
    // else has stopped stays stopped.
    docDocument* doc = rules::core(c);
    UndoRecordingPause pause(doc != nullptr && doc->framework() != nullptr ? &doc->framework()->undo_manager()
                                                                           : nullptr);
    c.view->send_key(code, shift, ctrl, alt);
    return true;
  }
  c.view->send_key(code, shift, ctrl, alt);
  return true;
}

bool run_view_operation(CommandContext& c, ViewOperation operation) {
  if (c.view == nullptr) return false;
  (c.view->*operation)();
  return true;
}

bool run_scroll_page_up(CommandContext& c) {
  if (c.view == nullptr) return false;
  c.view->scroll_pages_up(0);
  return true;
}

bool run_scroll_page_down(CommandContext& c) {
  if (c.view == nullptr) return false;
  c.view->scroll_pages_down(0);
  return true;
}

bool run_find(CommandContext& c) {
  if (c.document == nullptr || c.target == nullptr) return false;
  c.target->find_replace_dialog(*c.document, true);
  return true;
}

bool run_replace(CommandContext& c) {
  if (c.document == nullptr || c.target == nullptr) return false;
  c.target->find_replace_dialog(*c.document, false);
  return true;
}

// Smart page division; Undo goes back to the standard division.
bool run_smart_repaginate(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr) return false;
  d->initialize_vert_boundary_array(true);
  d->UpdateAllViews(HINT_REDRAW);
  if (d->framework() != nullptr) d->framework()->undo_manager().Add("CRepaginateUndoUnit");
  return true;
}

}  // namespace desk::parts
