// A compute request as the S-expression the engine compiles.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// The S-expression of a compute request: a placeholder gives the identifier -PLACEHOLDER, an
// evaluation its expression, a definition (-DEFINE lhs source) or, with the optimise flag,
// (-OPT_DEFINE lhs source), a unit modification its unit value. Null for a request without
// its payload or of another kind.
Anyval* request_to_sexpression(const sceComputeRequest* request, ItsAllocator* gc);
