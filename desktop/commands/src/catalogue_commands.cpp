// The commands of the catalogue and format dialogs: Insert Function, Insert Unit, the result
// format and math options sheets, opened by the window side.
#include "command_conditions.h"
#include "command_parts.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/insert_unit_model.h"

namespace desk::parts {

CommandState rule_catalogue(const CommandContext& c) { return {rules::core(c) != nullptr && c.target != nullptr, -1, {}}; }

bool run_insert_function(CommandContext& c) {
  if (rules::core(c) == nullptr || c.target == nullptr) return false;
  c.target->insert_function_dialog();
  return true;
}

bool run_insert_matrix(CommandContext& c) {
  if (rules::core(c) == nullptr || c.target == nullptr) return false;
  c.target->insert_matrix_dialog();
  return true;
}

// A worksheet without a unit system has no units to offer: the status line says so.
bool run_insert_unit(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr || c.target == nullptr) return false;
  if (worksheet_unit_system(*d) == 0) {
    c.target->show_status_text(Msg("NeedUnitSystem"));
    return false;
  }
  c.target->insert_unit_dialog();
  return true;
}

bool run_result_format(CommandContext& c) {
  if (rules::core(c) == nullptr || c.target == nullptr) return false;
  return c.target->result_format_dialog(*c.document);
}

// A worksheet without an engine has no math options.
bool run_math_options(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr || d->engine() == nullptr || c.target == nullptr) return false;
  if (!c.target->math_options_dialog(*c.document)) return false;
  d->UpdateAllViews(HINT_RESULTS);
  return true;
}

// The math styles of the worksheet; its views show them again when they were changed.
bool run_math_styles(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr || c.target == nullptr) return false;
  return c.target->math_styles_dialog(*c.document);
}

}  // namespace desk::parts
