// Built-ins of other packs that host services stand on (the uniform generator of the
// statistics pack, the complex transforms of the fourier pack), found by name in the pack's
// table at run time: no pack links another.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

namespace oldxfn {

// Calls the built-in `name` of the pack module `module` ("fourier.dll") with n arguments;
// null when the module or the name is missing or the arity does not fit.
Anyval* call_pack_builtin(const char* module, const char* name, XfnCallContext* ctx,
                          int32_t n, Anyval** args);

// Releases the modules loaded for these calls (tests, unloading).
void release_pack_builtins();

}  // namespace oldxfn
