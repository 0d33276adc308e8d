// The process-wide function manager that every document's engine shares: created on first
// use with every function loaded, tried again after a failure, released at process exit.
#pragma once

#include "values/function_manager.h"

// The function manager, or null when it cannot be created.
IFunctionManager* get_function_manager();
// Releases it; the next call creates it again (tests).
void reset_function_manager();
// The number of successful creations so far (tests).
int function_manager_creations();
