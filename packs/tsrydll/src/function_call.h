// One call of a registered user function: wrappers for the arguments and the result, the
// call with the optional TOL and ORIGIN, the status word decoded into an error.
#pragma once

#include <cstdint>

#include "xfnabi/tessary_xfn.h"

namespace tsrydll {

// ExecuteXFN: runs function `index`; the outcome goes onto the host stack (the result, or
// an error through host slot 13).
void execute_function(TsHostWord frame, TsHostWord location, int32_t index);

// Calls fn(result, args[0..n-1] [, tol] [, origin]) by the pass bytes (n 0 to 10).
int32_t call_user_function(UserFunctionPointer fn, void* result, void* const* args, int32_t n,
                           uint8_t pass_tol, uint8_t pass_origin, double tol, int32_t origin);

}  // namespace tsrydll
