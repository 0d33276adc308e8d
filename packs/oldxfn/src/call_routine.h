// The shared call routine of old-style functions: argument checks, the call frame, the
// library's ExecuteXFN, the result from the stack and failures as error values.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

namespace oldxfn {

// The call of the function in the call variables with n argument values.
Anyval* shared_call(XfnCallContext* ctx, int32_t n, Anyval** args);

// The message key of a failed check of one argument (null when it passes); a file-name check
// that passes sets *file_argument.
const char* check_argument(uint8_t code, const Anyval* v, bool* file_argument);

}  // namespace oldxfn
