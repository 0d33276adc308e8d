// Template part of integration_values.h.
#pragma once

#include <utility>

#include "valuehelpers/value_entry.h"
#include "values/constants.h"

namespace integration {

template <class F>
Anyval* guarded_integration(XfnCallContext* ctx, F&& body) {
  return guarded_value_entry(ctx, std::forward<F>(body));
}

}  // namespace integration
