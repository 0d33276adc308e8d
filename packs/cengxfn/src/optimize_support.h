// Shared by the optimisation entries.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

namespace cengxfn {

// Tells the component value's object (when it answers ITsxComponent) which form was taken:
// Eval with `arity` inputs (the number 1, value).
void notify_component(XfnCallContext* ctx, const sAnyval* component, int arity, Anyval* value);

}  // namespace cengxfn
