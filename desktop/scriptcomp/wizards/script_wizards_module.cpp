// The module's entries: the wizards shown modally, as the component asks for them.
#include <type_traits>

#include "desktop/modal_dialog.h"
#include "script_wizard_sheets.h"
#include "script_wizards_entry.h"

extern "C" __attribute__((visibility("default"))) bool ts_script_object_wizard(tsscript::ScriptWizardModel& model,
                                                                              QWidget* parent) {
  return desk::exec_over<desk::ScriptWizardSheet>(model, parent);
}

extern "C" __attribute__((visibility("default"))) bool ts_script_export_wizard(tsscript::ExportWizardModel& model,
                                                                              QWidget* parent) {
  return desk::exec_over<desk::ExportWizardSheet>(model, parent);
}

// The entries have the types the program looks them up with.
static_assert(std::is_same_v<decltype(&ts_script_object_wizard), desk::ScriptWizardEntry>);
static_assert(std::is_same_v<decltype(&ts_script_export_wizard), desk::ExportWizardEntry>);
