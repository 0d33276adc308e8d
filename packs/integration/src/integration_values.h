// Values and argument checks shared by the integration entries.
#pragma once

#include "valuehelpers/value_kinds.h"
#include "valuehelpers/value_casts.h"
#include "values/allocator.h"
#include "values/views.h"

namespace integration {

// A new number value.
Anyval* number_value(XfnCallContext* ctx, double re, double im);

// A number with imaginary part 0.
bool is_real_number(const void* v);
// The real part of a number value (0 for anything else).
double real_part(const void* v);

// f must be a lambda ("must be function" on argno_function) whose body is no string
// ("cannot contain string" on argno_string); null when it passes.
Anyval* check_integrand(XfnCallContext* ctx, Anyval* f, int argno_function, int argno_string);
// A limit: a number with imaginary part 0 ("must be real"), else "non-scalar value" (or
// "illegal context" for a range when range_context is set); null when it passes.
Anyval* check_real_limit(XfnCallContext* ctx, Anyval* limit, int argno, bool range_context);

// Runs an entry body under the floating-point guard with the catches of a built-in entry;
// an allocation failure gives the shared out-of-memory error value.
template <class F>
Anyval* guarded_integration(XfnCallContext* ctx, F&& body);

}  // namespace integration

#include "integration_values_impl.h"
