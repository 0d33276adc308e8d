#pragma once
// The program's one table of commands: every menu item, toolbar button, key binding and
// identifier that scripts and tests call reaches the same row, the same enabling rule and the
// same handler. No Qt widgets here: the table and its rules are plain data over the worksheet.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CTessaryDoc;
class eqRegion;
class tree;
class docDocumentView;
class docRegion;

namespace desk {

class CommandTarget;

// Who a command acts on: the program, the active document, or the active view.
enum class CommandScope { Application, Document, View };

// What a menu item or button shows for a command in the present state.
struct CommandState {
  bool enabled = false;
  // -1 not a checkable command (the check mark is left alone), 0 unchecked, 1 checked.
  int checked = -1;
  // Replaces the item's text when not empty (Protect/Unprotect, Disable/Enable Evaluation).
  std::string text;
  // False hides the item (recent-file entries beyond the list).
  bool visible = true;
};

// The state a command is asked about or run in: the active worksheet and its view (both null
// without an open document) and the window side's work (null in tests that need none).
struct CommandContext {
  CTessaryDoc* document = nullptr;
  docDocumentView* view = nullptr;
  CommandTarget* target = nullptr;
};

using CommandRule = CommandState (*)(const CommandContext&);
// Runs the command; false when it could not act (no document, nothing to act on).
using CommandHandler = bool (*)(CommandContext&);

struct CommandInfo {
  int id;                   // the command number, as the resource numbering gives it
  std::string_view name;    // identifier for scripts and tests, e.g. "IDM_AUTOMATIC"
  std::string_view menu;    // menu path, "&File" or "&Format/&Color"; empty: in no menu
  std::string_view text;    // menu text with its mnemonic, e.g. "&Open..."
  std::string_view shortcut;  // portable key text ("Ctrl+O"); empty: none
  std::string_view image;   // toolbar image name (freedesktop icon name); empty: none
  CommandScope scope;
  CommandRule rule;
  CommandHandler handler;
};

// Every command, in menu order.
std::span<const CommandInfo> command_table();
const CommandInfo* find_command(int id);
const CommandInfo* find_command(std::string_view name);
// Whether a separator comes before the command in its menu (it starts a group).
bool command_starts_group(int id);

// Enabled/checked state of a command now; a command the table does not know is disabled.
CommandState command_state(int id, const CommandContext& context);
// Runs a command when its rule enables it; false when unknown, disabled or it did not act.
// A failing handler reports the failure in a message box and answers false: no exception
// leaves this function.
bool run_command(int id, CommandContext& context);

// The context-menu rules, which answer apart from command_state for some commands: whether an
// item is greyed, and its check state (1, 0, or -1 to leave the check mark as it is).
bool context_menu_greyed(int id, const CommandContext& context);
int context_menu_check(int id, const CommandContext& context);

// The window side of the application commands: the shell implements it; tests fake it.
class CommandTarget {
 public:
  virtual ~CommandTarget() = default;

  // ---- files
  virtual void file_new() = 0;                       // blank worksheet from the normal template
  virtual void file_new_from_template() = 0;         // the New dialog
  virtual void file_open() = 0;                      // the Open dialog
  virtual void open_url() = 0;                       // asks for a web location and opens it
  // The recent-file list, most recent first, as the File menu shows it; open_recent opens
  // entry `index` of it.
  virtual std::vector<std::string> recent_files() const = 0;
  virtual void open_recent(int index) = 0;
  virtual void file_close(CTessaryDoc& doc) = 0;     // asks about unsaved changes
  virtual void file_save(CTessaryDoc& doc) = 0;
  virtual void file_save_as(CTessaryDoc& doc) = 0;
  virtual void file_print(CTessaryDoc& doc) = 0;
  virtual void file_print_preview(CTessaryDoc& doc) = 0;
  virtual void export_pdf(CTessaryDoc& doc) = 0;
  virtual void export_web_page(CTessaryDoc& doc) = 0;
  virtual void exit_application() = 0;

  // ---- windows and bars
  virtual int window_count() const = 0;
  virtual void window_cascade() = 0;
  virtual void window_tile_horizontal() = 0;
  virtual void window_tile_vertical() = 0;
  // The Window menu's list: the worksheet windows' titles in their order and the active one
  // (-1 without windows); a window made active by its place in the list, the next or previous
  // one in the list (round), another window of a worksheet, and the list of every window to
  // choose from (More Windows...).
  virtual std::vector<std::string> window_titles() const { return {}; }
  virtual int active_window() const { return -1; }
  virtual void activate_window(int index) { (void)index; }
  virtual void window_next(bool forward) { (void)forward; }
  virtual void new_window(CTessaryDoc& doc) { (void)doc; }
  virtual void more_windows() {}
  // Bars by their toggle command (standard toolbar, status bar, format bar).
  virtual bool bar_visible(int command) const = 0;
  virtual void toggle_bar(int command) = 0;

  // ---- dialogs and help
  virtual void preferences() = 0;
  virtual void about() = 0;
  virtual void tip_of_the_day() = 0;
  virtual void help_contents() = 0;
  // Help > What's This?: the next click opens the help page of what it lands on.
  virtual void whats_this_mode() {}
  // The zoom dialog: the new percentage, or none on Cancel.
  virtual std::optional<int> ask_zoom(int current_percent) = 0;
  // The go-to-page dialog: the page to go to (1-based), or 0 when nothing is to change.
  virtual int ask_goto_page(int page_count, int current_page) {
    (void)page_count;
    (void)current_page;
    return 0;
  }
  // The Insert Lines (or Delete Lines) dialog: the count from 1 to `maximum`, or 0 on Cancel.
  virtual int ask_line_count(bool insert, int maximum) {
    (void)insert;
    (void)maximum;
    return 0;
  }
  // The Include dialog: the worksheet to include by reference, or none on Cancel.
  virtual std::optional<std::string> ask_include_file(bool worksheet_has_name) = 0;
  // The Reference dialog: the worksheet to include and whether the reference is relative to this
  // worksheet's file (offered only when it has one). By default the Include dialog, absolute.
  struct IncludeChoice {
    std::string path;
    bool relative = false;
  };
  virtual std::optional<IncludeChoice> ask_include(bool relative_allowed) {
    std::optional<std::string> path = ask_include_file(relative_allowed);
    if (!path) return std::nullopt;
    return IncludeChoice{std::move(*path), false};
  }
  // The colour dialog from `initial` (0xRRGGBB): the chosen colour, -1 for the dialog's
  // default choice, or none on Cancel.
  virtual std::optional<long> choose_color(long initial) = 0;
  // The same, titled by the kind of colour (0 background, 1 text, 2 equation, 3 annotation,
  // 4 highlight); by default the plain colour dialog.
  virtual std::optional<long> choose_color_of_kind(long initial, int kind) {
    (void)kind;
    return choose_color(initial);
  }
  // The Protect (or, with `unprotect`, the Unprotect) Worksheet dialog, which sets the
  // document's protection level and password itself; false on Cancel and where there is none.
  virtual bool protect_dialog(CTessaryDoc& doc, bool unprotect) {
    (void)doc;
    (void)unprotect;
    return false;
  }

  // ---- components
  // The insertion wizard: the ProgID of the component to insert, or none on Cancel.
  virtual std::optional<std::string> ask_component() { return std::nullopt; }
  // The property sheet of the control a component equation hosts; true when it was applied.
  virtual bool component_properties_dialog(eqRegion& component_equation) {
    (void)component_equation;
    return false;
  }

  // ---- catalogue and format dialogs
  // The modeless Insert Function and Insert Unit dialogs, brought forward when one is open.
  virtual void insert_function_dialog() {}
  virtual void insert_unit_dialog() {}
  virtual void insert_matrix_dialog() {}
  // The result format sheet over the worksheet; true when it was closed with OK.
  virtual bool result_format_dialog(CTessaryDoc& doc) {
    (void)doc;
    return false;
  }
  // The math options sheet over the worksheet; true when it was closed with OK.
  virtual bool math_options_dialog(CTessaryDoc& doc) {
    (void)doc;
    return false;
  }
  // The math styles dialog over the worksheet's styles; true when it was closed with OK.
  virtual bool math_styles_dialog(CTessaryDoc& doc) {
    (void)doc;
    return false;
  }
  // The evaluation style dialog over the worksheet's options; true when it was closed with OK.
  virtual bool eval_style_dialog(CTessaryDoc& doc) {
    (void)doc;
    return false;
  }
  // The character dialog over the selection of the current text region; true on OK.
  virtual bool text_font_dialog(CTessaryDoc& doc) {
    (void)doc;
    return false;
  }
  // The Text Styles dialog over the worksheet's styles; true when it was shown.
  virtual bool text_styles_dialog(CTessaryDoc& doc) {
    (void)doc;
    return false;
  }
  // The paragraph dialog over the selection of the current text region; true on OK.
  virtual bool paragraph_dialog(CTessaryDoc& doc) {
    (void)doc;
    return false;
  }
  // The hyperlink dialog over the current region; true when a link was stored.
  virtual bool hyperlink_dialog(CTessaryDoc& doc) {
    (void)doc;
    return false;
  }

  // ---- property sheets and protection
  // The Properties sheet of the marked regions (else the current one); false on Cancel and where
  // there is none.
  virtual bool properties_dialog(CTessaryDoc& doc) {
    (void)doc;
    return false;
  }
  // The header and footer dialog over the worksheet's pages; true when it was closed with OK.
  virtual bool header_footer_dialog(CTessaryDoc& doc) {
    (void)doc;
    return false;
  }
  // The Lock Area (or, with `unlock`, the Unlock Area) dialog for the area at the free cursor,
  // which locks or unlocks it itself; false on Cancel and where there is none.
  virtual bool area_lock_dialog(CTessaryDoc& doc, bool unlock) {
    (void)doc;
    (void)unlock;
    return false;
  }

  // The Paste Special dialog over the clipboard's data, which pastes the chosen form itself;
  // false on Cancel and where nothing can be pasted.
  virtual bool paste_special_dialog(CTessaryDoc& doc) {
    (void)doc;
    return false;
  }

  // Help on a node of the current math region: its function's or operator's page.
  virtual void node_help(const tree* node) {
    (void)node;
    help_contents();
  }

  // Help on the message the current math region shows: the message's page.
  virtual void message_help(const std::string& key) {
    (void)key;
    help_contents();
  }

  // The error trace of the current math region's error, stepping through the view.
  virtual void error_trace_dialog(CTessaryDoc& doc, docDocumentView& view) {
    (void)doc;
    (void)view;
  }

  // The modeless HTML options dialog (brought to the front when it is open already).
  virtual void web_options() {}

  // The 2-D plot format sheet: of the current plot's graph, or (with `defaults`, or when the
  // current region holds no formatted plot) of the document's default X-Y or polar format;
  // false on Cancel.
  virtual bool format_graph(CTessaryDoc& doc, bool polar, bool defaults) {
    (void)doc;
    (void)polar;
    (void)defaults;
    return false;
  }
  // A double click on the current plot: the format dialog of the graph's selected part, or the
  // plot format sheet when the click selected the graph itself; false when nothing opened.
  virtual bool graph_double_click(CTessaryDoc& doc) {
    (void)doc;
    return false;
  }
  // The modeless zoom window (or the trace window) over the current plot's graph; an open one
  // comes to the front. False when none can be opened.
  virtual bool graph_tool_window(CTessaryDoc& doc, bool zoom) {
    (void)doc;
    (void)zoom;
    return false;
  }

  // The region attributes dialog over a region; true when it was closed with OK.
  virtual bool region_attributes_dialog(docRegion& region) {
    (void)region;
    return false;
  }

  // A save dialog for a text file: the path chosen, or none on Cancel.
  virtual std::optional<std::string> ask_save_text_file(const std::string& title) {
    (void)title;
    return std::nullopt;
  }

  // ---- solve blocks
  // The solver's advanced options over a solve block's two option words; true when confirmed
  // (the words then hold the choice).
  virtual bool solver_options_dialog(uint32_t words[2]) {
    (void)words;
    return false;
  }
  // The solver's report of a solve block (null: none), which the user may save.
  virtual void solver_report_dialog(const char* report) { (void)report; }

  // ---- developer tools
  // The debug text of an equation's expression tree; false where there is none.
  virtual bool equation_debug_view(eqRegion& equation) {
    (void)equation;
    return false;
  }

  // ---- find and replace, the symbolic numbers, pages
  // The modeless Find (find_only) or Replace dialog over the worksheet: an open one of the same
  // kind is brought forward, one of the other kind is closed first.
  virtual void find_replace_dialog(CTessaryDoc& doc, bool find_only) {
    (void)doc;
    (void)find_only;
  }
  // The evaluation digits (`digits`) or series order dialog: the command text ("Digits:=N",
  // "Order := N"), or none on Cancel.
  virtual std::optional<std::string> ask_symbolic_number(bool digits) {
    (void)digits;
    return std::nullopt;
  }

  // ---- feedback
  virtual void show_status_text(const std::string& text) = 0;
};

}  // namespace desk
