// The script editor's modal window: menus (File: Import, Export, Apply, Print, Exit; Edit: Go to
// Line; Format: Screen Font, Printer Font, Printer Font Same as Screen; Help: Help Contents,
// About), a toolbar of the main ones, the text view and a status bar over a frame model. The
// window's size is kept in the profile (section "ScriptEditor", entry "Rectangle").
#pragma once

#include <QDialog>
#include <functional>

#include "desktop/script_editor_frame_model.h"
#include "desktop/script_editor_settings.h"

class QAction;
class QPrinter;
class QStatusBar;

namespace desk {

class ScriptEditorView;

class ScriptEditorFrame : public QDialog {
  Q_OBJECT

 public:
  ScriptEditorFrame(ScriptEditorFrameModel& model, QWidget* parent = nullptr);

  // Runs the editor: 1 (the model's contents hold the edited text) or 2.
  int run();

  ScriptEditorView* view() const { return view_; }
  QAction* apply_action() const { return apply_; }
  QAction* import_action() const { return import_; }
  QAction* export_action() const { return export_; }
  QAction* print_action() const { return print_; }
  QAction* printer_font_action() const { return printer_font_; }
  QAction* same_font_action() const { return same_font_; }
  // The commands (also the toolbar's).
  void do_apply();
  void do_exit();
  void do_import();
  void do_export();
  void do_go_to_line();
  void do_screen_font();
  void do_printer_font();
  void do_printer_font_same_as_screen();
  // Asks for a printer, then prints; a printer that cannot be used is warned about.
  void do_print();
  // Prints the text on the printer with the printer font (the screen font while it follows):
  // half-inch margins, lines of 20 twips per unit of the font's height. The pages printed; 0
  // when the printer cannot be used.
  int print_to(QPrinter& printer);
  void do_help();
  void do_about();
  const ScriptEditorSettings& settings() const { return settings_; }
  // Questions and warnings go through these (tests replace them).
  std::function<bool(const std::string&)> ask_keep;
  std::function<void(const std::string&)> warn;
  std::function<long(long current, long lines)> ask_line;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void show_caption();
  // The stored screen font on the view (none stored: Courier New at 9 points).
  void apply_screen_font();
  // The checks of the two printer-font commands.
  void show_print_font_state();

  ScriptEditorFrameModel& model_;
  ScriptEditorSettings settings_;
  ScriptEditorView* view_ = nullptr;
  QStatusBar* status_ = nullptr;
  QAction *apply_ = nullptr, *import_ = nullptr, *export_ = nullptr, *print_ = nullptr;
  QAction *printer_font_ = nullptr, *same_font_ = nullptr;
};

// Opens the editor over a model, as a component's owner does: the result of ScriptEditorFrame::run.
int edit_script(ScriptEditorFrameModel& model, QWidget* parent);

}  // namespace desk
