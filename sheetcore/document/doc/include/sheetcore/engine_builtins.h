// The built-in variables of a worksheet's engine (TOL, ORIGIN, the unit system and the others).
#pragma once

#include "platform/unknown.h"
#include "values/engine_server.h"

// Empty without an engine or when the engine offers none.
ts::ComPtr<IBuiltIn> engine_builtins(ICEngServer2* engine);
