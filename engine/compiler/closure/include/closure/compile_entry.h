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

// Tests: the translated program comes back untouched (the translator's own tests read it).
void set_compile_entry_pass_through(bool on);

// Tests: the closure compiler's process-wide state to its initial values, every operator's
// binding forgotten, the optimiser switched on.
void reset_closure_compiler();
