// The equality operations that the replacer's pattern matcher and list helpers compare with.
// They belong to the comparison family (the equality operator, deep structural equality and
// the truth test) and are defined there; this header only declares them under their names.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// The equality operator: the shared number 1 or 0, or an error value.
Anyval* Equals(XfnCallContext* ctx, Anyval* a, Anyval* b);
// Structural equality of two values of any kinds.
bool DeepEquals(const Anyval* a, const Anyval* b);
// The truth test: false for a zero number and for the symbolic text "false".
bool IsTrue(const Anyval* v);
