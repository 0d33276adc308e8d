// The program's one top-level window: worksheet windows in an MDI area, the menu bar and the
// toolbars built from the command table, and a status bar with the message, the calculation
// state and the page number. It carries out the application commands (CommandTarget), remembers
// its placement and bar layout, and refuses to close while a calculation runs (the close is
// tried again once it has stopped) or when the user keeps a modified worksheet.
#pragma once

#include <QMainWindow>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/command_table.h"

class CChildFrame;
class CTSDocManager;
class CTessaryDoc;
class CTessaryView;
class docDocument;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QSettings;
class QTimer;

namespace desk {
class CommandActions;
class CommandToolBar;
class ContextHelp;
class FloatingPalettes;
class KeyLockPanes;
class ProfileStore;
class TemplateCatalogue;
class WorksheetEvents;
}  // namespace desk

class CMainFrame : public QMainWindow, public desk::CommandTarget {
  Q_OBJECT

 public:
  // The frame over the program's documents; `profile` keeps the placement, `bar_settings` the
  // bars' layout (neither owned).
  CMainFrame(CTSDocManager& documents, desk::ProfileStore& profile, QSettings& bar_settings, QWidget* parent = nullptr);
  ~CMainFrame() override;
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  CTSDocManager& documents() { return docs_; }
  QMdiArea* mdi_area() const { return mdi_; }
  desk::CommandActions& actions() { return *actions_; }
  // F1 on menu items and in dialogs, and the What's This mode.
  desk::ContextHelp& context_help() { return *context_help_; }
  // Opens the help page of a command or dialog number (the contents when it has none).
  void open_context_help(uint32_t context);
  CChildFrame* active_child() const;
  std::vector<CChildFrame*> child_frames() const;
  std::vector<CChildFrame*> frames_of(const CTessaryDoc* doc) const;
  CTessaryDoc* active_document() const;
  // The name a document's windows show: its title, or "Untitled-N" (N counting the untitled
  // worksheets of this run) before it is saved.
  QString document_name(const CTessaryDoc* doc) const;
  desk::CommandToolBar* toolbar(int toolbar_id) const;
  // The math palettes, docked or floating over the window that owns them.
  desk::FloatingPalettes& palettes() { return *palettes_; }
  // What the worksheet windows' links and popups ask of the program.
  desk::WorksheetEvents& worksheet_events() { return *events_; }

  // The state commands are asked about and run in: the active window's document and view.
  desk::CommandContext command_context();
  // Runs a command of the table by number or identifier, as its menu item or key would.
  bool run_command(int id);
  bool run_command(std::string_view name);

  // Restores the saved placement (or the default of a first start) and bar layout and shows
  // the frame; for a while afterwards the frame, the window manager's included, is kept inside
  // the screen's available area. `opening`: the start opens files, which the user then sees
  // (a window left minimized is shown as it was before).
  void place_and_show(bool opening = false);
  // Writes placement and bar layout to the settings.
  void save_layout();

  // The keyboard-shortcut set ("Preferences"/"WinKeys": 1 the standard set, 0 the program's own)
  // for the menus and keys of this window and of the resource-centre windows.
  void set_win_keys(int value);
  int win_keys() const { return win_keys_; }

  // The idle pass: the status bar and the rulers.
  void update_status();
  QString calculation_text() const;
  QString page_text() const;

  // The New button's drop-down: the blank worksheet, then the program's and the user's
  // templates; choosing one makes a new untitled worksheet from it.
  void fill_template_menu(QMenu& menu, const desk::TemplateCatalogue& catalogue);

  // The window commands besides those of the command target.
  void window_arrange_icons();
  void file_print_setup();
  void close_all_windows();
  // A window's title: its document's name, numbered ":1", ":2" ... while the document has
  // several windows.
  QString window_title(const CChildFrame* frame) const;

  // ---- desk::CommandTarget
  void file_new() override;
  void file_new_from_template() override;
  void file_open() override;
  void open_url() override;
  void open_recent(int index) override;
  std::vector<std::string> recent_files() const override;
  void file_close(CTessaryDoc& doc) override;
  void file_save(CTessaryDoc& doc) override;
  void file_save_as(CTessaryDoc& doc) override;
  void file_print(CTessaryDoc& doc) override;
  void file_print_preview(CTessaryDoc& doc) override;
  void export_pdf(CTessaryDoc& doc) override;
  void export_web_page(CTessaryDoc& doc) override;
  void exit_application() override;
  int window_count() const override;
  void window_cascade() override;
  void window_tile_horizontal() override;
  void window_tile_vertical() override;
  std::vector<std::string> window_titles() const override;
  int active_window() const override;
  void activate_window(int index) override;
  void window_next(bool forward) override;
  void new_window(CTessaryDoc& doc) override;
  void more_windows() override;
  bool bar_visible(int command) const override;
  void toggle_bar(int command) override;
  void preferences() override;
  void about() override;
  void tip_of_the_day() override;
  void help_contents() override;
  void whats_this_mode() override;
  std::optional<int> ask_zoom(int current_percent) override;
  int ask_goto_page(int page_count, int current_page) override;
  int ask_line_count(bool insert, int maximum) override;
  void error_trace_dialog(CTessaryDoc& doc, docDocumentView& view) override;
  void node_help(const tree* node) override;
  void message_help(const std::string& key) override;
  std::optional<std::string> ask_include_file(bool worksheet_has_name) override;
  std::optional<IncludeChoice> ask_include(bool relative_allowed) override;
  std::optional<std::string> ask_component() override;
  bool component_properties_dialog(eqRegion& component_equation) override;
  std::optional<long> choose_color(long initial) override;
  std::optional<long> choose_color_of_kind(long initial, int kind) override;
  bool protect_dialog(CTessaryDoc& doc, bool unprotect) override;
  bool properties_dialog(CTessaryDoc& doc) override;
  bool area_lock_dialog(CTessaryDoc& doc, bool unlock) override;
  bool header_footer_dialog(CTessaryDoc& doc) override;
  bool paste_special_dialog(CTessaryDoc& doc) override;
  void web_options() override;
  void show_status_text(const std::string& text) override;
  bool format_graph(CTessaryDoc& doc, bool polar, bool defaults) override;
  bool graph_tool_window(CTessaryDoc& doc, bool zoom) override;
  bool graph_double_click(CTessaryDoc& doc) override;
  // The catalogue and format dialogs (main_frame_catalogues.cpp).
  void insert_function_dialog() override;
  void insert_unit_dialog() override;
  void insert_matrix_dialog() override;
  bool result_format_dialog(CTessaryDoc& doc) override;
  bool math_options_dialog(CTessaryDoc& doc) override;
  bool math_styles_dialog(CTessaryDoc& doc) override;
  bool eval_style_dialog(CTessaryDoc& doc) override;
  bool hyperlink_dialog(CTessaryDoc& doc) override;
  bool text_font_dialog(CTessaryDoc& doc) override;
  bool text_styles_dialog(CTessaryDoc& doc) override;
  bool paragraph_dialog(CTessaryDoc& doc) override;
  bool equation_debug_view(eqRegion& equation) override;
  bool region_attributes_dialog(docRegion& region) override;
  std::optional<std::string> ask_save_text_file(const std::string& title) override;
  bool solver_options_dialog(uint32_t words[2]) override;
  void solver_report_dialog(const char* report) override;
  // Find and Replace, the symbolic numbers (main_frame_editing.cpp).
  void find_replace_dialog(CTessaryDoc& doc, bool find_only) override;
  std::optional<std::string> ask_symbolic_number(bool digits) override;

 Q_SIGNALS:
  // A worksheet window was made for a document.
  void childFrameCreated(CChildFrame* frame);

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Worksheet files dropped on the frame open.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void build_bars();
  void build_status_bar();
  void add_template_drop_down();
  CChildFrame* add_child_frame(CTessaryDoc* doc);
  // The window's title, and its document's name in the questions about it.
  void name_window(CChildFrame& frame);
  void on_document_opened(CTessaryDoc* doc);
  void on_document_activated(CTessaryDoc* doc);
  void on_document_closing(CTessaryDoc* doc);
  bool ask_close_window(CChildFrame& frame);
  void close_document(CTessaryDoc* doc);
  void tile(Qt::Orientation orientation);
  // Moves and shrinks the shown frame into the available area while it is being placed.
  void keep_on_screen();
  // A dialog over the worksheet of `doc` (false where it has none) and its answer; with
  // `changes`, an accepted dialog marks the document modified.
  bool worksheet_dialog(CTessaryDoc& doc, bool (*run)(QWidget*, docDocument&), bool changes = false);

  CTSDocManager& docs_;
  desk::ProfileStore& profile_;
  QSettings& settings_;
  QMdiArea* mdi_ = nullptr;
  std::unique_ptr<desk::CommandActions> actions_;
  std::unique_ptr<desk::FloatingPalettes> palettes_;
  desk::WorksheetEvents* events_ = nullptr;
  desk::ContextHelp* context_help_ = nullptr;
  std::vector<desk::CommandToolBar*> bars_;
  QLabel* calc_pane_ = nullptr;
  // Caps Lock and Num Lock, between the calculation and the page panes.
  desk::KeyLockPanes* lock_panes_ = nullptr;
  QLabel* page_pane_ = nullptr;
  QTimer* idle_ = nullptr;
  std::unique_ptr<QPrinter> printer_;
  int page_ = 0;
  int win_keys_ = 1;
  bool placing_ = false;
  // The numbers the untitled worksheets' names are given when first asked for.
  mutable std::map<const CTessaryDoc*, int> untitled_;
  mutable int untitled_count_ = 0;
};
