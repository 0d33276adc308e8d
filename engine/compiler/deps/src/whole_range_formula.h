// The right side of a definition over one range variable that gives the same elements when it
// is applied once to the whole vector of the range's values as one step a value does.
#pragma once

#include "values/views.h"

// (-lambda (variable) (-vectorize right)) when `right` is made of numbers, the variable and the
// arithmetic operators alone (no name that a worksheet could define otherwise, no call of a
// function); 0 when not, or when the definition is symbolic.
Anyval* whole_range_formula(ItsAllocator* gc, Anyval* variable, Anyval* right, bool symbolic);
