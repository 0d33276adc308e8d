// The scripted component's windows: the three-page object wizard and the two-page export
// wizard over their models, the password prompt of protected user components, and the script
// editor with the JavaScript words. install_script_component_dialogs() offers them to the
// component in the program's site services. The object wizard's fields are named Classes, File,
// Path, Engines, Inputs, Outputs and Name; the export wizard's Name, Path, Password and
// Confirmation.
#pragma once

#include <QWizard>

#include "desktop/script_syntax.h"

class SiteServices;

namespace tsscript {
class ExportWizardModel;
class ScriptWizardModel;
}  // namespace tsscript

namespace desk {

// The editor's key characters of JavaScript: case-sensitive, "//" comments, its keywords and
// the Math constants.
ScriptKeyChars javascript_key_chars();

class ScriptWizardSheet final : public QWizard {
  Q_OBJECT

 public:
  ScriptWizardSheet(tsscript::ScriptWizardModel& model, QWidget* parent = nullptr);

 private:
  tsscript::ScriptWizardModel& model_;
};

class ExportWizardSheet final : public QWizard {
  Q_OBJECT

 public:
  ExportWizardSheet(tsscript::ExportWizardModel& model, QWidget* parent = nullptr);
  // Warnings go through this (tests replace it).
  std::function<void(const QString&)> warn;

 private:
  tsscript::ExportWizardModel& model_;
};

// Offers in `site` the editor, both wizards and the password prompt, parented to `parent`, and
// the worksheet side (install_script_worksheet_source).
void install_script_component_dialogs(SiteServices& site, QWidget* parent = nullptr);

}  // namespace desk
