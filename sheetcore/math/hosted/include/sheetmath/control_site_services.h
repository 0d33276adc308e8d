// Services the program's windows offer hosted controls: a control asks its container site for an
// interface the site does not answer itself, and the service registered for that interface
// answers it (a property sheet or a file dialog the control cannot show by itself).
#pragma once

#include "platform/unknown.h"

class eqRegion;

// A window's own property sheet for the controls it knows, registered as the site service of
// its iid.
struct IControlPropertySheet : IUnknown {
  static constexpr IID iid = ts::make_guid("5E8A2C71-0D94-4B3F-A6E1-C27B9F40D853");

  // Shows the sheet of `control`: S_OK when it was applied, S_FALSE when it closed with nothing
  // applied, E_NOINTERFACE for a control this sheet does not show.
  virtual HRESULT ShowControlProperties(IUnknown* control) = 0;
};

// Registers `service` for `iid` (a reference is kept; null removes the one registered).
void register_control_site_service(REFIID iid, IUnknown* service);
// The registered service's `iid` interface, with a reference for the caller; E_NOINTERFACE when
// none is registered.
HRESULT query_control_site_service(REFIID iid, void** object);
// Forgets every service (for tests).
void reset_control_site_services();
// The registered property sheet of the control a component equation hosts (see
// IControlPropertySheet); E_NOINTERFACE when the equation hosts no control, no sheet is
// registered or the sheet does not show that control.
HRESULT show_control_property_sheet(eqRegion& component_equation);
