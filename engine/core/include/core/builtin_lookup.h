// The engine's look-up of built-in functions by name.
#pragma once

#include "values/function_manager.h"

// The record of the built-in named `name` through the function manager's LookupN; *out is set
// to null first. With a null manager the process-wide one is used, created
// ("Orvantis.FunctionManager11") and loaded with every pack on first use. Answers the
// manager's result, or the creation failure.
HRESULT lookup_function_info(IFunctionManager* manager, const char* name, sXfnFuncInfo** out);

// Tests: releases the process-wide function manager (the next look-up creates it again).
void reset_builtin_lookup();
