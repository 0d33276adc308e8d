// List and pair primitives: the engine's internal list built-ins and the Cons chain functions
// that other deliverables link. Results share cells with their arguments wherever the result
// allows; no argument list, cell or element is changed, except that an array stored into an
// array becomes shared.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"
#include "xfn/xfn_entries.h"

// ---- Guarded entries (declared from the table): failures come back as error values --------
//   car(v): the first element of a list, the first part of a pair ("1.must be list or pair",
//     "1.empty list").
//   cdr(v): a new list over the second cell onward (cells shared), or the second part of a
//     pair.
//   cons(a, b): b a list: a followed by b's elements (b's cells shared); otherwise the pair
//     (a . b).
//   append_lists(count, args): the elements of the count lists in order, in new cells ("all
//     arguments must be lists").

// ---- Unguarded entries: a thrown key ("out of memory") passes to the caller -----------------
// The element at position n (from 0); the error value "invalid index" on argument 2 for a
// position that is not a whole number of the list, "must be list" on argument 1.
Anyval* GetNth(XfnCallContext* ctx, Anyval* list, Anyval* n);
Anyval* GetNth(XfnCallContext* ctx, aList* list, aComplex* n);
// A one-column array of the elements: numbers stored as numbers, anything else embedded.
// The error value "Must be list" for anything but a list.
Anyval* list2vec(XfnCallContext* ctx, Anyval* list);
aMatrix* list2vec(XfnCallContext* ctx, aList* list);
// As list2vec, with elements that are lists converted the same way and stored as arrays.
Anyval* recursive_list2vec(XfnCallContext* ctx, Anyval* list);
aMatrix* recursive_list2vec(XfnCallContext* ctx, aList* list);
// The elements in reverse order ("Must be a list").
Anyval* ReverseList(XfnCallContext* ctx, Anyval* list);
aList* ReverseList(XfnCallContext* ctx, aList* list);
// The number 1 when every element is an identifier (null counts as one), else 0
// ("Must be a list").
Anyval* all_identifiers(XfnCallContext* ctx, Anyval* list);
aComplex* all_identifiers(XfnCallContext* ctx, aList* list);

// ---- Chains ----------------------------------------------------------------------------------
// New cells holding chain's elements in reverse order, in front of tail (shared).
Cons* ReverseConsList(ItsAllocator* gc, Cons* chain, Cons* tail);
// New cells for first's elements followed by second itself; second itself when first is null.
Cons* cAppendToList(ItsAllocator* gc, Cons* first, Cons* second);
// A new list over cAppendToList of the chains (a null list counts as empty).
aList* AppendToList(XfnCallContext* ctx, aList* a, aList* b);
// v itself when it is an identifier; the second element of a list (-SUBSCRIPT M ...) when M
// is an identifier; else null.
aIdentifier* identifier_or_subscript_op(Anyval* v);
// floor(a / c) with the library's division and floor; b is not used.
Anyval* ColFromIndex(XfnCallContext* ctx, Anyval* a, Anyval* b, Anyval* c);
aComplex* ColFromIndex(XfnCallContext* ctx, aComplex* a, aComplex* b, aComplex* c);
