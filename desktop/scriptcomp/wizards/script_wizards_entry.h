// The scripted component's wizards in a module of their own, loaded by the first wizard shown:
// the component's module (and Qt Qml, which it loads) is not loaded at the program's start for
// them.
#pragma once

class QWidget;

namespace tsscript {
class ExportWizardModel;
class ScriptWizardModel;
}  // namespace tsscript

namespace desk {

// The module (a name LoadLibraryA takes) and its entries: each shows its wizard modally over
// `parent`, true when it was finished.
inline constexpr const char* kScriptWizardsModule = "tsdesk_scriptwiz";
inline constexpr const char* kScriptWizardEntry = "ts_script_object_wizard";
inline constexpr const char* kExportWizardEntry = "ts_script_export_wizard";
using ScriptWizardEntry = bool (*)(tsscript::ScriptWizardModel& model, QWidget* parent);
using ExportWizardEntry = bool (*)(tsscript::ExportWizardModel& model, QWidget* parent);

}  // namespace desk
