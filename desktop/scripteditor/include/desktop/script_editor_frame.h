// The script editor's modal window: a toolbar (Import, Export, Apply, Go to Line, Screen Font,
// Exit), the text view and a status bar over a frame model. The window's size is kept in the
// profile (section "ScriptEditor", entry "Rectangle").
#pragma once

#include <QDialog>
#include <functional>

#include "desktop/script_editor_frame_model.h"
#include "desktop/script_editor_settings.h"

class QAction;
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
  // The commands (also the toolbar's).
  void do_apply();
  void do_exit();
  void do_import();
  void do_export();
  void do_go_to_line();
  void do_screen_font();
  // Questions and warnings go through these (tests replace them).
  std::function<bool(const std::string&)> ask_keep;
  std::function<void(const std::string&)> warn;
  std::function<long(long current, long lines)> ask_line;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void show_caption();
  // The stored screen font on the view (none stored: the view's 10-point fixed-pitch font).
  void apply_screen_font();

  ScriptEditorFrameModel& model_;
  ScriptEditorSettings settings_;
  ScriptEditorView* view_ = nullptr;
  QStatusBar* status_ = nullptr;
  QAction *apply_ = nullptr, *import_ = nullptr, *export_ = nullptr;
};

// Opens the editor over a model, as a component's owner does: the result of ScriptEditorFrame::run.
int edit_script(ScriptEditorFrameModel& model, QWidget* parent);

}  // namespace desk
