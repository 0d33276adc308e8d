// The built-in constants that names resolve to when nothing else defines them: the five
// settings of the run (TOL, CTOL, ORIGIN, PRNPRECISION, PRNCOLWIDTH) and "%", "\p", the
// infinity sign and "e".
#pragma once

#include "values/views.h"

namespace legacy {

struct RunSettings;

// True when `name` (compared exactly) is a built-in constant.
bool is_builtin_constant(const char* name);

// The constant's value for a run with these settings (null for other names).
Anyval* builtin_constant(ItsAllocator* gc, const char* name, double tol, double ctol,
                         int32_t origin, int32_t precision, int32_t column_width);

}  // namespace legacy
