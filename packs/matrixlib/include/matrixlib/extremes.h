// Largest and smallest element over numbers, matrices and strings. Real and imaginary parts
// are reduced separately; strings compare as unsigned bytes and cannot be mixed with numbers.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// Value entries: "max" runs guarded, "min" with the caller's floating-point state.
Anyval* max(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* min(XfnCallContext* ctx, int32_t count, Anyval** args);

// Kernel: the largest (largest = true) or smallest element: a new number, the extreme string
// value itself, or an error value.
Anyval* extreme_element(ItsAllocator* gc, int count, Anyval** args, bool largest);
