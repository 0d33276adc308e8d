// Stacking arrays: "stack" joins its arguments top to bottom, "augment" (augment.h) side by
// side. Numbers and strings are 1 x 1 blocks; strings are stored as embedded values.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// Value entry: at least two arguments (guarded; "out of memory" and other message keys
// become error values without an argument number).
Anyval* stack(XfnCallContext* ctx, int32_t count, Anyval** args);
// Kernel: the stacked matrix, or an error value naming the offending argument. Throws
// "out of memory" or "size too large" when the result cannot be allocated.
Anyval* stack(XfnCallContext* ctx, Anyval** args, int count);
