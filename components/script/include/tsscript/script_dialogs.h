// The window layer's dialogs of the scripted component, offered by the program that shows
// windows as a service (lwfc/service_table.h) that the controls find at their site and the
// wizard among the services its container lends it; without them the commands that need a
// dialog do nothing (and the wizard cancels).
#pragma once

#include <functional>
#include <string>

#include "platform/guid.h"
#include "platform/unknown.h"

namespace tsscript {

class ScriptWizardModel;
class ExportWizardModel;

struct ScriptDialogs {
  static constexpr IID iid = ts::make_guid("92C4A05E-7B31-4D6F-A8E9-1F3D60B2C7E4");
  // The script editor over `text` (true and the edited text on OK); `apply` takes the text of
  // the editor's Apply command.
  std::function<bool(std::string& text, const std::function<void(const std::string&)>& apply)> edit_script;
  // The export wizard (true unless cancelled).
  std::function<bool(ExportWizardModel&)> export_component;
  // The scripted object's wizard sheet (true when finished).
  std::function<bool(ScriptWizardModel&)> wizard;
  // Asks for a protected user component's password; true when the typed text equals it.
  std::function<bool(const std::string& password)> check_password;
};

// The dialogs `source` (a control's site, a wizard's lent services) offers; empty when none.
ScriptDialogs script_dialogs(IUnknown* source);

}  // namespace tsscript
