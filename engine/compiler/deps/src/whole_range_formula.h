// The right side of a definition over one range variable that gives the same elements when it
// is applied once to the whole vector of the range's values as one step a value does.
#pragma once

#include "values/views.h"

// (-lambda (variable) (-vectorize right)) when `right` is made of numbers, names and the
// arithmetic operators alone (no call of a function, none of the `defined` names or their twins,
// which the steps change); 0 when not, or when the definition is symbolic. A name whose value is
// not a plain real number makes the steps' own answers differ from the form's (nested arrays,
// units, complex or failed elements), which the loop checks before it uses the form.
Anyval* whole_range_formula(ItsAllocator* gc, Anyval* variable, Anyval* right, bool symbolic,
                            const Cons* defined);
