// The COM classes of the symbolic bridge: the symbolic engine, which evaluates values in the
// outside kernel, and the translator of kernel answers back into value trees. Both answer
// ITsxComponent (values/engine_callback.h).
#pragma once

#include "platform/unknown.h"

inline constexpr CLSID CLSID_ZedorEvoine = ts::make_guid("FFBBE0DC-7125-4C93-BC94-AE029BC51336");
inline constexpr const char* PROGID_ZedorEvoine = "VavodEredur.AdudaRedavo11";

inline constexpr CLSID CLSID_MapleToAnyvalTranslator =
    ts::make_guid("78880F0B-FE3C-4E3F-91F2-56E85EB28ACA");
inline constexpr const char* PROGID_MapleToAnyvalTranslator = "Orvantis.MapleToAnyvalTranslator11";
