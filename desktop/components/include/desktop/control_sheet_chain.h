// A window's own property sheet for the controls it knows, offered to hosted controls beside the
// sheets other windows offered before it: each control goes to the last sheet offered that shows
// it, and a control no such sheet shows keeps the general component property sheet.
#pragma once

#include <functional>

#include "platform/unknown.h"

class SiteServices;

namespace desk {

// Shows the sheet of `control`: S_OK when it was applied, S_FALSE when it closed with nothing
// applied, E_NOINTERFACE for a control this sheet does not show.
using ControlSheetRunner = std::function<HRESULT(IUnknown* control)>;

// Offers `run` in `site` in front of the control property sheet offered there before.
void offer_control_property_sheet(SiteServices& site, ControlSheetRunner run);

}  // namespace desk
