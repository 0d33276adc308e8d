// guarded_entry for entries that answer a value: a failed allocation, too, comes back as the
// shared out-of-memory error value, so nothing leaves it.
#pragma once

#include <new>
#include <utility>

#include "valuehelpers/builtin_entry.h"
#include "values/constants.h"

template <class F>
Anyval* guarded_value_entry(XfnCallContext* ctx, F&& body) {
  try {
    return guarded_entry(ctx, std::forward<F>(body));
  } catch (const std::bad_alloc&) {
    return reinterpret_cast<Anyval*>(sError_OutOfMemory);
  }
}
