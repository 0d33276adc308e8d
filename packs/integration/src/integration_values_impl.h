// Template part of integration_values.h.
#pragma once

#include <new>
#include <utility>

#include "valuehelpers/builtin_entry.h"
#include "values/constants.h"

namespace integration {

template <class F>
Anyval* guarded_integration(XfnCallContext* ctx, F&& body) {
  try {
    return guarded_entry(ctx, std::forward<F>(body));
  } catch (const std::bad_alloc&) {
    return reinterpret_cast<Anyval*>(sError_OutOfMemory);
  }
}

}  // namespace integration
