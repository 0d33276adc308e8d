// The evaluation style and tab stops commands: the worksheet's own settings, closed to a
// worksheet protected at level 2 or above.
#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"

namespace desk::parts {

CommandState rule_text_format_dialog(const CommandContext& c) {
  return rules::idle_and(rules::core(c) != nullptr && rules::level(c) < 2);
}

bool run_eval_style(CommandContext& c) {
  if (rules::core(c) == nullptr || c.target == nullptr) return false;
  return c.target->eval_style_dialog(*c.document);
}

// Through the application host's Tabs box: a text region's paragraphs or the worksheet's stops.
bool run_format_tabs(CommandContext& c) {
  docDocument* d = rules::core(c);
  return d != nullptr && d->On_IDM_FORMAT_TABS() != 0;
}

}  // namespace desk::parts
