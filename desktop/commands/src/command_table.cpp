// The command table: one row a command, in menu order.
#include "desktop/command_table.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include <algorithm>
#include <exception>
#include <string>

#include "command_conditions.h"
#include "command_parts.h"
#include "desktop/animation_command.h"
#include "desktop/resource_center_command.h"
#include "desktop/script_window_command.h"
#include "graphformat/configuration_file.h"
#include "platform/message_texts.h"
#include "graphformat/current_plot.h"
#include "sheetgraph/graph2d.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/message_boxes.h"

namespace desk {

namespace {

using namespace parts;
using S = CommandScope;

template <int N>
CommandState recent_rule(const CommandContext& c) { return rule_recent(c, N); }
template <int N>
bool recent_run(CommandContext& c) { return run_recent(c, N); }
template <int N>
CommandState window_rule(const CommandContext& c) { return rule_window_entry(c, N); }
template <int N>
bool window_run(CommandContext& c) { return run_window_entry(c, N); }
template <bool Forward>
bool next_window_run(CommandContext& c) {
  if (c.target == nullptr) return false;
  c.target->window_next(Forward);
  return true;
}
bool new_window_run(CommandContext& c) {
  if (c.target == nullptr || c.document == nullptr) return false;
  c.target->new_window(*c.document);
  return true;
}
bool more_windows_run(CommandContext& c) {
  if (c.target == nullptr) return false;
  c.target->more_windows();
  return true;
}
template <int Command>
CommandState bar_rule(const CommandContext& c) { return rule_bar(c, Command); }
template <int Command>
bool bar_run(CommandContext& c) { return run_bar(c, Command); }
template <int Script>
bool text_script_run(CommandContext& c) { return run_text_script(c, Script); }
template <int Command>
CommandState format_rule(const CommandContext& c) { return rule_format(c, Command); }
template <int Command>
bool format_run(CommandContext& c) { return run_format(c, Command); }

// Keys sent to the view record with their modifiers, the record's own operations, the
// Symbolics menu's commands.
template <int Code, int Shift = 0, int Ctrl = 0, int Alt = 0>
bool key_run(CommandContext& c) { return run_key(c, Code, Shift, Ctrl, Alt); }
template <ViewOperation Operation>
bool view_run(CommandContext& c) { return run_view_operation(c, Operation); }
template <SymbolicGroup Group>
CommandState symbolic_rule(const CommandContext& c) { return rule_symbolic(c, Group); }
template <int Command>
bool symbolic_run(CommandContext& c) { return run_symbolic(c, Command); }
using DV = docDocumentView;

// Rows whose rule and handler are told the command's own number or group.
template <int Id, SymbolicGroup Group>
constexpr CommandInfo symbolic_row(std::string_view name, std::string_view menu, std::string_view text) {
  return {Id, name, menu, text, "", "", S::View, symbolic_rule<Group>, symbolic_run<Id>};
}
template <int Id>
constexpr CommandInfo bar_row(std::string_view name, std::string_view menu, std::string_view text,
                              std::string_view image) {
  return {Id, name, menu, text, "", image, S::Application, bar_rule<Id>, bar_run<Id>};
}

// The plot format commands: the current region's plot or the document's defaults, through the
// window's format sheet.
CommandState graph_format_rule(const CommandContext& c) {
  return {c.target != nullptr && rules::core(c) != nullptr, -1, {}};
}
template <bool Polar, bool Defaults>
bool graph_format_run(CommandContext& c) {
  return c.document != nullptr && c.target != nullptr && c.target->format_graph(*c.document, Polar, Defaults);
}

// The graph tool windows (zoom, trace): for a current plot region whose graph shows data.
CommandState graph_tool_rule(const CommandContext& c) {
  const grfGraph2D* graph = c.target != nullptr && rules::core(c) != nullptr ? current_plot_graph(rules::core(c)) : nullptr;
  return {graph != nullptr && graph->laid_out_with_data(), -1, {}};
}
template <bool Zoom>
bool graph_tool_run(CommandContext& c) {
  return c.document != nullptr && c.target != nullptr && c.target->graph_tool_window(*c.document, Zoom);
}

// Save Configuration: the worksheet's settings and default graph formats as a configuration
// file, "tsry.tsc" in the working folder proposed (where new worksheets look for it).
bool configuration_run(CommandContext& c) {
  docDocument* d = rules::core(c);
  if (d == nullptr) return false;
  const std::string proposed = QDir::current().filePath(QStringLiteral("tsry.tsc")).toStdString();
  std::string path;
  if (const ConfigurationFileChooser& chooser = configuration_file_chooser())
    path = chooser(proposed);
  else if (dynamic_cast<HeadlessApplicationHost*>(&application_host()) == nullptr)  // headless: no boxes
    path = QFileDialog::getSaveFileName(QApplication::activeWindow(), QString::fromUtf8(Msg("SaveConfigurationTitle")),
                                        QString::fromStdString(proposed), QStringLiteral("Configuration (*.tsc)"))
               .toStdString();
  if (path.empty()) return false;
  const std::string error = write_configuration_file(*d, path);
  if (!error.empty()) show_error(error.c_str());
  return error.empty();
}

// The current region's layer (bring to front, send to back), through the document's routing.
CommandState layer_rule(const CommandContext& c) { return rules::idle_and(rules::current(c) != nullptr); }
template <int Command>
bool layer_run(CommandContext& c) {
  docDocument* d = rules::core(c);
  return d != nullptr && d->current_region() != nullptr && d->OnCmdMsg(Command, 0, nullptr) != 0;
}

constexpr const char* kFile = "&File";
constexpr const char* kEdit = "&Edit";
constexpr const char* kView = "&View";
constexpr const char* kViewBars = "&View/&Toolbars";
constexpr const char* kInsert = "&Insert";
constexpr const char* kInsertGraph = "&Insert/&Graph";
constexpr const char* kInsertOperator = "&Insert/&Operator";
constexpr const char* kInsertControl = "&Insert/Co&ntrols";
constexpr const char* kInsertData = "&Insert/&Data";
constexpr const char* kFormat = "F&ormat";
constexpr const char* kText = "F&ormat/&Text";
constexpr const char* kColor = "F&ormat/&Color";
constexpr const char* kGraph = "F&ormat/&Graph";
constexpr const char* kMath = "&Math";
constexpr const char* kSymbolics = "&Symbolics";
constexpr const char* kSymEvaluate = "&Symbolics/&Evaluate";
constexpr const char* kSymVariable = "&Symbolics/&Variable";
constexpr const char* kSymMatrix = "&Symbolics/&Matrix";
constexpr const char* kSymTransform = "&Symbolics/&Transform";
constexpr const char* kTools = "&Tools";
constexpr const char* kWindow = "&Window";
constexpr const char* kHelp = "&Help";
constexpr const char* kNoMenu = "";

// Rows of one kind, told their own number, key or operation.
template <int N>
constexpr CommandInfo recent_row(int id, std::string_view name, std::string_view text) {
  return {id, name, kFile, text, "", "", S::Application, recent_rule<N>, recent_run<N>};
}
template <int N>
constexpr CommandInfo window_row(int id, std::string_view name, std::string_view text) {
  return {id, name, kWindow, text, "", "", S::Application, window_rule<N>, window_run<N>};
}
template <int Id>
constexpr CommandInfo wizard_row(std::string_view name, std::string_view menu, std::string_view text) {
  return {Id, name, menu, text, "", "", S::View, rule_insert_component, run_wizard_component<Id>};
}
template <int Command>
constexpr CommandInfo format_row(int id, std::string_view name, std::string_view text, std::string_view shortcut,
                                 std::string_view image) {
  return {id, name, kText, text, shortcut, image, S::View, format_rule<Command>, format_run<Command>};
}
// A math operator or plot typed into the current math region by its key code.
template <int Code>
constexpr CommandInfo math_key_row(int id, std::string_view name, std::string_view menu, std::string_view text) {
  return {id, name, menu, text, "", "", S::View, rule_insert_math, key_run<Code>};
}
// Keys the view hands on by identifier, without a menu item: as a key code with its
// modifiers, or as one of the view record's operations.
template <int Code, int Shift = 0, int Ctrl = 0, int Alt = 0>
constexpr CommandInfo key_row(int id, std::string_view name, std::string_view text) {
  return {id, name, kNoMenu, text, "", "", S::View, rule_in_view, key_run<Code, Shift, Ctrl, Alt>};
}
template <ViewOperation Operation>
constexpr CommandInfo view_key_row(int id, std::string_view name, std::string_view text) {
  return {id, name, kNoMenu, text, "", "", S::View, rule_in_view, view_run<Operation>};
}

// Numbers the resource numbering does not give: chosen clear of every numbered command.
constexpr int ID_FILE_EXPORT_PDF = 15060;
constexpr int ID_FILE_SAVE_CONFIGURATION = 15061;
constexpr int ID_FILE_OPEN_URL = 15062;
constexpr int IDM_INTERRUPT = 15063;
constexpr int IDM_INSERT_FUNCTION = 15070;
constexpr int IDM_INSERT_UNIT = 15071;
constexpr int IDM_NUMERICALRESULTFMT = 15072;
constexpr int IDM_MATHOPTIONS = 15073;
constexpr int IDM_INSERT_MATRIX = 15074;
constexpr int IDM_INSERT_COMPONENT = 15075;
constexpr int IDM_COMPONENT_PROPERTIES = 15076;
constexpr int IDM_GLOBALDEFMATHSTYLE = 15090;

const CommandInfo kCommands[] = {
    // id, name, menu, text, shortcut, image, scope, rule, handler
    {57600, "ID_FILE_NEW", kFile, "&New", "Ctrl+N", "document-new", S::Application, rule_idle,
     target_run<&CommandTarget::file_new>},
    {15004, "ID_FILE_NEW_TEMPLATE", kFile, "New from &Template...", "Ctrl+Shift+N", "", S::Application, rule_idle,
     target_run<&CommandTarget::file_new_from_template>},
    {57601, "ID_FILE_OPEN", kFile, "&Open...", "Ctrl+O", "document-open", S::Application, rule_idle,
     target_run<&CommandTarget::file_open>},
    {ID_FILE_OPEN_URL, "ID_FILE_OPEN_URL", kFile, "Open &Location...", "Ctrl+L", "", S::Application, rule_idle,
     target_run<&CommandTarget::open_url>},
    {57602, "ID_FILE_CLOSE", kFile, "&Close", "Ctrl+W", "document-close", S::Document, rule_document,
     document_run<&CommandTarget::file_close>},
    {57603, "ID_FILE_SAVE", kFile, "&Save", "Ctrl+S", "document-save", S::Document, rule_save,
     document_run<&CommandTarget::file_save>},
    {57604, "ID_FILE_SAVE_AS", kFile, "Save &As...", "Ctrl+Shift+S", "document-save-as", S::Document,
     rule_document, document_run<&CommandTarget::file_save_as>},
    {40012, "ID_FILE_SAVE_AS_WEB_PAGE", kFile, "Save as &Web Page...", "", "text-html", S::Document,
     rule_document, document_run<&CommandTarget::export_web_page>},
    {40007, "ID_FILE_CHECKIN", kFile, "Check &In...", "", "", S::Document, rule_check_in, run_check_in},
    {40006, "ID_FILE_CHECKOUT", kFile, "Check O&ut", "", "", S::Document, rule_check_out, run_check_out},
    {32999, "IDM_WEB_OPTIONS", kFile, "HT&ML Options...", "", "", S::Application, rule_idle, run_web_options},
    {ID_FILE_EXPORT_PDF, "ID_FILE_EXPORT_PDF", kFile, "&Export as PDF...", "", "application-pdf", S::Document,
     rule_document, document_run<&CommandTarget::export_pdf>},
    {ID_FILE_SAVE_CONFIGURATION, "ID_FILE_SAVE_CONFIGURATION", kFile, "Save Con&figuration...", "", "", S::Document,
     rule_document, configuration_run},
    {57605, "ID_FILE_PAGE_SETUP", kFile, "Pa&ge Setup...", "", "document-page-setup", S::Document, rule_document,
     run_page_setup},
    {57609, "ID_FILE_PRINT_PREVIEW", kFile, "Print Pre&view", "", "document-print-preview", S::Document,
     rule_document, document_run<&CommandTarget::file_print_preview>},
    {57607, "ID_FILE_PRINT", kFile, "&Print...", "Ctrl+P", "document-print", S::Document, rule_document,
     document_run<&CommandTarget::file_print>},
    {57612, "ID_FILE_SEND_MAIL", kFile, "Sen&d...", "", "mail-send", S::Document, rule_document, run_send_mail},
    recent_row<0>(57616, "ID_FILE_MRU_FILE1", "Recent File 1"),
    recent_row<1>(57617, "ID_FILE_MRU_FILE2", "Recent File 2"),
    recent_row<2>(57618, "ID_FILE_MRU_FILE3", "Recent File 3"),
    recent_row<3>(57619, "ID_FILE_MRU_FILE4", "Recent File 4"),
    {57665, "ID_APP_EXIT", kFile, "E&xit", "Ctrl+Q", "application-exit", S::Application, rule_always,
     target_run<&CommandTarget::exit_application>},

    {57643, "ID_EDIT_UNDO", kEdit, "&Undo", "Ctrl+Z", "edit-undo", S::View, rule_undo, run_undo},
    {57644, "ID_EDIT_REDO", kEdit, "&Redo", "Ctrl+Y", "edit-redo", S::View, rule_redo, run_redo},
    {57635, "ID_EDIT_CUT", kEdit, "Cu&t", "Ctrl+X", "edit-cut", S::View, rule_cut, run_cut},
    {57634, "ID_EDIT_COPY", kEdit, "&Copy", "Ctrl+C", "edit-copy", S::View, rule_copy, run_copy},
    {57637, "ID_EDIT_PASTE", kEdit, "&Paste", "Ctrl+V", "edit-paste", S::View, rule_paste, run_paste},
    {57639, "ID_EDIT_PASTE_SPECIAL", kEdit, "Paste &Special...", "", "", S::View, rule_paste, run_paste_special},
    {525, "IDM_DELETE_REGIONS", kEdit, "&Delete", "Ctrl+D", "edit-delete", S::View, rule_delete_regions,
     run_delete_regions},
    {587, "IDM_SELECT_ALL", kEdit, "Select &All", "Ctrl+A", "edit-select-all", S::View, rule_select_all,
     run_select_all},
    {598, "IDM_CHECK_SPELLING", kEdit, "C&heck Spelling...", "", "tools-check-spelling", S::View, rule_check_spelling,
     run_check_spelling},
    {46, "IDM_INSERTLINE", kEdit, "&Insert Line", "Ctrl+F9", "", S::View, rule_insert_line, run_insert_line},
    {45, "IDM_DELETELINE", kEdit, "D&elete Line", "Ctrl+F10", "", S::View, rule_delete_line, run_delete_line},
    {57636, "ID_EDIT_FIND", kEdit, "&Find...", "Ctrl+F", "edit-find", S::View, rule_find, run_find},
    {57641, "ID_EDIT_REPLACE", kEdit, "Rep&lace...", "Ctrl+H", "edit-find-replace", S::View, rule_find,
     run_replace},
    {557, "IDM_INSERTLINES", kEdit, "Insert Blank Li&nes...", "", "", S::View, rule_insert_line, run_insert_lines},
    {526, "IDM_DELETELINES", kEdit, "Delete &Blank Lines...", "", "", S::View, rule_delete_line, run_delete_lines},
    {57872, "ID_OLE_VERB_FIRST", kEdit, "&Object", "", "", S::Document, rule_object_verb, run_object_verb},

    bar_row<59392>("ID_VIEW_TOOLBAR", kViewBars, "&Standard", ""),
    bar_row<59398>("ID_VIEW_FORMATBAR", kViewBars, "&Formatting", ""),
    bar_row<59399>("ID_VIEW_MATH_TOOLBAR", kViewBars, "&Math", ""),
    bar_row<59403>("ID_VIEW_CALCULATOR_PALETTE", kViewBars, "&Calculator", "tessary-palette-calculator"),
    bar_row<59404>("ID_VIEW_CALCULUS_PALETTE", kViewBars, "C&alculus", "tessary-palette-calculus"),
    bar_row<59405>("ID_VIEW_EVALUATION_PALETTE", kViewBars, "&Evaluation and Boolean", "tessary-palette-evaluation"),
    bar_row<59406>("ID_VIEW_GRAPH_PALETTE", kViewBars, "&Graph", "tessary-palette-graph"),
    bar_row<59407>("ID_VIEW_MATRIX_PALETTE", kViewBars, "Ma&trix", "tessary-palette-matrix"),
    bar_row<59408>("ID_VIEW_PROGRAMMING_PALETTE", kViewBars, "&Programming", "tessary-palette-programming"),
    bar_row<59409>("ID_VIEW_GREEK_PALETTE", kViewBars, "G&reek", "tessary-palette-greek"),
    bar_row<59410>("ID_VIEW_SYMBOLIC_PALETTE", kViewBars, "S&ymbolic", "tessary-palette-symbolic"),
    bar_row<59411>("ID_VIEW_MODIFIER_PALETTE", kViewBars, "Symbolic Mo&difiers", "tessary-palette-modifiers"),
    bar_row<59393>("ID_VIEW_STATUS_BAR", kView, "Status &Bar", ""),
    {611, "IDM_VIEW", kView, "Regi&ons", "", "", S::View, rule_view_mode, run_view_mode},
    {617, "IDM_ZOOM", kView, "&Zoom...", "", "zoom-in", S::View, rule_zoom, run_zoom},
    {620, "IDM_GOTO_PAGE", kView, "&Go to Page...", "", "", S::View, rule_goto_page, run_goto_page},
    {582, "IDM_REDRAW", kView, "R&efresh", "Ctrl+R", "view-refresh", S::View, rule_redraw, run_redraw},
    {15001, "ID_VIEW_PREFERENCES", kView, "&Preferences...", "", "preferences-system", S::Application, rule_idle,
     target_run<&CommandTarget::preferences>},

    {606, "IDM_TEXTREGION", kInsert, "&Text Region", "", "insert-text", S::View, rule_text_region, run_text_region},
    {605, "IDM_TEXTEQN", kInsert, "&Math Region", "", "", S::View, rule_math_region, run_math_region},
    {592, "IDM_SETLOCK", kInsert, "&Area", "", "", S::View, rule_insert_area, run_insert_area},
    {622, "IDM_PAGEBREAK", kInsert, "Page &Break", "", "", S::View, rule_page_break, run_page_break},
    {552, "IDM_INCLUDE", kInsert, "&Reference...", "", "", S::View, rule_include, run_include},
    {501, "IDM_ADDLINK", kInsert, "&Hyperlink...", "", "", S::View, rule_hyperlink, run_hyperlink},
    {IDM_INSERT_COMPONENT, "IDM_INSERT_COMPONENT", kInsert, "&Component...", "", "", S::View, rule_insert_component,
     run_insert_component},
    {IDM_COMPONENT_PROPERTIES, "IDM_COMPONENT_PROPERTIES", kInsert, "Component &Properties...", "", "", S::View,
     rule_component_properties, run_component_properties},
    wizard_row<20000>("ID_INSERT_CHECKBOX", kInsertControl, "&Check Box"),
    wizard_row<20001>("ID_INSERT_RADIOBUTTON", kInsertControl, "&Radio Button"),
    wizard_row<20002>("ID_INSERT_PUSHBUTTON", kInsertControl, "&Push Button"),
    wizard_row<20003>("ID_INSERT_SLIDER", kInsertControl, "&Slider"),
    wizard_row<20004>("ID_INSERT_TEXTBOX", kInsertControl, "&Text Box"),
    wizard_row<20005>("ID_INSERT_LISTBOX", kInsertControl, "&List Box"),
    wizard_row<20013>("ID_INSERT_TABLE", kInsertData, "&Input Table"),
    wizard_row<20014>("ID_INSERT_FILE", kInsertData, "&File Input/Output"),
    wizard_row<20015>("ID_INSERT_INPUT_FILE", kInsertData, "File I&nput"),
    wizard_row<20016>("ID_INSERT_OUTPUT_FILE", kInsertData, "File &Output"),
    wizard_row<20017>("ID_INSERT_EXCEL", kInsertData, "&Spreadsheet"),
    wizard_row<20018>("ID_INSERT_SMARTSKETCH", kInsertData, "&Drawing"),
    wizard_row<641>("IDM_PLOTWIZARD", kInsertGraph, "3-D Plot &Wizard"),
    {IDM_INSERT_FUNCTION, "IDM_INSERT_FUNCTION", kInsert, "&Function...", "Ctrl+E", "tessary-insert-function", S::View, rule_catalogue,
     run_insert_function},
    {IDM_INSERT_UNIT, "IDM_INSERT_UNIT", kInsert, "&Unit...", "", "tessary-insert-unit", S::View, rule_catalogue, run_insert_unit},
    {IDM_INSERT_MATRIX, "IDM_INSERT_MATRIX", kInsert, "Matri&x...", "Ctrl+M", "tessary-insert-matrix", S::View, rule_catalogue,
     run_insert_matrix},
    {517, "IDM_CREATERECTGRAPH", kInsertGraph, "&X-Y Plot", "", "tessary-plot-xy", S::View, rule_insert_math, key_run<64>},
    math_key_row<-279>(516, "IDM_CREATEPOLAR", kInsertGraph, "&Polar Plot"),
    math_key_row<-258>(519, "IDM_CREATESURFACE", kInsertGraph, "&Surface Plot"),
    math_key_row<-259>(518, "IDM_CREATESKETCH", kInsertGraph, "S&ketch"),
    math_key_row<-280>(515, "IDM_CREATECONTOUR", kInsertGraph, "&Contour Plot"),
    math_key_row<-285>(521, "IDM_CREATEXYZ", kInsertGraph, "3-D Sc&atter Plot"),
    math_key_row<-286>(520, "IDM_CREATEVECTOR", kInsertGraph, "&Vector Field Plot"),
    math_key_row<-287>(514, "IDM_CREATEBAR3D", kInsertGraph, "3-D &Bar Plot"),
    math_key_row<-281>(232, "IDM_INDEFINTG", kInsertOperator, "&Indefinite Integral"),
    math_key_row<-282>(233, "IDM_LIMIT", kInsertOperator, "&Limit"),
    math_key_row<-283>(234, "IDM_LIMITPLUS", kInsertOperator, "Limit from &Above"),
    math_key_row<-284>(235, "IDM_LIMITMIN", kInsertOperator, "Limit from &Below"),
    {32848, "IDM_CHEM", kInsertOperator, "&Chemistry Notation", "Ctrl+Shift+J", "", S::View, rule_insert_math,
     key_run<-303>},
    {195, "IDM_PI", kInsertOperator, "&Pi", "", "", S::View, rule_insert_math, view_run<&DV::cmd_insert_pi>},
    {190, "IDM_INFINITY", kInsertOperator, "In&finity", "", "", S::View, rule_insert_math,
     view_run<&DV::cmd_insert_infinity>},
    {32853, "IDM_IMAG", kInsertOperator, "I&maginary Unit", "", "", S::View, rule_insert_math,
     view_run<&DV::cmd_insert_imaginary>},
    {32912, "IDM_INSERTLAMDA", kInsertOperator, "Lamb&da", "", "", S::View, rule_insert_math,
     view_run<&DV::cmd_insert_lambda>},
    {604, "IDM_TEXTBAND", kInsert, "T&ext Band", "", "", S::View, rule_math_region, view_run<&DV::cmd_text_band>},

    format_row<FMT_BOLD>(400, "ID_FORMAT_BOLD", "&Bold", "Ctrl+B", "format-text-bold"),
    format_row<FMT_ITALIC>(401, "ID_FORMAT_ITALIC", "&Italic", "Ctrl+I", "format-text-italic"),
    format_row<FMT_UNDERLINE>(402, "ID_FORMAT_UNDERLINE", "&Underline", "Ctrl+U", "format-text-underline"),
    format_row<FMT_SUPERSCRIPT>(411, "ID_FORMAT_SUPERSCRIPT", "Su&perscript", "", "format-text-superscript"),
    format_row<FMT_SUBSCRIPT>(412, "ID_FORMAT_SUBSCRIPT", "Subs&cript", "", "format-text-subscript"),
    format_row<FMT_ALIGN_LEFT>(403, "ID_FORMAT_ALIGN_LEFT", "Align &Left", "", "format-justify-left"),
    format_row<FMT_ALIGN_CENTER>(405, "ID_FORMAT_ALIGN_CENTER", "C&enter", "", "format-justify-center"),
    format_row<FMT_ALIGN_RIGHT>(404, "ID_FORMAT_ALIGN_RIGHT", "Align &Right", "", "format-justify-right"),
    format_row<FMT_BULLETS>(409, "ID_FORMAT_BULLETS", "Bullet&s", "", "format-list-unordered"),
    format_row<FMT_NUMBERING>(410, "ID_FORMAT_NUMBERING", "&Numbering", "", "format-list-ordered"),
    {506, "IDM_BCKCOLOR", kColor, "&Background...", "", "", S::View, rule_background_color,
     run_background_color},
    {551, "IDM_HILITECOLOR", kColor, "&Highlight...", "", "", S::View, rule_highlight_color, run_highlight_color},
    {503, "IDM_ANNOTATIONCOLOR", kColor, "&Annotation...", "", "", S::View, rule_view_document, run_annotation_color},
    {32849, "IDM_DOCPALETTE", kColor, "Use &Default Palette", "", "", S::View, rule_doc_palette, run_doc_palette},
    {539, "IDM_GENDOCPALETTE", kColor, "&Optimize Palette", "", "", S::View, rule_generate_palette,
     run_generate_palette},
    {32792, "IDM_EDITATTR", kFormat, "Region &Attributes...", "", "", S::View, rule_view_document,
     run_region_attributes},
    {600, "IDM_SUBSCRIPT", kNoMenu, "Subscript", "", "", S::View, rule_text_script, text_script_run<1>},
    {602, "IDM_SUPERSCRIPT", kNoMenu, "Superscript", "", "", S::View, rule_text_script, text_script_run<2>},
    {549, "IDM_HIGHLIGHT_EQN", kFormat, "&Highlight Region", "", "", S::View, rule_highlight_equation,
     run_highlight_equation},
    {590, "IDM_SEPARATE", kFormat, "&Separate Regions", "", "", S::View, rule_separate, run_separate},
    {140, "IDM_ALIGNHORZ", kFormat, "Align Regions Acr&oss", "", "align-vertical-center", S::View, rule_align,
     run_align_across},
    {502, "IDM_ALIGNVERT", kFormat, "Align Regions &Down", "", "align-horizontal-left", S::View, rule_align,
     run_align_down},
    {580, "IDM_PROPERTIES", kFormat, "Propert&ies...", "", "document-properties", S::View, rule_properties,
     run_properties},
    {565, "IDM_LOCK", kFormat, "Loc&k Area...", "", "", S::View, rule_lock_area, run_lock_area},
    {609, "IDM_UNLOCK", kFormat, "&Unlock Area...", "", "", S::View, rule_unlock_area, run_unlock_area},
    {625, "IDM_COLLAPSE_LOCKREGIONPAIR", kFormat, "Co&llapse Area", "", "", S::View, rule_collapse_area,
     run_collapse_area},
    {635, "IDM_EXPAND_COLLAPSE", kFormat, "E&xpand Area", "", "", S::View, rule_expand_area, run_expand_area},
    {32913, "IDM_SMART_REPAG", kFormat, "Repagi&nate", "", "", S::View, rule_redraw, run_smart_repaginate},
    {646, "IDM_PROTECT", kFormat, "Protect &Worksheet...", "", "", S::View, rule_protect, run_protect},
    {621, "IDM_HEADER_FOOTER", kFormat, "Headers/&Footers...", "", "", S::View, rule_header_footer,
     run_header_footer},
    {615, "IDM_XYGRAPH_FORMAT", kGraph, "&X-Y Plot...", "", "", S::View, graph_format_rule,
     graph_format_run<false, false>},
    {576, "IDM_POLARGRAPH_FORMAT", kGraph, "&Polar Plot...", "", "", S::View, graph_format_rule,
     graph_format_run<true, false>},
    {543, "IDM_GLOBALRECTGRAPHFMT", kGraph, "Default X-&Y Plot Format...", "", "", S::View, graph_format_rule,
     graph_format_run<false, true>},
    {542, "IDM_GLOBALPOLARFMT", kGraph, "Default P&olar Plot Format...", "", "", S::View, graph_format_rule,
     graph_format_run<true, true>},
    {500, "IDM_3DFORMAT", kGraph, "&3-D Plot...", "", "", S::View, rule_plot3d_format, run_component_properties},
    {765, "IDM_GRAPH_ZOOM", kGraph, "&Zoom...", "", "", S::View, graph_tool_rule, graph_tool_run<true>},
    {766, "IDM_GRAPH_TRACE", kGraph, "&Trace...", "", "", S::View, graph_tool_rule, graph_tool_run<false>},
    {IDM_NUMERICALRESULTFMT, "IDM_NUMERICALRESULTFMT", kFormat, "&Result...", "", "", S::View, rule_catalogue,
     run_result_format},
    {IDM_GLOBALDEFMATHSTYLE, "IDM_GLOBALDEFMATHSTYLE", kFormat, "&Equation...", "", "", S::View, rule_catalogue,
     run_math_styles},
    {645, "IDM_FORMAT_TABS", kFormat, "Ta&bs...", "", "", S::View, rule_text_format_dialog, run_format_tabs},
    {588, "IDM_SELECTTCHARPROP", kText, "&Font...", "", "", S::View, rule_text_font, run_text_font},
    {599, "IDM_STYLESHEETS", kFormat, "St&yle...", "", "", S::View, rule_text_styles, run_text_styles},
    {589, "IDM_SELECTTPARPROP", kFormat, "&Paragraph...", "", "", S::View, rule_text_font, run_paragraph},

    {507, "IDM_CALCSCREEN", kMath, "&Calculate", "F9", "tessary-calculate", S::View, rule_calculate, run_calculate},
    {579, "IDM_PROCESS", kMath, "Calculate &Worksheet", "Ctrl+Shift+F9", "", S::View, rule_calculate,
     run_calculate_worksheet},
    {505, "IDM_AUTOMATIC", kMath, "&Automatic Calculation", "", "", S::View, rule_automatic, run_automatic},
    {IDM_INTERRUPT, "IDM_INTERRUPT", kMath, "&Interrupt Calculation", "Ctrl+Pause", "process-stop",
     S::Application, rule_interrupt, run_interrupt},
    {571, "IDM_OPTIMIZE", kMath, "&Optimization", "", "", S::View, rule_optimize, run_optimize},
    {32959, "IDM_TRACEERROR", kMath, "&Trace Error...", "", "", S::View, rule_trace_error, run_trace_error},
    // The solve block's context menu.
    {32927, "IDM_SOLVE_ADV_OPT", kNoMenu, "Advanced &Options...", "", "", S::View, rule_solver_dialog, run_solver_options},
    {32941, "IDM_SOLVER_REPORT", kNoMenu, "Solver &Report...", "", "", S::View, rule_solver_dialog, run_solver_report},
    {IDM_MATHOPTIONS, "IDM_MATHOPTIONS", kMath, "O&ptions...", "", "", S::View, rule_catalogue, run_math_options},
    {196, "IDM_COMPLETE_SCALAR_RESULT", kMath, "Complete &Number", "", "", S::View, rule_view_document,
     run_complete_scalar_result},
    {596, "IDM_SMARTMATH", kMath, "S&martMath...", "", "", S::View, rule_view_document, run_smart_math},

    symbolic_row<595, SymbolicGroup::expression>("IDM_SIMPLIFY", kSymbolics, "&Simplify"),
    symbolic_row<536, SymbolicGroup::expression>("IDM_EXPAND_POLYNOMIAL", kSymbolics, "E&xpand"),
    symbolic_row<537, SymbolicGroup::expression>("IDM_FACTOR_POLYNOMIAL", kSymbolics, "&Factor"),
    symbolic_row<511, SymbolicGroup::expression>("IDM_COLLECT_ON_TERM", kSymbolics, "C&ollect"),
    symbolic_row<510, SymbolicGroup::expression>("IDM_COEFFS", kSymbolics, "Polynomial &Coefficients"),
    symbolic_row<535, SymbolicGroup::expression>("IDM_EVALUATE", kSymEvaluate, "&Symbolically"),
    symbolic_row<534, SymbolicGroup::expression>("IDM_EVALF", kSymEvaluate, "&Floating Point..."),
    symbolic_row<533, SymbolicGroup::expression>("IDM_EVALC", kSymEvaluate, "&Complex"),
    symbolic_row<597, SymbolicGroup::variable>("IDM_SOLVE_ON_VARIABLE", kSymVariable, "&Solve"),
    symbolic_row<601, SymbolicGroup::variable>("IDM_SUBSTITUTE", kSymVariable, "Su&bstitute"),
    symbolic_row<528, SymbolicGroup::variable>("IDM_DIFFERENTIATE", kSymVariable, "&Differentiate"),
    symbolic_row<560, SymbolicGroup::variable>("IDM_INTEGRATE", kSymVariable, "&Integrate"),
    symbolic_row<603, SymbolicGroup::variable>("IDM_TAYLOR", kSymVariable, "&Expand to Series..."),
    symbolic_row<572, SymbolicGroup::variable>("IDM_PARTIAL_FRACTION", kSymVariable, "Convert to &Partial Fraction"),
    symbolic_row<569, SymbolicGroup::matrix>("IDM_MATRIX_TRANSPOSE", kSymMatrix, "&Transpose"),
    symbolic_row<568, SymbolicGroup::matrix>("IDM_MATRIX_INVERSE", kSymMatrix, "&Invert"),
    symbolic_row<567, SymbolicGroup::matrix>("IDM_MATRIX_DETERMINANT", kSymMatrix, "&Determinant"),
    symbolic_row<538, SymbolicGroup::transform>("IDM_FOURIER", kSymTransform, "&Fourier"),
    symbolic_row<561, SymbolicGroup::transform>("IDM_INVFOURIER", kSymTransform, "Inverse F&ourier"),
    symbolic_row<564, SymbolicGroup::transform>("IDM_LAPLACE", kSymTransform, "&Laplace"),
    symbolic_row<562, SymbolicGroup::transform>("IDM_INVLAPLACE", kSymTransform, "Inverse L&aplace"),
    symbolic_row<618, SymbolicGroup::transform>("IDM_ZTRANS", kSymTransform, "&Z"),
    symbolic_row<563, SymbolicGroup::transform>("IDM_INVZTRANS", kSymTransform, "&Inverse Z"),
    {527, "IDM_DERIVE_OPTIONS", kSymbolics, "Ev&aluation Style...", "", "", S::View, rule_text_format_dialog,
     run_eval_style},

    {532, "IDM_EQUATION_ON_OFF", kTools, "&Disable Evaluation", "", "", S::View, rule_equation_on_off,
     run_equation_on_off},
    {32889, "IDM_OPTIMIZE_EQN", kTools, "&Optimize Region", "", "", S::View, rule_optimize_equation,
     run_optimize_equation},
    {15044, "ID_SCRIPT_WINDOW", kTools, "&Script Window...", "", "", S::Application, rule_script_window,
     run_script_window},
    {639, "IDM_ANIMATE", kTools, "&Animate...", "", "", S::View, rule_animate, run_animate},
    {640, "IDM_PLAYBACK", kTools, "&Playback...", "", "media-playback-start", S::Application, rule_playback,
     run_playback},

    {57648, "ID_WINDOW_NEW", kWindow, "&New Window", "", "", S::Document, rule_document, new_window_run},
    {57650, "ID_WINDOW_CASCADE", kWindow, "&Cascade", "", "", S::Application, rule_windows,
     target_run<&CommandTarget::window_cascade>},
    {57651, "ID_WINDOW_TILE_HORZ", kWindow, "Tile &Horizontally", "", "", S::Application, rule_windows,
     target_run<&CommandTarget::window_tile_horizontal>},
    {57652, "ID_WINDOW_TILE_VERT", kWindow, "Tile &Vertically", "", "", S::Application, rule_windows,
     target_run<&CommandTarget::window_tile_vertical>},
    {334, "IDM_BRINGTOTOP", kWindow, "Bring to &Front", "", "", S::View, layer_rule, layer_run<334>},
    {335, "IDM_PUSHTOBACK", kWindow, "Send to &Back", "", "", S::View, layer_rule, layer_run<335>},
    // The open worksheets' windows by number, the active one checked.
    window_row<0>(65280, "ID_WINDOW_1", "Window 1"),
    window_row<1>(65281, "ID_WINDOW_2", "Window 2"),
    window_row<2>(65282, "ID_WINDOW_3", "Window 3"),
    window_row<3>(65283, "ID_WINDOW_4", "Window 4"),
    window_row<4>(65284, "ID_WINDOW_5", "Window 5"),
    window_row<5>(65285, "ID_WINDOW_6", "Window 6"),
    window_row<6>(65286, "ID_WINDOW_7", "Window 7"),
    window_row<7>(65287, "ID_WINDOW_8", "Window 8"),
    window_row<8>(65288, "ID_WINDOW_9", "Window 9"),
    {65289, "ID_WINDOW_MORE", kWindow, "&More Windows...", "", "", S::Application, rule_more_windows,
     more_windows_run},
    {57680, "ID_NEXT_WINDOW", kNoMenu, "Next Window", "Ctrl+Tab", "", S::Application, rule_windows,
     next_window_run<true>},
    {57681, "ID_PREV_WINDOW", kNoMenu, "Previous Window", "Ctrl+Shift+Tab", "", S::Application, rule_windows,
     next_window_run<false>},

    {57670, "ID_HELP", kHelp, "&Help Topics", "F1", "help-contents", S::Application, rule_idle, run_help},
    {57669, "ID_CONTEXT_HELP", kHelp, "&What's This?", "Shift+F1", "", S::Application, rule_idle,
     target_run<&CommandTarget::whats_this_mode>},
    {32775, "ID_RESOURCE_CENTER", kHelp, "&Resource Center", "", "", S::Application, rule_resource_center,
     run_resource_center},
    {20007, "ID_HELP_TUTORIALS", kHelp, "T&utorials", "", "", S::Application, rule_resource_center_page,
     run_resource_center_page<20007>},
    {20008, "ID_HELP_EXAMPLES", kHelp, "E&xamples", "", "", S::Application, rule_resource_center_page,
     run_resource_center_page<20008>},
    {20009, "ID_HELP_REFERENCE_TABLES", kHelp, "Reference Ta&bles", "", "", S::Application,
     rule_resource_center_page, run_resource_center_page<20009>},
    {20006, "ID_HELP_COLLABORATION", kHelp, "Online &Collaboration Area", "", "", S::Application,
     rule_collaboration_page, run_resource_center_page<20006>},
    {163, "ID_OPEN_EBOOK", kHelp, "Open &E-book...", "", "", S::Application, rule_resource_center, run_open_ebook},
    {15036, "ID_HELP_DEVELOPER_REFERENCE", kHelp, "&Developer's Reference", "", "", S::Application, rule_idle,
     help_reference_run<kDeveloperReferencePage>},
    {15037, "ID_HELP_AUTHOR_REFERENCE", kHelp, "Author's Re&ference", "", "", S::Application, rule_idle,
     help_reference_run<kAuthorReferencePage>},
    {15000, "ID_HELP_TIP", kHelp, "&Tip of the Day...", "", "", S::Application, rule_idle,
     target_run<&CommandTarget::tip_of_the_day>},
    {57664, "ID_APP_ABOUT", kHelp, "&About Tessary...", "", "help-about", S::Application, rule_idle,
     target_run<&CommandTarget::about>},

    // Keys the view hands on by identifier; no menu item.
    {181, "IDM_ENTER", kNoMenu, "Enter", "", "", S::View, rule_in_view, run_enter},
    {236, "IDM_SHIFT_ENTER", kNoMenu, "Shift+Enter", "", "", S::View, rule_in_view, run_shift_enter},
    {197, "IDM_SHIFT_SPACE", kNoMenu, "Shift+Space", "", "", S::View, rule_in_view, run_shift_space},
    {5800, "IDM_SHOW_LABEL", kNoMenu, "Show Region Label", "", "", S::View, rule_in_view, run_show_label},
    {32962, "IDM_CLEAR_OPER_OPTIONS", kNoMenu, "Clear Custom Display Bits", "", "", S::View, rule_view_document,
     run_clear_display_bits},
    {32854, "IDM_DEBUGGER", kNoMenu, "&Debugger", "", "", S::View, rule_view_document, run_debugger},
    {32931, "ID_DUMP_MESSAGE_TABLE", kNoMenu, "Dump Message Table...", "Ctrl+Shift+D", "", S::Application, rule_idle,
     run_dump_message_table},
    {127, "IDM_RESETREGIONLIST", kNoMenu, "&Walk Regions", "", "", S::View, rule_view_document, run_region_walk},
    {644, "IDMENUMEDITINGTREES", kNoMenu, "&Enumerate Editing Trees...", "", "", S::View, rule_view_document,
     run_editing_trees},
    {32862, "IDM_EQUATION_DEBUG_VIEW", kNoMenu, "Equation Debug View", "Ctrl+Shift+F12", "", S::View,
     rule_equation_debug_view, run_equation_debug_view},
    key_row<-201>(243, "IDM_UP", "Up"),
    key_row<-201, 1>(193, "IDM_EXIT_UP", "Shift+Up"),
    key_row<-201, 0, 1>(255, "IDM_CTRL_UP", "Ctrl+Up"),
    key_row<-201, 1, 1>(259, "IDM_BOTH_UP", "Ctrl+Shift+Up"),
    key_row<-201, 0, 0, 1>(267, "IDM_ALT_UP", "Alt+Up"),
    key_row<-202>(244, "IDM_DOWN", "Down"),
    key_row<-202, 1>(194, "IDM_EXIT_DOWN", "Shift+Down"),
    key_row<-202, 0, 1>(256, "IDM_CTRL_DOWN", "Ctrl+Down"),
    key_row<-202, 1, 1>(260, "IDM_BOTH_DOWN", "Ctrl+Shift+Down"),
    key_row<-202, 0, 0, 1>(268, "IDM_ALT_DOWN", "Alt+Down"),
    key_row<-203>(241, "IDM_LEFT", "Left"),
    key_row<-203, 1>(191, "IDM_EXIT_LEFT", "Shift+Left"),
    key_row<-203, 0, 1>(253, "IDM_CTRL_LEFT", "Ctrl+Left"),
    key_row<-203, 1, 1>(257, "IDM_BOTH_LEFT", "Ctrl+Shift+Left"),
    key_row<-203, 0, 0, 1>(265, "IDM_ALT_LEFT", "Alt+Left"),
    key_row<-204>(242, "IDM_RIGHT", "Right"),
    key_row<-204, 1>(192, "IDM_EXIT_RIGHT", "Shift+Right"),
    key_row<-204, 0, 1>(254, "IDM_CTRL_RIGHT", "Ctrl+Right"),
    key_row<-204, 1, 1>(258, "IDM_BOTH_RIGHT", "Ctrl+Shift+Right"),
    key_row<-204, 0, 0, 1>(266, "IDM_ALT_RIGHT", "Alt+Right"),
    key_row<-221, 1>(263, "IDM_SHFT_HOME", "Shift+Home"),
    key_row<-221, 1, 1>(261, "IDM_BOTH_HOME", "Ctrl+Shift+Home"),
    key_row<-221, 0, 0, 1>(269, "IDM_ALT_HOME", "Alt+Home"),
    key_row<-222, 1>(264, "IDM_SHFT_END", "Shift+End"),
    key_row<-222, 1, 1>(262, "IDM_BOTH_END", "Ctrl+Shift+End"),
    key_row<-222, 0, 0, 1>(270, "IDM_ALT_END", "Alt+End"),
    key_row<-223>(178, "IDM_TAB", "Tab"),
    key_row<-224>(187, "IDM_BACKTAB", "Shift+Tab"),
    view_key_row<&DV::backspace>(177, "IDM_DELETE", "Backspace"),
    view_key_row<&DV::delete_forward>(202, "IDM_FDELETE", "Delete"),
    view_key_row<&DV::space_key>(188, "IDM_SPACE", "Space"),
    view_key_row<&DV::up_region>(245, "IDM_UPREGION", "Start of Region"),
    view_key_row<&DV::down_region>(247, "IDM_DOWNREGION", "End of Region"),
    view_key_row<&DV::home_region>(246, "IDM_HOMEREGION", "First Region"),
    view_key_row<&DV::end_region>(248, "IDM_ENDREGION", "Last Region"),
    view_key_row<&DV::page_up>(237, "IDM_PAGEUP", "Page Up"),
    view_key_row<&DV::page_up>(238, "IDM_XPAGEUP", "Ctrl+Page Up"),
    view_key_row<&DV::page_down>(239, "IDM_PAGEDOWN", "Page Down"),
    view_key_row<&DV::page_down>(240, "IDM_XPAGEDOWN", "Ctrl+Page Down"),
    view_key_row<&DV::cmd_backward>(249, "IDM_BACKWARD", "Backward"),
    view_key_row<&DV::cmd_forward>(252, "IDM_FORWARD", "Forward"),
    view_key_row<&DV::cmd_screen_left>(251, "IDM_SCREENLEFT", "Screen Left"),
    view_key_row<&DV::cmd_screen_right>(176, "IDM_SCREENRIGHT", "Screen Right"),
    view_key_row<&DV::cmd_text_width>(179, "IDM_TWIDTH", "Text Width"),
    view_key_row<&DV::cmd_skip_line>(180, "IDM_SKIPLINE", "Next Line"),
    view_key_row<&DV::cmd_skip_paragraph>(182, "IDM_SKIPPARAGRAPH", "Next Paragraph"),
    view_key_row<&DV::cmd_skip_sentence>(183, "IDM_SKIPSENTENCE", "Next Sentence"),
    view_key_row<&DV::cmd_skip_word>(186, "IDM_SKIPWORD", "Next Word"),
    view_key_row<&DV::cmd_insert_mode>(189, "IDM_INSERTMODE", "Insert Mode"),
    view_key_row<&DV::cmd_greek>(546, "IDM_GREEK", "Greek"),
    {198, "IDM_SHIFT_PAGEUP", kNoMenu, "Shift+Page Up", "", "", S::View, rule_in_view, run_scroll_page_up},
    {199, "IDM_SHIFT_PAGEDOWN", kNoMenu, "Shift+Page Down", "", "", S::View, rule_in_view, run_scroll_page_down},
};

// The first command of each group after the first in its menu.
constexpr int kGroupStarts[] = {57603, 57605, 57612, 57616, 57665,  // File
                                46, 57636, 57872,                   // Edit
                                611, 15001,                         // View
                                592,                                // Insert
                                549, 580, 565,                      // Format
                                571,                                // Math
                                57650, 334, 65280,                  // Window
                                57664};                             // Help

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
