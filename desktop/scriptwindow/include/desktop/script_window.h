// The script window: a code box, the language choice, a Run button and the output box over the
// script console model. Several windows can be open at once; each deletes itself when closed.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "desktop/script_console.h"

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace desk {

class ScriptWindow final : public QWidget, private ScriptConsoleHost {
  Q_OBJECT

 public:
  ScriptWindow(QWidget* owner, std::function<IDispatch*()> application);
  ~ScriptWindow() override;

  ScriptConsole& console() { return *console_; }
  QPlainTextEdit* code_box() const { return code_; }
  QPlainTextEdit* output_box() const { return output_; }
  QPushButton* run_button() const { return run_; }

  // Runs the code box's script.
  void run();

 private:
  void echo(const std::string& text) override;
  void clear_output() override;
  void message_box(const std::string& text) override;
  void place_code_caret(int index) override;

  std::unique_ptr<ScriptConsole> console_;
  QPlainTextEdit* code_ = nullptr;
  QPlainTextEdit* output_ = nullptr;
  QPushButton* run_ = nullptr;
  QRadioButton* jscript_ = nullptr;
};

// Opens a new script window owned by `owner` and shows it.
ScriptWindow* open_script_window(QWidget* owner, std::function<IDispatch*()> application);

}  // namespace desk
