// The main frame's component dialogs: the insertion wizard and a hosted control's property sheet.
#include "desktop/component_dialogs.h"
#include "desktop/main_frame.h"

std::optional<std::string> CMainFrame::ask_component() { return desk::ask_component(this); }

bool CMainFrame::component_properties_dialog(eqRegion& component_equation) {
  desk::ComponentPropertiesDialog dialog(&component_equation, this);
  return dialog.ok() && dialog.exec() == QDialog::Accepted;
}
