// The search for a root from one guess that the roots and finance packs share.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// f(context, z, error out) gives f(z) and sets *error to null, or to the value it got
// instead of a number when it cannot evaluate.
using RootFunction = scalar_val (*)(XfnCallContext* ctx, scalar_val z, Anyval** error);

// A root of f near the guess (engine numbers; tol's real part is TOL, 0 < TOL < 1): a
// complex secant iteration, then Muller's method. The root as a new number, or an error value.
Anyval* root_secant(XfnCallContext* ctx, RootFunction f, Anyval* guess, Anyval* tol);
