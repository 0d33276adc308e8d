#pragma once
// The rules and handlers the command table names, by the file that holds them.
#include <string>

#include "desktop/command_table.h"

class docDocumentView;
class eqRegion;

namespace desk::parts {

// The windows the Window menu lists by number; More Windows... lists them all.
inline constexpr int kListedWindows = 9;

// ---- application commands (app_commands.cpp): the CommandTarget's work
CommandState rule_idle(const CommandContext&);
CommandState rule_always(const CommandContext&);
CommandState rule_document(const CommandContext&);
CommandState rule_save(const CommandContext&);
CommandState rule_recent(const CommandContext&, int index);
CommandState rule_windows(const CommandContext&);
// Entry `index` of the Window menu's list of windows; More Windows... past the entries shown.
CommandState rule_window_entry(const CommandContext&, int index);
CommandState rule_more_windows(const CommandContext&);
CommandState rule_bar(const CommandContext&, int command);
CommandState rule_interrupt(const CommandContext&);

// Commands the target runs alone, or on the active document; false without them.
template <void (CommandTarget::*work)()>
bool target_run(CommandContext& c) {
  if (c.target == nullptr) return false;
  (c.target->*work)();
  return true;
}
template <void (CommandTarget::*work)(CTessaryDoc&)>
bool document_run(CommandContext& c) {
  if (c.target == nullptr || c.document == nullptr) return false;
  (c.target->*work)(*c.document);
  return true;
}
bool run_page_setup(CommandContext&);
// File Send Mail: a copy of the worksheet to the desktop's mail program.
bool run_send_mail(CommandContext&);
bool run_recent(CommandContext&, int index);
bool run_window_entry(CommandContext&, int index);
bool run_bar(CommandContext&, int command);
bool run_help(CommandContext&);
// Help > Developer's Reference and Author's Reference (help_reference_commands.cpp): a help page
// of the manual; a box names the page when it is not installed.
bool run_help_reference(CommandContext&, const char* page);
template <const char* page>
bool help_reference_run(CommandContext& c) {
  return run_help_reference(c, page);
}
inline constexpr char kDeveloperReferencePage[] = "automation.html";
inline constexpr char kAuthorReferencePage[] = "ebooks.html";
bool run_interrupt(CommandContext&);
// File Check In and Check Out of a library worksheet: shown only where they apply.
CommandState rule_check_in(const CommandContext&);
CommandState rule_check_out(const CommandContext&);
bool run_check_in(CommandContext&);
bool run_check_out(CommandContext&);

// ---- view commands (view_commands.cpp): the view record and the document
CommandState rule_select_all(const CommandContext&);
CommandState rule_delete_regions(const CommandContext&);
CommandState rule_separate(const CommandContext&);
CommandState rule_align(const CommandContext&);
CommandState rule_insert_line(const CommandContext&);
CommandState rule_delete_line(const CommandContext&);
CommandState rule_page_break(const CommandContext&);
CommandState rule_include(const CommandContext&);
// ---- component commands (component_commands.cpp)
CommandState rule_insert_component(const CommandContext&);
bool run_insert_component(CommandContext&);
CommandState rule_component_properties(const CommandContext&);
// Format > Graph > 3-D Plot: a 3-D plot's own sheet (run_component_properties).
CommandState rule_plot3d_format(const CommandContext&);
bool run_component_properties(CommandContext&);
// The component equation those commands work on: the current math region, else the only
// selected region; null when that hosts no control.
eqRegion* component_target(const CommandContext&);
// Edit > Object (object_verb_commands.cpp): the component's verbs.
CommandState rule_object_verb(const CommandContext&);
bool run_object_verb(CommandContext&);
// ---- the Insert menu's components (component_insert_commands.cpp)
const char* wizard_component_prog_id(int id);
// A component by ProgID at the cursor, as the insertion wizard's choice; false when it could not
// be made (nothing changed then).
bool insert_wizard_component(CommandContext& c, const std::string& prog_id);
template <int Id>
bool run_wizard_component(CommandContext& c) {
  const char* prog_id = wizard_component_prog_id(Id);
  return prog_id != nullptr && insert_wizard_component(c, prog_id);
}
CommandState rule_insert_area(const CommandContext&);
CommandState rule_view_mode(const CommandContext&);
CommandState rule_zoom(const CommandContext&);
CommandState rule_redraw(const CommandContext&);
CommandState rule_background_color(const CommandContext&);
CommandState rule_highlight_color(const CommandContext&);
CommandState rule_calculate(const CommandContext&);
CommandState rule_automatic(const CommandContext&);
CommandState rule_optimize(const CommandContext&);
CommandState rule_optimize_equation(const CommandContext&);
CommandState rule_equation_on_off(const CommandContext&);
CommandState rule_highlight_equation(const CommandContext&);
CommandState rule_in_view(const CommandContext&);
CommandState rule_text_region(const CommandContext&);
CommandState rule_math_region(const CommandContext&);
CommandState rule_protect(const CommandContext&);

bool run_select_all(CommandContext&);
// ---- region and area dialogs (sheet_dialog_commands.cpp)
CommandState rule_properties(const CommandContext&);
CommandState rule_lock_area(const CommandContext&);
CommandState rule_unlock_area(const CommandContext&);
bool run_properties(CommandContext&);
bool run_lock_area(CommandContext&);
bool run_unlock_area(CommandContext&);
// ---- document palette (palette_commands.cpp)
CommandState rule_doc_palette(const CommandContext&);
bool run_doc_palette(CommandContext&);
CommandState rule_generate_palette(const CommandContext&);
bool run_generate_palette(CommandContext&);
// ---- collapsing and expanding areas (area_fold_commands.cpp)
CommandState rule_collapse_area(const CommandContext&);
CommandState rule_expand_area(const CommandContext&);
bool run_collapse_area(CommandContext&);
bool run_expand_area(CommandContext&);
bool run_web_options(CommandContext&);
CommandState rule_goto_page(const CommandContext&);
bool run_goto_page(CommandContext&);
CommandState rule_header_footer(const CommandContext&);
bool run_header_footer(CommandContext&);
CommandState rule_trace_error(const CommandContext&);
bool run_trace_error(CommandContext&);
CommandState rule_solver_dialog(const CommandContext&);
// ---- smaller view commands (view_core_commands.cpp)
CommandState rule_view_document(const CommandContext&);
bool run_region_attributes(CommandContext&);
bool run_smart_math(CommandContext&);
bool run_complete_scalar_result(CommandContext&);
bool run_annotation_color(CommandContext&);
CommandState rule_text_script(const CommandContext&);
bool run_text_script(CommandContext&, int script);
bool run_debugger(CommandContext&);
bool run_clear_display_bits(CommandContext&);
// The message table as its dump writes it: a heading, then each key padded to column 35 and its text.
std::string message_table_text();
bool run_dump_message_table(CommandContext&);
bool run_solver_options(CommandContext&);
bool run_solver_report(CommandContext&);
bool run_insert_lines(CommandContext&);
bool run_delete_lines(CommandContext&);
// ---- Undo and Redo (undo_commands.cpp)
CommandState rule_undo(const CommandContext&);
CommandState rule_redo(const CommandContext&);
bool run_undo(CommandContext&);
bool run_redo(CommandContext&);
// ---- Cut, Copy and Paste (clipboard_commands.cpp)
CommandState rule_cut(const CommandContext&);
CommandState rule_copy(const CommandContext&);
CommandState rule_paste(const CommandContext&);
bool run_cut(CommandContext&);
bool run_copy(CommandContext&);
bool run_paste(CommandContext&);
bool run_paste_special(CommandContext&);
// ---- spelling (spelling_commands.cpp)
CommandState rule_check_spelling(const CommandContext&);
bool run_check_spelling(CommandContext&);
bool run_delete_regions(CommandContext&);
bool run_separate(CommandContext&);
bool run_align_across(CommandContext&);
bool run_align_down(CommandContext&);
bool run_insert_line(CommandContext&);
bool run_delete_line(CommandContext&);
bool run_page_break(CommandContext&);
bool run_include(CommandContext&);
bool run_insert_area(CommandContext&);
bool run_view_mode(CommandContext&);
bool run_zoom(CommandContext&);
bool run_redraw(CommandContext&);
bool run_background_color(CommandContext&);
bool run_highlight_color(CommandContext&);
bool run_calculate(CommandContext&);
bool run_calculate_worksheet(CommandContext&);
bool run_automatic(CommandContext&);
bool run_optimize(CommandContext&);
bool run_optimize_equation(CommandContext&);
bool run_equation_on_off(CommandContext&);
bool run_highlight_equation(CommandContext&);
bool run_enter(CommandContext&);
bool run_shift_enter(CommandContext&);
bool run_shift_space(CommandContext&);
bool run_text_region(CommandContext&);
bool run_math_region(CommandContext&);
bool run_protect(CommandContext&);
bool run_show_label(CommandContext&);

// ---- character and paragraph commands (format_commands.cpp): the insertion point's format
CommandState rule_format(const CommandContext&, int command);
bool run_format(CommandContext&, int command);

// ---- catalogue and format dialogs (catalogue_commands.cpp)
CommandState rule_catalogue(const CommandContext&);
bool run_insert_function(CommandContext&);
bool run_insert_unit(CommandContext&);
bool run_insert_matrix(CommandContext&);
bool run_result_format(CommandContext&);
bool run_math_options(CommandContext&);
bool run_math_styles(CommandContext&);

// ---- evaluation style and tab stops (text_format_commands.cpp)
CommandState rule_text_format_dialog(const CommandContext&);
bool run_eval_style(CommandContext&);
bool run_format_tabs(CommandContext&);
CommandState rule_text_font(const CommandContext&);
bool run_text_font(CommandContext&);
CommandState rule_text_styles(const CommandContext&);
// ---- developer commands (developer_commands.cpp)
CommandState rule_equation_debug_view(const CommandContext&);
bool run_equation_debug_view(CommandContext&);
bool run_region_walk(CommandContext&);
bool run_editing_trees(CommandContext&);
bool run_text_styles(CommandContext&);
bool run_paragraph(CommandContext&);
CommandState rule_hyperlink(const CommandContext&);
bool run_hyperlink(CommandContext&);

// ---- editing and navigation (edit_commands.cpp)
using ViewOperation = void (docDocumentView::*)();
CommandState rule_find(const CommandContext&);
// The key code with its modifiers (0 or 1 each) to the view record; Tab and back tab record no
// undo step of their own.
bool run_key(CommandContext&, int code, int shift, int ctrl, int alt);
bool run_view_operation(CommandContext&, ViewOperation operation);
bool run_scroll_page_up(CommandContext&);
bool run_scroll_page_down(CommandContext&);
bool run_find(CommandContext&);
bool run_replace(CommandContext&);
bool run_smart_repaginate(CommandContext&);

// ---- insert commands (insert_commands.cpp)
CommandState rule_insert_math(const CommandContext&);
CommandState rule_in_math(const CommandContext&);

// ---- the Symbolics menu (symbolic_commands.cpp)
// What a command needs of the current equation: a symbolic expression, a variable at the cursor,
// a variable or number (transforms), a matrix.
enum class SymbolicGroup { expression, variable, transform, matrix };
CommandState rule_symbolic(const CommandContext&, SymbolicGroup group);
bool run_symbolic(CommandContext&, int command);

}  // namespace desk::parts
