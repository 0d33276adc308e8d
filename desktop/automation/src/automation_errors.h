// The automation error codes with what each side tells of them: the message a late-bound call
// reports and the error name a bus call answers (after the program's prefix).
#pragma once

#include "desktop/automation_ids.h"

namespace tsauto {

struct AutomationError {
  HRESULT code;
  const char* text_key;
  const char* bus_name;
};

inline constexpr AutomationError kAutomationErrors[] = {
    {TS_E_VALUE_KIND, "AutomationCAE", "ValueKind"},       {TS_E_NO_VALUE, "AutomationCAF", "NoValue"},
    {TS_E_NO_DOCUMENT, "AutomationCB0", "NoDocument"},     {TS_E_CANNOT_OPEN, "AutomationCB1", "CannotOpen"},
    {TS_E_NO_ELEMENT, "AutomationCB2", "NoSuchElement"},   {TS_E_REGION_GONE, "AutomationCB3", "RegionGone"},
    {TS_E_NOT_BOOLEAN, "AutomationCB4", "NotBoolean"},     {TS_E_NO_FILE_NAME, "AutomationCB5", "NoFileName"},
    {TS_E_SCRIPTS_REFUSED, "AutomationCB6", "ScriptsRefused"}, {TS_E_CLOSED, "AutomationCB7", "WorksheetClosed"},
    {TS_E_NO_VIEW, "AutomationCB9", "NoWindow"},           {TS_E_CALCULATING, "AutomationCBA", "Calculating"},
};

// The row of an automation error code; null for other results.
inline const AutomationError* automation_error(HRESULT code) {
  for (const AutomationError& e : kAutomationErrors)
    if (e.code == code) return &e;
  return nullptr;
}

}  // namespace tsauto
