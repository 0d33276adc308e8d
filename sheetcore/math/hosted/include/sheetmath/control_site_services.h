// Services the program's windows offer hosted controls: a control asks its container site for an
// interface the site does not answer itself, and the service registered for that interface
// answers it (a property sheet or a file dialog the control cannot show by itself).
#pragma once

#include "platform/unknown.h"

// Registers `service` for `iid` (a reference is kept; null removes the one registered).
void register_control_site_service(REFIID iid, IUnknown* service);
// The registered service's `iid` interface, with a reference for the caller; E_NOINTERFACE when
// none is registered.
HRESULT query_control_site_service(REFIID iid, void** object);
// Forgets every service (for tests).
void reset_control_site_services();
