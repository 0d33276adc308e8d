// Values and argument checks shared by the integration entries.
#pragma once

#include "valuehelpers/value_kinds.h"
#include "valuehelpers/value_casts.h"
#include "values/allocator.h"
#include "values/views.h"

namespace integration {

// The argument positions that the definite integral's error values name: the places of the
// integral operator that the worksheet marks (NO_ARGUMENT: the operator as a whole). The
// adaptive method chosen by name numbers its limits from the upper one.
inline constexpr int NO_ARGUMENT = 0;
inline constexpr int INTEGRAND_ARGUMENT = 2;
inline constexpr int TOLERANCE_ARGUMENT = 4;
inline constexpr int LOWER_LIMIT_ARGUMENT = 5;
inline constexpr int UPPER_LIMIT_ARGUMENT = 9;
inline constexpr int ADAPTIVE_UPPER_LIMIT_ARGUMENT = 1;
inline constexpr int ADAPTIVE_LOWER_LIMIT_ARGUMENT = 2;
// Both limits at once (a limit of the infinite range that is not a real number).
inline constexpr int LIMITS_ARGUMENT = 2;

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
// The arguments of an integral over a fixed interval: integrand f, real limits a and b, a real
// tolerance; null when they pass.
Anyval* check_integral_arguments(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b, Anyval* tol);

// Runs an entry body under the floating-point guard with the catches of a built-in entry;
// an allocation failure gives the shared out-of-memory error value.
template <class F>
Anyval* guarded_integration(XfnCallContext* ctx, F&& body);

}  // namespace integration

#include "integration_values_impl.h"
