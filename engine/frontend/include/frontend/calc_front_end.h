// The request front end's class identity ("Orvantis.CalcFrontEnd11"): created in place of the
// engine core, it offers the core's interfaces (ICEngServer2, IBuiltInEx, an ICEngClient
// connection point; values/engine_server.h) and creates the core itself.
#pragma once

#include "platform/guid.h"

inline constexpr CLSID CLSID_CalcFrontEnd = ts::make_guid("20255A09-F171-49E1-810A-E00C67405ABE");
inline constexpr const char* PROGID_CalcFrontEnd = "Orvantis.CalcFrontEnd11";
