// What the scripted-control check of a loaded worksheet asks of the controls that equation
// regions host: the class id of the control item held by a region's component node. Control
// items answer through the query; without one no region holds a control.
#pragma once

#include <functional>

#include "platform/guid.h"

class eqRegion;

using ControlClassQuery = std::function<bool(const eqRegion& region, GUID& class_id)>;
void set_control_class_query(ControlClassQuery query);
void reset_control_class_query();
bool control_class_of(const eqRegion& region, GUID& class_id);

// The scripted controls the check looks at.
inline constexpr GUID CLSID_ScriptedControl = ts::make_guid("{34F80E03-9992-11D0-A696-00A024CF05D1}");
inline constexpr GUID CLSID_OtherScriptedControl = ts::make_guid("{5AAC33B9-5F60-42AA-924C-224B3A26F0CF}");
