// The window layer's dialogs of the scripted component, installed by the program that shows
// windows; without them the commands that need a dialog do nothing (and the wizard cancels).
// The worksheet side, which the same program installs, comes with it.
#pragma once

#include <functional>
#include <string>

#include "tsscript/script_worksheet.h"

namespace tsscript {

class ScriptWizardModel;
class ExportWizardModel;

struct ScriptDialogs {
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

// The process's dialogs (empty until installed).
ScriptDialogs& script_dialogs();

}  // namespace tsscript
