// Deep copy of a value: behind ItsAllocator::deep_cp.
#pragma once

#include "platform/hresult.h"
#include "values/records.h"

struct ItsAllocator;

namespace collector {

// *out = a copy of `value` that shares nothing with it, made through `gc`; S_OK. E_FAIL
// (*out untouched) when a kind inside has no copy or the value contains itself. Allocation
// failures ("size too large", gc_alloc_failure) are not caught.
HRESULT deep_copy(ItsAllocator* gc, sAnyval* value, sAnyval** out);

}  // namespace collector
