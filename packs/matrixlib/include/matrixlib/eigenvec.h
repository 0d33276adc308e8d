// "eigenvec": one eigenvector of a square matrix for an eigenvalue that the caller supplies.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// Value entry (unguarded: the caller's floating-point environment, nothing caught).
Anyval* eigenvec(XfnCallContext* ctx, Anyval* m, Anyval* z);
// The unit eigenvector as an n x 1 matrix with both planes, or an error value.
Anyval* eigenvec(ItsAllocator* gc, aMatrix* m, aComplex* z);
