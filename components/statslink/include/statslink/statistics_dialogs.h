// What the window layer lends the statistics components: the script editor, the question box
// of a script error, and the script wizard's sheet. Without a window layer the editor keeps the
// text, a question is answered No, and the wizard finishes its page as it stands.
#pragma once

#include <functional>
#include <string>

namespace statslink {

// The ports the script component takes on each side.
inline constexpr int kScriptPortLimit = 8;

// The axis types and plot types the statistics graph draws (its choice of graph type offers
// them); another text draws linear axes, lines and points.
inline constexpr const char* kGraphAxisTypes[] = {"Linear", "Log X", "Log Y", "Log Log"};
inline constexpr const char* kGraphPlotTypes[] = {"Line with Scatter", "Line", "Scatter"};

// Whether the statistics program was found (the graph type can be chosen only then).
bool statistics_program_found();

// The wizard's one page: the script page's fields, or the error page without a usable product.
struct ScriptWizardPageModel {
  bool error_page = false;
  std::string script;
  int inputs = 1;
  int outputs = 1;
};

struct StatisticsDialogs {
  // Edits `text` in place (title given); true when the editor ended keeping the text.
  std::function<bool(const std::string& title, std::string& text)> edit_script;
  // The question box: true for Yes.
  std::function<bool(const std::string& text)> ask;
  // Runs the wizard sheet; true when it ended with Finish.
  std::function<bool(ScriptWizardPageModel& page)> wizard;
};

// The process's dialogs (empty until the window layer installs them).
StatisticsDialogs& statistics_dialogs();

}  // namespace statslink
