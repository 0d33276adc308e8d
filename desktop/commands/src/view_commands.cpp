// The worksheet view's commands: rules over the document's state, work through the view record
// and the document.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_ambients.h"

namespace desk::parts {

using namespace rules;

namespace {

// Below the free cursor an area would be placed over these heights; none may reach another area.
constexpr int32_t kAreaProbes[] = {0, 36, 50, 86};

bool has_document(const CommandContext& c) { return core(c) != nullptr; }

// A lock marker or collapse bar whose area is locked.
bool locked_marker(docDocument& d, docRegion* r) {
  if (r == nullptr || (r->region_type() != RK_LOCK && r->region_type() != RK_COLLAPSE_BAR)) return false;
  const int handle = d.locked_areas().handle_of(r);
  return handle != 0 && d.locked_areas().state_of(handle, 0) != 0;
}

// 0xRRGGBB as the dialogs exchange colours.
long rgb_of(const tsryRGBcolor& c) { return (long{c.red()} << 16) | (long{c.green()} << 8) | c.blue(); }
tsryRGBcolor color_of(long rgb) {
  return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
}

// Everything drawn afresh: no region's kept picture is shown again, and the whole window is
// painted, so that nothing drawn before stays, inside the regions or between them.
void redraw_all(docDocument& d) {
  for (docRegion* r = d.first_region(); r != nullptr; r = docDocument::next_region(r)) r->forget_drawing();
  d.invalidate_all_regions();
  d.UpdateAllViews(HINT_PAGES);
}

}  // namespace

CommandState rule_select_all(const CommandContext& c) { return idle_and(region_count(c) > 0 && level(c) < 3); }

CommandState rule_delete_regions(const CommandContext& c) {
  docDocument* d = core(c);
  if (d == nullptr || locked(c)) return idle_and(false);
  if (docRegion* r = current(c)) {
    if (locked_marker(*d, r)) return idle_and(false);
  } else if (d->selection_has_unpaired_lock() != 0 || d->selection_is_in_lock_area() != 0) {
    return idle_and(false);
  }
  return idle_and(d->check_delete_delete() == 0);
}

CommandState rule_separate(const CommandContext& c) {
  return idle_and((!has_document(c) || level(c) <= 1) && region_count(c) > 0);
}

CommandState rule_align(const CommandContext& c) {
  const docDocument* d = core(c);
  return idle_and(d != nullptr && level(c) < 2 && d->first_marked() != nullptr &&
                  d->first_marked() != d->last_marked());
}

CommandState rule_insert_line(const CommandContext& c) {
  return idle_and(c.view != nullptr && level(c) <= 1 && region_count(c) > 0 &&
                  !(free_space(c) && locked(c)) && c.view->get_insertlines_max() > 0);
}

CommandState rule_delete_line(const CommandContext& c) {
  docDocument* d = core(c);
  return idle_and(c.view != nullptr && level(c) <= 1 && region_count(c) > 0 &&
                  !(current(c) != nullptr && current(c)->region_type() == RK_LOCK && locked_marker(*d, current(c))) &&
                  !(free_space(c) && locked(c)) &&
                  c.view->get_deletelines_max() > 0);
}

CommandState rule_page_break(const CommandContext& c) {
  return idle_and(has_document(c) && !locked(c) && level(c) <= 1 && free_space(c) && !marked(c));
}

CommandState rule_include(const CommandContext& c) {
  return idle_and(free_space(c) && !marked(c) && !locked(c) && level(c) < 2);
}

// A new area goes at the free cursor, outside every area, with room below it.
CommandState rule_insert_area(const CommandContext& c) {
  docDocument* d = core(c);
  if (d == nullptr || level(c) >= 2 || !free_space(c) || marked(c)) return idle_and(false);
  const int32_t y = d->cursor_delta().y;
  for (int32_t probe : kAreaProbes)
    if (d->locked_areas().find_at_y(y + probe) != nullptr) return idle_and(false);
  return idle_and(true);
}

CommandState rule_view_mode(const CommandContext& c) {
  const docDocument* d = core(c);
  return {!busy() && d != nullptr, d != nullptr && d->view_mode() ? 1 : 0, {}};
}

CommandState rule_zoom(const CommandContext& c) { return idle_and(c.view != nullptr); }
CommandState rule_redraw(const CommandContext& c) { return idle_and(has_document(c)); }
CommandState rule_background_color(const CommandContext& c) { return idle_and(has_document(c) && level(c) < 2); }
CommandState rule_highlight_color(const CommandContext& c) { return idle_and(has_document(c) && level(c) <= 1); }
CommandState rule_calculate(const CommandContext& c) { return idle_and(c.view != nullptr && engine_ready(c)); }

CommandState rule_automatic(const CommandContext& c) {
  const docDocument* d = core(c);
  return {!busy() && c.view != nullptr, d != nullptr && !d->get_inhibit() ? 1 : 0, {}};
}

CommandState rule_optimize(const CommandContext& c) {
  const bool on = c.view != nullptr && engine_ready(c);
  return {!busy() && on, on && core(c)->Optimize() ? 1 : 0, {}};
}

CommandState rule_optimize_equation(const CommandContext& c) {
  const eqRegion* eq = current_math(c);
  const bool on = c.view != nullptr && engine_ready(c) && eq != nullptr && eq->can_optimize();
  return {!busy() && on, on && eq->should_optimize() ? 1 : 0, {}};
}

CommandState rule_equation_on_off(const CommandContext& c) {
  const eqRegion* eq = current_math(c);
  CommandState s = idle_and(c.view != nullptr && eq != nullptr);
  s.text = s.enabled && eq->get_inhibit() != 0 ? "&Enable Evaluation" : "&Disable Evaluation";
  return s;
}

CommandState rule_highlight_equation(const CommandContext& c) {
  return idle_and(c.view != nullptr && current_math(c) != nullptr);
}

CommandState rule_in_view(const CommandContext& c) { return idle_and(c.view != nullptr); }

// A text region starts at the free cursor; below 100 percent the view cannot edit text.
CommandState rule_text_region(const CommandContext& c) {
  return idle_and(c.view != nullptr && !locked(c) && level(c) <= 1 && !marked(c) && free_space(c) &&
                  c.view->zoom() >= 100);
}

// In text a math region embedded at the insertion point; in free space a new one at the crosshair.
CommandState rule_math_region(const CommandContext& c) {
  return idle_and(c.view != nullptr &&
                  (kind(c) == RK_TEXT || (free_space(c) && !locked(c) && !marked(c) && level(c) <= 1)));
}

CommandState rule_protect(const CommandContext& c) {
  CommandState s = idle_and(has_document(c));
  s.text = level(c) == 0 ? "Protect &Worksheet..." : "Unprotect &Worksheet...";
  return s;
}

// ---- work

namespace {

// Calls a view operation; false without a view.
template <class Work>
bool on_view(CommandContext& c, Work work) {
  if (c.view == nullptr) return false;
  work(*c.view);
  return true;
}

}  // namespace

bool run_select_all(CommandContext& c) { return on_view(c, [](docDocumentView& v) { v.cmd_select_all(); }); }
bool run_delete_regions(CommandContext& c) { return on_view(c, [](docDocumentView& v) { v.cmd_delete_regions(); }); }
bool run_separate(CommandContext& c) { return on_view(c, [](docDocumentView& v) { v.cmd_separate(); }); }
bool run_align_across(CommandContext& c) { return on_view(c, [](docDocumentView& v) { v.cmd_align_horizontal(); }); }
bool run_align_down(CommandContext& c) { return on_view(c, [](docDocumentView& v) { v.cmd_align_vertical(); }); }
bool run_insert_line(CommandContext& c) { return on_view(c, [](docDocumentView& v) { v.cmd_insert_line(); }); }
bool run_delete_line(CommandContext& c) { return on_view(c, [](docDocumentView& v) { v.cmd_delete_line(); }); }
bool run_page_break(CommandContext& c) { return on_view(c, [](docDocumentView& v) { v.cmd_page_break(); }); }
bool run_insert_area(CommandContext& c) { return on_view(c, [](docDocumentView& v) { v.insert_area(); }); }
bool run_calculate(CommandContext& c) { return on_view(c, [](docDocumentView& v) { v.cmd_calculate_screen(); }); }
bool run_calculate_worksheet(CommandContext& c) {
  return on_view(c, [](docDocumentView& v) { v.cmd_calculate_worksheet(); });
}
bool run_optimize(CommandContext& c) { return on_view(c, [](docDocumentView& v) { v.cmd_toggle_optimization(); }); }
bool run_optimize_equation(CommandContext& c) {
  return on_view(c, [](docDocumentView& v) { v.cmd_toggle_optimize_equation(); });
}
bool run_equation_on_off(CommandContext& c) { return on_view(c, [](docDocumentView& v) { v.cmd_toggle_equation(); }); }
bool run_highlight_equation(CommandContext& c) {
  return on_view(c, [](docDocumentView& v) { v.cmd_highlight_equation(); });
}
bool run_enter(CommandContext& c) { return on_view(c, [](docDocumentView& v) { v.enter(); }); }

bool run_view_mode(CommandContext& c) {
  return on_view(c, [](docDocumentView& v) {
    v.cmd_toggle_view_mode();
    v.document()->UpdateAllViews(HINT_REDRAW);
  });
}

// With calculation switched off it is switched on (and the worksheet calculated); otherwise off.
bool run_automatic(CommandContext& c) {
  return on_view(c, [](docDocumentView& v) {
    if (v.document()->get_inhibit())
      v.cmd_automatic();
    else
      v.toggle_automatic();
  });
}

// In a math region Shift+Enter is the Enter step; elsewhere it leaves the region downward.
bool run_shift_enter(CommandContext& c) {
  const bool math = current_math(c) != nullptr;
  return on_view(c, [math](docDocumentView& v) { math ? v.enter() : v.shift_enter(); });
}

// Shift+Space is a space in a text region and nothing elsewhere.
bool run_shift_space(CommandContext& c) {
  if (kind(c) != RK_TEXT) return false;
  return on_view(c, [](docDocumentView& v) { v.space_key(); });
}

// The typed quote that starts a text region in free space.
bool run_text_region(CommandContext& c) {
  constexpr int kQuoteKey = 34;
  return on_view(c, [](docDocumentView& v) { v.send_key(kQuoteKey, 0, 0, 0); });
}

bool run_math_region(CommandContext& c) {
  if (free_space(c)) return c.view != nullptr && core(c)->insert_equation_at_cursor() != nullptr;
  return on_view(c, [](docDocumentView& v) { v.cmd_text_equation(); });
}

// Protection without a password is lifted at once; otherwise the dialogs decide. Either way the
// regions that exist now are the ones the protection was set over.
bool run_protect(CommandContext& c) {
  docDocument* d = core(c);
  if (d == nullptr) return false;
  bool changed = false;
  if (d->get_protected() > 0 && d->get_protect_password().empty()) {
    d->put_protected(0);
    c.document->SetModifiedFlag(true);
    changed = true;
  } else if (c.target != nullptr) {
    changed = c.target->protect_dialog(*c.document, d->get_protected() > 0);
  }
  if (!changed) return false;
  d->set_handbook_region_tag_ub(d->get_last_region_tag());
  hosted_ambients::notify_ambient_change(*d, hosted_ambients::kEnabledChanged);
  d->UpdateAllViews(HINT_REDRAW);
  return true;
}

// The current region's tag and how many regions come before it in reading order (nested ones
// too), as the status text: a debugging aid.
bool run_show_label(CommandContext& c) {
  docDocument* d = core(c);
  docRegion* r = current(c);
  if (d == nullptr || r == nullptr || c.target == nullptr) return false;
  std::vector<docRegion*> regions;
  d->deep_regions(regions);
  const auto at = std::find(regions.begin(), regions.end(), r);
  c.target->show_status_text("Region label is:" + std::to_string(r->get_region_tag()) +
                             " ,Region count:" + std::to_string(at - regions.begin()));
  return true;
}

bool run_redraw(CommandContext& c) {
  docDocument* d = core(c);
  if (d == nullptr) return false;
  redraw_all(*d);
  return true;
}

bool run_zoom(CommandContext& c) {
  if (c.view == nullptr || c.target == nullptr) return false;
  const std::optional<int> percent = c.target->ask_zoom(c.view->zoom());
  if (!percent || *percent <= 0) return false;
  c.view->set_zoom(*percent);
  c.view->document()->UpdateAllViews(HINT_REDRAW);
  return true;
}

bool run_include(CommandContext& c) {
  if (c.view == nullptr || c.target == nullptr) return false;
  const auto chosen = c.target->ask_include(!c.document->GetPathName().empty());
  if (!chosen || chosen->path.empty()) return false;
  c.view->include_file(chosen->path.c_str(), chosen->relative ? 1 : 0);
  return true;
}

// The dialog's default choice gives white; every answer redraws the worksheet.
bool run_background_color(CommandContext& c) {
  docDocument* d = core(c);
  if (d == nullptr || c.target == nullptr) return false;
  const std::optional<long> chosen = c.target->choose_color_of_kind(rgb_of(d->get_reg_background_color()), 0);
  if (chosen)
    d->set_local_background_color(*chosen < 0 ? tsryRGBcolor(255, 255, 255) : color_of(*chosen));
  redraw_all(*d);
  return chosen.has_value();
}

// The default choice gives the system's highlight colour; Cancel changes nothing.
bool run_highlight_color(CommandContext& c) {
  docDocument* d = core(c);
  if (d == nullptr || c.target == nullptr) return false;
  const std::optional<long> chosen = c.target->choose_color_of_kind(rgb_of(d->get_region_hilight_color()), 4);
  if (!chosen) return false;
  d->set_region_hilight_color(*chosen < 0 ? tsryRGBcolor(static_cast<tsry_color>(12)) : color_of(*chosen));
  redraw_all(*d);
  return true;
}

}  // namespace desk::parts
