// Look-up functions: search a matrix for a string (compared exactly) or a number (compared
// within TOL). They do not run under the floating-point guard; every failure, the typed
// views' cast failures included, comes back as an error value.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// lookup(z, A, B, TOL): the elements of B at the places where A holds z, column by column.
Anyval* lookup(XfnCallContext* ctx, Anyval* z, Anyval* a, Anyval* b, Anyval* tol);
// hlookup(z, A, r, TOL, ORIGIN): row r of A at the columns whose first element is z.
Anyval* hlookup(XfnCallContext* ctx, Anyval* z, Anyval* a, Anyval* r, Anyval* tol,
                Anyval* origin);
// vlookup(z, A, c, TOL, ORIGIN): column c of A at the rows whose first element is z.
Anyval* vlookup(XfnCallContext* ctx, Anyval* z, Anyval* a, Anyval* c, Anyval* tol,
                Anyval* origin);
// match(z, A, TOL, ORIGIN): the positions of z in A, counted from ORIGIN.
Anyval* match(XfnCallContext* ctx, Anyval* z, Anyval* a, Anyval* tol, Anyval* origin);
