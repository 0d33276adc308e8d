// The evaluation style, tab stops, character and hyperlink commands: the worksheet's own settings, closed to a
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

// The character properties of the current text region's selection.
CommandState rule_text_font(const CommandContext& c) {
  return rules::idle_and(rules::current(c) != nullptr && rules::kind(c) == 1);
}

bool run_text_font(CommandContext& c) {
  if (rules::current(c) == nullptr || rules::kind(c) != 1 || c.target == nullptr) return false;
  return c.target->text_font_dialog(*c.document);
}

// The Text Styles dialog: any worksheet open to formatting.
CommandState rule_text_styles(const CommandContext& c) {
  return rules::idle_and(rules::core(c) != nullptr && rules::level(c) <= 1);
}

bool run_text_styles(CommandContext& c) {
  if (rules::core(c) == nullptr || c.target == nullptr) return false;
  return c.target->text_styles_dialog(*c.document);
}

// The paragraph properties of the current text region's selection.
bool run_paragraph(CommandContext& c) {
  if (rules::current(c) == nullptr || rules::kind(c) != 1 || c.target == nullptr) return false;
  return c.target->paragraph_dialog(*c.document);
}

// A link goes on the current region (or its selected text) of a worksheet open to editing.
CommandState rule_hyperlink(const CommandContext& c) {
  return rules::idle_and(rules::current(c) != nullptr && rules::level(c) < 2 && !rules::locked(c));
}

bool run_hyperlink(CommandContext& c) {
  if (rules::current(c) == nullptr || c.target == nullptr) return false;
  return c.target->hyperlink_dialog(*c.document);
}

}  // namespace desk::parts
