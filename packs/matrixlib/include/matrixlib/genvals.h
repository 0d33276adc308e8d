// Front ends of the generalised eigenproblem M x = lambda N x: argument checks, the choice
// between the problem and its reciprocal N x = mu M x, and the shape of the result.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// Value entries (guarded): the eigenvalues as a complex column, the unit eigenvectors as the
// columns of a complex matrix.
Anyval* genvals(XfnCallContext* ctx, Anyval* m, Anyval* n);
Anyval* genvecs(XfnCallContext* ctx, Anyval* m, Anyval* n);
