// What the window layer lends the statistics components: the script editor, the question box
// of a script error, and the script wizard's sheet, offered by the program's windows as a
// service (lwfc/service_table.h) that the controls find at their site and the wizard among the
// services its container lends it. Without them the editor keeps the text, a question is
// answered No, and the wizard finishes its page as it stands.
#pragma once

#include <functional>
#include <string>

#include "platform/guid.h"
#include "platform/unknown.h"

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
  static constexpr IID iid = ts::make_guid("D15C8F23-94B7-4E0A-8C6D-2B7F0E3A9C51");
  // Edits `text` in place (title given); true when the editor ended keeping the text.
  std::function<bool(const std::string& title, std::string& text)> edit_script;
  // The question box: true for Yes.
  std::function<bool(const std::string& text)> ask;
  // Runs the wizard sheet; true when it ended with Finish.
  std::function<bool(ScriptWizardPageModel& page)> wizard;
};

// The dialogs `source` (a control's site, a wizard's lent services) offers; empty when none.
StatisticsDialogs statistics_dialogs(IUnknown* source);

}  // namespace statslink
