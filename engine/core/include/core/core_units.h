// The engine's units class: its identities (its interface ICoreUnits is beside the values).
#pragma once

#include "values/core_units_interface.h"

// The units class.
inline constexpr CLSID CLSID_CoreUnits = ts::make_guid("343C4661-7A7F-4428-8446-A39EE55909A6");
inline constexpr const char* PROGID_CoreUnits = "core_units_class.core_units_class11";
// The same class under the identity the engine of version 9 and its clients know it by.
inline constexpr CLSID CLSID_CoreUnits9 = ts::make_guid("39C9CE1C-9E60-4A7C-BF1F-0FB34B688646");
inline constexpr const char* PROGID_CoreUnits9 = "core_units_class.core_units_class.1";
