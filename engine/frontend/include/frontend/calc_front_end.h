// The request front end's class identity ("Orvantis.CalcFrontEnd11"): created in place of the
// engine core, it offers the core's interfaces (ICEngServer2, IBuiltInEx, an ICEngClient
// connection point; values/engine_server.h) and creates the core itself.
#pragma once

#include "platform/guid.h"

inline constexpr CLSID CLSID_CalcFrontEnd = ts::make_guid("20255A09-F171-49E1-810A-E00C67405ABE");
inline constexpr const char* PROGID_CalcFrontEnd = "Orvantis.CalcFrontEnd11";

// The same front end built for worksheets of engine version 9 (module calcfront), in front of
// the legacy engine core "Orvantis.CoreComputeEng9L".
inline constexpr CLSID CLSID_CalcFrontEnd9L = ts::make_guid("0D94A2D3-0F5A-4523-B080-0695E30EF09D");
inline constexpr const char* PROGID_CalcFrontEnd9L = "Orvantis.CalcFrontEnd9L";
