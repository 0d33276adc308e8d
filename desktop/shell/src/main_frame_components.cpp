// The main frame's component dialogs: the insertion wizard and a hosted control's property sheet.
#include "desktop/component_dialogs.h"
#include "desktop/main_frame.h"
#include "sheetmath/control_site_services.h"

std::optional<std::string> CMainFrame::ask_component() { return desk::ask_component(this); }

// A control with a sheet of its own (a 3-D plot) shows that one; others the general sheet.
bool CMainFrame::component_properties_dialog(eqRegion& component_equation) {
  const HRESULT own = show_control_property_sheet(component_equation);
  if (own != E_NOINTERFACE) return own == S_OK;
  desk::ComponentPropertiesDialog dialog(&component_equation, this);
  return dialog.ok() && dialog.exec() == QDialog::Accepted;
}
