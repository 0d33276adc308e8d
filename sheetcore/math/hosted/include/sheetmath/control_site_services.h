// What the program's windows offer hosted controls beyond their site, as the site finds it: the
// attached application host's site services (sheetcore/site_services.h).
#pragma once

#include "platform/unknown.h"

class eqRegion;

// A window's own property sheet for the controls it knows, offered as the site service of its
// iid.
struct IControlPropertySheet : IUnknown {
  static constexpr IID iid = ts::make_guid("5E8A2C71-0D94-4B3F-A6E1-C27B9F40D853");

  // Shows the sheet of `control`: S_OK when it was applied, S_FALSE when it closed with nothing
  // applied, E_NOINTERFACE for a control this sheet does not show.
  virtual HRESULT ShowControlProperties(IUnknown* control) = 0;
};

// The program's help, offered as the site service of its iid: a hosted control's help request
// (its container's ShowHelpTopic) goes there.
struct IControlHelp : IUnknown {
  static constexpr IID iid = ts::make_guid("2C6F1B84-7A3E-4D59-9E12-B48D0A6C3F71");

  // Shows the help topic a control names (the page of that name, else the program's page on
  // components): S_OK when a page was shown, E_FAIL when the help is not installed.
  virtual HRESULT ShowHelpTopic(const char* topic) = 0;
};

// The `iid` interface of the service the attached application host offers, with a reference for
// the caller; E_NOINTERFACE when it offers none.
HRESULT query_control_site_service(REFIID iid, void** object);
// The offered property sheet of the control a component equation hosts (see
// IControlPropertySheet); E_NOINTERFACE when the equation hosts no control, no sheet is
// offered or the sheet does not show that control.
HRESULT show_control_property_sheet(eqRegion& component_equation);
