// The script window's model: the code, the language, the runs and their output lines. A run
// starts a fresh script engine, publishes "Application" (the application's automation object,
// when there is one) and "Intrinsic" (Echo, Clear, MsgBox, CreateObject, ImportTypelib), whose
// members are global names of the script too, runs the code under a time limit and writes what
// happened to the output. The last script and language are kept in the profile ("ScriptDlg").
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct IDispatch;

namespace desk {

// The window side: where lines go, the message box, and the caret after an error.
class ScriptConsoleHost {
 public:
  virtual ~ScriptConsoleHost() = default;
  // Inserts the text at the output box's caret.
  virtual void echo(const std::string& text) = 0;
  virtual void clear_output() = 0;
  virtual void message_box(const std::string& text) = 0;
  // Puts the caret into the code box at a character index.
  virtual void place_code_caret(int index) { (void)index; }
};

// The sample script shown when none is stored.
extern const char* const kSampleScript;

// The profile section and values of the window.
inline constexpr const char* kScriptSection = "ScriptDlg";
// Whether scripts a worksheet carries may run (the user's consent; "1" yes, off by default).
inline constexpr const char* kDocumentScriptsConsent = "RunWorksheetScripts";

// Languages the window offers (JScript only: the script engine runs JavaScript).
enum ScriptLanguage : int { kLanguageUnset = -1, kLanguageJScript = 0 };

// Whether the user consented to running scripts that worksheets carry.
bool worksheet_scripts_allowed();
void set_worksheet_scripts_allowed(bool allowed);

class ScriptConsole {
 public:
  // `application`: gives the application's automation object for each run (null: none).
  ScriptConsole(ScriptConsoleHost& host, std::function<IDispatch*()> application);

  // Reads the stored script and language (the sample script and JScript when none).
  void load();
  const std::string& code() const { return code_; }
  void set_code(const std::string& code) { code_ = code; }
  int language() const { return language_; }
  void set_language(int language) { language_ = language; }

  // Runs the code: the start line, the script's output, its error when it failed (and the caret
  // at the error), the end line with the time taken. The script and language are stored.
  void run();
  // A script a worksheet carries, run only with the user's consent; false (with a line
  // that says so) when not run.
  bool run_worksheet_script(const std::string& code, const std::string& worksheet);

  // The time limit of one run (milliseconds).
  void set_timeout(int64_t milliseconds) { timeout_ms_ = milliseconds; }
  int64_t timeout() const { return timeout_ms_; }

  // The index of the character at which a line (1-based) of `text` starts, plus the column
  // (1-based) less one, clamped to the line; none for a line past the end.
  static std::optional<int> caret_index(const std::string& text, int line, int column);

  ScriptConsoleHost& host() { return host_; }

 private:
  // Runs `code`; false when the script failed (the error is echoed).
  bool execute(const std::string& code);

  ScriptConsoleHost& host_;
  std::function<IDispatch*()> application_;
  std::string code_;
  int language_ = kLanguageUnset;
  int64_t timeout_ms_ = 500000;
};

}  // namespace desk
