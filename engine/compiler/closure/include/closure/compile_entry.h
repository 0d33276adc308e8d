// The closure compiler's compile entry: turns a translated core-language value into the
// executable value the evaluator runs, or an error value. Never throws.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/function_manager.h"
#include "values/views.h"

class Compiler;

// `manager` (may be null) finds built-ins by name; `compiler` translates unit rules, with
// `translator_argument` handed on. While a compilation runs, the input comes back unchanged.
Anyval* compile_to_code(Anyval* value, IFunctionManager* manager, ItsAllocator* gc,
                        int32_t translator_argument, Compiler* compiler);
