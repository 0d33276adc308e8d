// The Properties sheet, the area lock and go-to-page dialogs: their rules read the worksheet; the
// dialogs run through the window side.
#include <string>

#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/property_targets.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/region_commands.h"
#include "sheetmath/hosted_ambients.h"

namespace desk::parts {

namespace sheet_dialog_commands {

// Whether a region's top-left corner lies in a locked area.
bool in_locked_area(docDocument& d, docRegion* r) {
  const shpBox b = r->getBox();
  return d.locked_areas().locked_at({b.left(), b.top()}, 0) != 0;
}

bool area_at_cursor(docDocument& d) { return d.locked_areas().find_for_point(d.cursor_delta()) != nullptr; }

}  // namespace sheet_dialog_commands

CommandState rule_properties(const CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr) return {};
  const std::vector<docRegion*> targets = propsheet::target_regions(*d);
  bool open = !targets.empty();
  for (docRegion* r : targets) open = open && !sheet_dialog_commands::in_locked_area(*d, r);
  return rules::idle_and(open);
}

CommandState rule_lock_area(const CommandContext& c) {
  docDocument* d = rules::core(c);
  return rules::idle_and(d != nullptr && sheet_dialog_commands::area_at_cursor(*d) && !rules::locked(c));
}

CommandState rule_unlock_area(const CommandContext& c) {
  docDocument* d = rules::core(c);
  return rules::idle_and(d != nullptr && sheet_dialog_commands::area_at_cursor(*d) && rules::locked(c));
}

bool run_properties(CommandContext& c) {
  if (c.document == nullptr || c.target == nullptr) return false;
  return c.target->properties_dialog(*c.document);
}

// Controls in a locked area take no mouse: they are asked again after a lock or an unlock.
static void tell_controls_enabled_changed(CommandContext& c) {
  if (docDocument* d = c.document->core()) hosted_ambients::notify_ambient_change(*d, hosted_ambients::kEnabledChanged);
}

// The Lock Area or Unlock Area dialog; the worksheet is redrawn after a change.
static bool change_area_lock(CommandContext& c, bool unlock) {
  if (c.document == nullptr || c.target == nullptr) return false;
  if (!c.target->area_lock_dialog(*c.document, unlock)) return false;
  tell_controls_enabled_changed(c);
  c.document->UpdateAllViews(HINT_REDRAW);
  return true;
}

bool run_lock_area(CommandContext& c) { return change_area_lock(c, false); }
bool run_unlock_area(CommandContext& c) { return change_area_lock(c, true); }

bool run_web_options(CommandContext& c) {
  if (c.target == nullptr) return false;
  c.target->web_options();
  return true;
}

CommandState rule_goto_page(const CommandContext& c) { return rules::idle_and(c.view != nullptr); }

// A chosen page is scrolled to the top of the view.
bool run_goto_page(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr || c.view == nullptr || c.target == nullptr) return false;
  int across = 0;
  int down = 0;
  d->get_number_of_pages(across, down);
  const int page = c.target->ask_goto_page(down, c.view->current_page_number());
  if (page <= 0) return false;
  c.view->goto_page(page);
  return true;
}

// The header and footer dialog: with a worksheet that is not protected beyond its regions.
CommandState rule_header_footer(const CommandContext& c) {
  return rules::idle_and(rules::core(c) != nullptr && rules::level(c) <= 1);
}

bool run_header_footer(CommandContext& c) {
  if (rules::core(c) == nullptr || c.target == nullptr) return false;
  if (!c.target->header_footer_dialog(*c.document)) return false;
  c.document->UpdateAllViews(HINT_REDRAW);
  return true;
}

namespace {

// Blank lines inserted or deleted by the count asked, within the most the worksheet allows.
bool change_blank_lines(CommandContext& c, bool insert) {
  if (c.view == nullptr || c.target == nullptr) return false;
  const int maximum = insert ? c.view->get_insertlines_max() : c.view->get_deletelines_max();
  const int count = maximum > 0 ? c.target->ask_line_count(insert, maximum) : 0;
  if (count <= 0) return false;
  const std::string text = std::to_string(count);
  if (insert)
    c.view->insert_lines(text.c_str());
  else
    c.view->delete_lines(text.c_str());
  return true;
}

}  // namespace

bool run_insert_lines(CommandContext& c) { return change_blank_lines(c, true); }
bool run_delete_lines(CommandContext& c) { return change_blank_lines(c, false); }

// A math region at the cursor that shows an error of the engine.
CommandState rule_trace_error(const CommandContext& c) {
  docDocument* d = rules::core(c);
  docRegion* r = d != nullptr ? d->current_region() : nullptr;
  eqRegion* eq = r != nullptr ? r->castToEq() : nullptr;
  return rules::idle_and(c.view != nullptr && eq != nullptr && eq->GetError() != nullptr);
}

bool run_trace_error(CommandContext& c) {
  if (c.document == nullptr || c.view == nullptr || c.target == nullptr) return false;
  c.target->error_trace_dialog(*c.document, *c.view);
  return true;
}

// The solve block's dialogs: for a current equation that holds one.
CommandState rule_solver_dialog(const CommandContext& c) {
  eqRegion* eq = rules::current_math(c);
  uint32_t words[2] = {0, 0};
  return rules::idle_and(c.target != nullptr && eq != nullptr && solver_option_words(*eq, words));
}

// A confirmed choice recalculates the block; the worksheet counts as changed either way.
bool run_solver_options(CommandContext& c) {
  eqRegion* eq = rules::current_math(c);
  uint32_t words[2] = {0, 0};
  if (eq == nullptr || c.target == nullptr || !solver_option_words(*eq, words)) return false;
  const bool confirmed = c.target->solver_options_dialog(words);
  if (confirmed) set_solver_option_words(*eq, words);
  if (docDocument* d = rules::core(c)) d->document_changed(1);
  return confirmed;
}

bool run_solver_report(CommandContext& c) {
  eqRegion* eq = rules::current_math(c);
  uint32_t words[2] = {0, 0};
  if (eq == nullptr || c.target == nullptr || !solver_option_words(*eq, words)) return false;
  c.target->solver_report_dialog(solver_report(*eq));
  return true;
}

}  // namespace desk::parts
