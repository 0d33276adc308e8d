// The command table: one row a command, in menu order.
#include "desktop/command_table.h"

#include <algorithm>
#include <exception>
#include <string>

#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"

namespace desk {

namespace {

using namespace parts;
using S = CommandScope;

template <int N>
CommandState recent_rule(const CommandContext& c) { return rule_recent(c, N); }
template <int N>
bool recent_run(CommandContext& c) { return run_recent(c, N); }
template <int Command>
CommandState bar_rule(const CommandContext& c) { return rule_bar(c, Command); }
template <int Command>
bool bar_run(CommandContext& c) { return run_bar(c, Command); }
template <int Command>
CommandState format_rule(const CommandContext& c) { return rule_format(c, Command); }
template <int Command>
bool format_run(CommandContext& c) { return run_format(c, Command); }

// The plot format commands: the current region's plot or the document's defaults, through the
// window's format sheet.
CommandState graph_format_rule(const CommandContext& c) {
  return {c.target != nullptr && rules::core(c) != nullptr, -1, {}};
}
template <bool Polar, bool Defaults>
bool graph_format_run(CommandContext& c) {
  return c.document != nullptr && c.target != nullptr && c.target->format_graph(*c.document, Polar, Defaults);
}

constexpr const char* kFile = "&File";
constexpr const char* kEdit = "&Edit";
constexpr const char* kView = "&View";
constexpr const char* kViewBars = "&View/&Toolbars";
constexpr const char* kInsert = "&Insert";
constexpr const char* kFormat = "F&ormat";
constexpr const char* kText = "F&ormat/&Text";
constexpr const char* kColor = "F&ormat/&Color";
constexpr const char* kGraph = "F&ormat/&Graph";
constexpr const char* kMath = "&Math";
constexpr const char* kTools = "&Tools";
constexpr const char* kWindow = "&Window";
constexpr const char* kHelp = "&Help";
constexpr const char* kNoMenu = "";

// Numbers the resource numbering does not give: chosen clear of every numbered command.
constexpr int ID_FILE_EXPORT_PDF = 15060;
constexpr int ID_FILE_OPEN_URL = 15062;
constexpr int IDM_INTERRUPT = 15063;
constexpr int IDM_INSERT_FUNCTION = 15070;
constexpr int IDM_INSERT_UNIT = 15071;
constexpr int IDM_NUMERICALRESULTFMT = 15072;
constexpr int IDM_MATHOPTIONS = 15073;
constexpr int IDM_INSERT_MATRIX = 15074;

const CommandInfo kCommands[] = {
    // id, name, menu, text, shortcut, image, scope, rule, handler
    {57600, "ID_FILE_NEW", kFile, "&New", "Ctrl+N", "document-new", S::Application, rule_idle, run_new},
    {15004, "ID_FILE_NEW_TEMPLATE", kFile, "New from &Template...", "Ctrl+Shift+N", "", S::Application, rule_idle,
     run_new_from_template},
    {57601, "ID_FILE_OPEN", kFile, "&Open...", "Ctrl+O", "document-open", S::Application, rule_idle, run_open},
    {ID_FILE_OPEN_URL, "ID_FILE_OPEN_URL", kFile, "Open &Location...", "Ctrl+L", "", S::Application, rule_idle,
     run_open_url},
    {57602, "ID_FILE_CLOSE", kFile, "&Close", "Ctrl+W", "document-close", S::Document, rule_document, run_close},
    {57603, "ID_FILE_SAVE", kFile, "&Save", "Ctrl+S", "document-save", S::Document, rule_save, run_save},
    {57604, "ID_FILE_SAVE_AS", kFile, "Save &As...", "Ctrl+Shift+S", "document-save-as", S::Document,
     rule_document, run_save_as},
    {40012, "ID_FILE_SAVE_AS_WEB_PAGE", kFile, "Save as &Web Page...", "", "text-html", S::Document,
     rule_document, run_export_web_page},
    {32999, "IDM_WEB_OPTIONS", kFile, "HT&ML Options...", "", "", S::Application, rule_idle, run_web_options},
    {ID_FILE_EXPORT_PDF, "ID_FILE_EXPORT_PDF", kFile, "&Export as PDF...", "", "application-pdf", S::Document,
     rule_document, run_export_pdf},
    {57605, "ID_FILE_PAGE_SETUP", kFile, "Page Set&up...", "", "document-page-setup", S::Document, rule_document,
     run_page_setup},
    {57609, "ID_FILE_PRINT_PREVIEW", kFile, "Print Pre&view", "", "document-print-preview", S::Document,
     rule_document, run_print_preview},
    {57607, "ID_FILE_PRINT", kFile, "&Print...", "Ctrl+P", "document-print", S::Document, rule_document, run_print},
    {57616, "ID_FILE_MRU_FILE1", kFile, "Recent File 1", "", "", S::Application, recent_rule<0>, recent_run<0>},
    {57617, "ID_FILE_MRU_FILE2", kFile, "Recent File 2", "", "", S::Application, recent_rule<1>, recent_run<1>},
    {57618, "ID_FILE_MRU_FILE3", kFile, "Recent File 3", "", "", S::Application, recent_rule<2>, recent_run<2>},
    {57619, "ID_FILE_MRU_FILE4", kFile, "Recent File 4", "", "", S::Application, recent_rule<3>, recent_run<3>},
    {57665, "ID_APP_EXIT", kFile, "E&xit", "Ctrl+Q", "application-exit", S::Application, rule_always, run_exit},

    {57643, "ID_EDIT_UNDO", kEdit, "&Undo", "Ctrl+Z", "edit-undo", S::View, rule_undo, run_undo},
    {57644, "ID_EDIT_REDO", kEdit, "&Redo", "Ctrl+Y", "edit-redo", S::View, rule_redo, run_redo},
    {57635, "ID_EDIT_CUT", kEdit, "Cu&t", "Ctrl+X", "edit-cut", S::View, rule_cut, run_cut},
    {57634, "ID_EDIT_COPY", kEdit, "&Copy", "Ctrl+C", "edit-copy", S::View, rule_copy, run_copy},
    {57637, "ID_EDIT_PASTE", kEdit, "&Paste", "Ctrl+V", "edit-paste", S::View, rule_paste, run_paste},
    {525, "IDM_DELETE_REGIONS", kEdit, "&Delete", "Ctrl+D", "edit-delete", S::View, rule_delete_regions,
     run_delete_regions},
    {587, "IDM_SELECT_ALL", kEdit, "Select &All", "Ctrl+A", "edit-select-all", S::View, rule_select_all,
     run_select_all},
    {598, "IDM_CHECK_SPELLING", kEdit, "Check &Spelling...", "", "tools-check-spelling", S::View, rule_check_spelling,
     run_check_spelling},
    {46, "IDM_INSERTLINE", kEdit, "&Insert Line", "Ctrl+F9", "", S::View, rule_insert_line, run_insert_line},
    {45, "IDM_DELETELINE", kEdit, "D&elete Line", "Ctrl+F10", "", S::View, rule_delete_line, run_delete_line},

    {59392, "ID_VIEW_TOOLBAR", kViewBars, "&Standard", "", "", S::Application, bar_rule<59392>, bar_run<59392>},
    {59398, "ID_VIEW_FORMATBAR", kViewBars, "&Formatting", "", "", S::Application, bar_rule<59398>,
     bar_run<59398>},
    {59393, "ID_VIEW_STATUS_BAR", kView, "Status &Bar", "", "", S::Application, bar_rule<59393>, bar_run<59393>},
    {611, "IDM_VIEW", kView, "&Regions", "", "", S::View, rule_view_mode, run_view_mode},
    {617, "IDM_ZOOM", kView, "&Zoom...", "", "zoom-in", S::View, rule_zoom, run_zoom},
    {582, "IDM_REDRAW", kView, "&Refresh", "Ctrl+R", "view-refresh", S::View, rule_redraw, run_redraw},
    {15001, "ID_VIEW_PREFERENCES", kView, "&Preferences...", "", "preferences-system", S::Application, rule_idle,
     run_preferences},

    {606, "IDM_TEXTREGION", kInsert, "&Text Region", "", "insert-text", S::View, rule_text_region, run_text_region},
    {605, "IDM_TEXTEQN", kInsert, "&Math Region", "", "", S::View, rule_math_region, run_math_region},
    {592, "IDM_SETLOCK", kInsert, "&Area", "", "", S::View, rule_insert_area, run_insert_area},
    {622, "IDM_PAGEBREAK", kInsert, "Page &Break", "", "", S::View, rule_page_break, run_page_break},
    {552, "IDM_INCLUDE", kInsert, "&Reference...", "", "", S::View, rule_include, run_include},
    {IDM_INSERT_FUNCTION, "IDM_INSERT_FUNCTION", kInsert, "&Function...", "Ctrl+E", "", S::View, rule_catalogue,
     run_insert_function},
    {IDM_INSERT_UNIT, "IDM_INSERT_UNIT", kInsert, "&Unit...", "", "", S::View, rule_catalogue, run_insert_unit},
    {IDM_INSERT_MATRIX, "IDM_INSERT_MATRIX", kInsert, "Matri&x...", "", "", S::View, rule_catalogue,
     run_insert_matrix},

    {400, "ID_FORMAT_BOLD", kText, "&Bold", "Ctrl+B", "format-text-bold", S::View, format_rule<FMT_BOLD>,
     format_run<FMT_BOLD>},
    {401, "ID_FORMAT_ITALIC", kText, "&Italic", "Ctrl+I", "format-text-italic", S::View, format_rule<FMT_ITALIC>,
     format_run<FMT_ITALIC>},
    {402, "ID_FORMAT_UNDERLINE", kText, "&Underline", "Ctrl+U", "format-text-underline", S::View,
     format_rule<FMT_UNDERLINE>, format_run<FMT_UNDERLINE>},
    {411, "ID_FORMAT_SUPERSCRIPT", kText, "Su&perscript", "", "format-text-superscript", S::View,
     format_rule<FMT_SUPERSCRIPT>, format_run<FMT_SUPERSCRIPT>},
    {412, "ID_FORMAT_SUBSCRIPT", kText, "Subs&cript", "", "format-text-subscript", S::View,
     format_rule<FMT_SUBSCRIPT>, format_run<FMT_SUBSCRIPT>},
    {403, "ID_FORMAT_ALIGN_LEFT", kText, "Align &Left", "", "format-justify-left", S::View,
     format_rule<FMT_ALIGN_LEFT>, format_run<FMT_ALIGN_LEFT>},
    {405, "ID_FORMAT_ALIGN_CENTER", kText, "C&enter", "", "format-justify-center", S::View,
     format_rule<FMT_ALIGN_CENTER>, format_run<FMT_ALIGN_CENTER>},
    {404, "ID_FORMAT_ALIGN_RIGHT", kText, "Align &Right", "", "format-justify-right", S::View,
     format_rule<FMT_ALIGN_RIGHT>, format_run<FMT_ALIGN_RIGHT>},
    {409, "ID_FORMAT_BULLETS", kText, "B&ullets", "", "format-list-unordered", S::View, format_rule<FMT_BULLETS>,
     format_run<FMT_BULLETS>},
    {410, "ID_FORMAT_NUMBERING", kText, "&Numbering", "", "format-list-ordered", S::View,
     format_rule<FMT_NUMBERING>, format_run<FMT_NUMBERING>},
    {506, "IDM_BCKCOLOR", kColor, "&Background...", "", "", S::View, rule_background_color,
     run_background_color},
    {551, "IDM_HILITECOLOR", kColor, "&Highlight...", "", "", S::View, rule_highlight_color, run_highlight_color},
    {549, "IDM_HIGHLIGHT_EQN", kFormat, "&Highlight Region", "", "", S::View, rule_highlight_equation,
     run_highlight_equation},
    {590, "IDM_SEPARATE", kFormat, "&Separate Regions", "", "", S::View, rule_separate, run_separate},
    {140, "IDM_ALIGNHORZ", kFormat, "Align Regions &Across", "", "align-vertical-center", S::View, rule_align,
     run_align_across},
    {502, "IDM_ALIGNVERT", kFormat, "Align Regions &Down", "", "align-horizontal-left", S::View, rule_align,
     run_align_down},
    {580, "IDM_PROPERTIES", kFormat, "Propert&ies...", "", "document-properties", S::View, rule_properties,
     run_properties},
    {565, "IDM_LOCK", kFormat, "&Lock Area...", "", "", S::View, rule_lock_area, run_lock_area},
    {609, "IDM_UNLOCK", kFormat, "&Unlock Area...", "", "", S::View, rule_unlock_area, run_unlock_area},
    {646, "IDM_PROTECT", kFormat, "&Protect Worksheet...", "", "", S::View, rule_protect, run_protect},
    {615, "IDM_XYGRAPH_FORMAT", kGraph, "&X-Y Plot...", "", "", S::View, graph_format_rule,
     graph_format_run<false, false>},
    {576, "IDM_POLARGRAPH_FORMAT", kGraph, "&Polar Plot...", "", "", S::View, graph_format_rule,
     graph_format_run<true, false>},
    {543, "IDM_GLOBALRECTGRAPHFMT", kGraph, "Default X-&Y Plot Format...", "", "", S::View, graph_format_rule,
     graph_format_run<false, true>},
    {542, "IDM_GLOBALPOLARFMT", kGraph, "Default P&olar Plot Format...", "", "", S::View, graph_format_rule,
     graph_format_run<true, true>},
    {IDM_NUMERICALRESULTFMT, "IDM_NUMERICALRESULTFMT", kFormat, "&Result...", "", "", S::View, rule_catalogue,
     run_result_format},

    {507, "IDM_CALCSCREEN", kMath, "&Calculate", "F9", "view-refresh", S::View, rule_calculate, run_calculate},
    {579, "IDM_PROCESS", kMath, "Calculate &Worksheet", "Ctrl+Shift+F9", "", S::View, rule_calculate,
     run_calculate_worksheet},
    {505, "IDM_AUTOMATIC", kMath, "&Automatic Calculation", "", "", S::View, rule_automatic, run_automatic},
    {IDM_INTERRUPT, "IDM_INTERRUPT", kMath, "&Interrupt Calculation", "Ctrl+Pause", "process-stop",
     S::Application, rule_interrupt, run_interrupt},
    {571, "IDM_OPTIMIZE", kMath, "&Optimization", "", "", S::View, rule_optimize, run_optimize},
    {IDM_MATHOPTIONS, "IDM_MATHOPTIONS", kMath, "&Options...", "", "", S::View, rule_catalogue, run_math_options},

    {532, "IDM_EQUATION_ON_OFF", kTools, "&Disable Evaluation", "", "", S::View, rule_equation_on_off,
     run_equation_on_off},
    {32889, "IDM_OPTIMIZE_EQN", kTools, "&Optimize Region", "", "", S::View, rule_optimize_equation,
     run_optimize_equation},

    {57650, "ID_WINDOW_CASCADE", kWindow, "&Cascade", "", "", S::Application, rule_windows, run_cascade},
    {57651, "ID_WINDOW_TILE_HORZ", kWindow, "Tile &Horizontally", "", "", S::Application, rule_windows,
     run_tile_horizontal},
    {57652, "ID_WINDOW_TILE_VERT", kWindow, "Tile &Vertically", "", "", S::Application, rule_windows,
     run_tile_vertical},

    {57670, "ID_HELP", kHelp, "&Help Topics", "F1", "help-contents", S::Application, rule_idle, run_help},
    {15000, "ID_HELP_TIP", kHelp, "&Tip of the Day...", "", "", S::Application, rule_idle, run_tip},
    {57664, "ID_APP_ABOUT", kHelp, "&About Tessary...", "", "help-about", S::Application, rule_idle, run_about},

    // Keys the view hands on by identifier; no menu item.
    {181, "IDM_ENTER", kNoMenu, "Enter", "", "", S::View, rule_in_view, run_enter},
    {236, "IDM_SHIFT_ENTER", kNoMenu, "Shift+Enter", "", "", S::View, rule_in_view, run_shift_enter},
    {197, "IDM_SHIFT_SPACE", kNoMenu, "Shift+Space", "", "", S::View, rule_in_view, run_shift_space},
    {5800, "IDM_SHOW_LABEL", kNoMenu, "Show Region Label", "", "", S::View, rule_in_view, run_show_label},
};

// The first command of each group after the first in its menu.
constexpr int kGroupStarts[] = {57603, 57605, 57616, 57665,  // File
                                46,                          // Edit
                                611, 15001,                  // View
                                592,                         // Insert
                                549, 580, 565,               // Format
                                571,                         // Math
                                57664};                      // Help

}  // namespace

std::span<const CommandInfo> command_table() { return kCommands; }

bool command_starts_group(int id) { return std::find(std::begin(kGroupStarts), std::end(kGroupStarts), id) != std::end(kGroupStarts); }

const CommandInfo* find_command(int id) {
  const auto it = std::find_if(std::begin(kCommands), std::end(kCommands), [id](const CommandInfo& c) { return c.id == id; });
  return it != std::end(kCommands) ? &*it : nullptr;
}

const CommandInfo* find_command(std::string_view name) {
  const auto it =
      std::find_if(std::begin(kCommands), std::end(kCommands), [name](const CommandInfo& c) { return c.name == name; });
  return it != std::end(kCommands) ? &*it : nullptr;
}

CommandState command_state(int id, const CommandContext& context) {
  const CommandInfo* info = find_command(id);
  if (info == nullptr) return {};
  // While a calculation runs the worksheet is not read: view commands are off, their check
  // marks stay as they were.
  if (info->scope == CommandScope::View && rules::busy()) return {false, -1, {}};
  try {
    return info->rule(context);
  } catch (...) {
    return {};
  }
}

bool run_command(int id, CommandContext& context) {
  const CommandInfo* info = find_command(id);
  if (info == nullptr || !command_state(id, context).enabled) return false;
  try {
    return info->handler(context);
  } catch (const std::exception& e) {
    show_error((std::string("The command could not be completed: ") + e.what()).c_str());
  } catch (...) {
    show_error("The command could not be completed.");
  }
  return false;
}

}  // namespace desk
