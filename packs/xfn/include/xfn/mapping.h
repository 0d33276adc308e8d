// Higher-order list built-ins: they apply the engine's function values (lambdas or built-ins)
// to list elements through the engine's call-back. Guarded: every failure comes back as an
// error value. A call that the engine refuses (a failed HRESULT) ends the built-in with an
// error value that names the step; an error value that a function returns is a result like
// any other, and as the answer of a test it counts as true. Only a number exactly 0 is false.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// The list of f(e) for the elements e of the list, in order ("2.must be list").
Anyval* mapcar(XfnCallContext* ctx, Anyval* f, Anyval* list);
// The list of f(run) for the runs of the list: a run is an element s and the elements after
// it for which same(s, e) holds ("3.must be list"). same(s, s) must hold, else the error
// "mapranges: element not equivalent to itself".
Anyval* mapranges(XfnCallContext* ctx, Anyval* same, Anyval* f, Anyval* list);
// The elements in ascending order by less, equal elements in their order ("2.must be list").
// less must be a strict order: less(p, p) holding ends the sort with the error
// "sort_list: comparison is not a strict order".
Anyval* sort_list(XfnCallContext* ctx, Anyval* less, Anyval* list);
// Self-checks of the call-back path: bugme(x) should give x back.
Anyval* bugme(XfnCallContext* ctx, Anyval* x);
// f applied to the 2 x 1 array (x, 0).
Anyval* bugme2(XfnCallContext* ctx, Anyval* x, Anyval* f);
