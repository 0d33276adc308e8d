// Whether a symbolic answer holds a part too long to show: a name, or the text of a big
// number's real or imaginary part, longer than 256 characters (the walk is the view's
// `first_too_long_part`).
#pragma once

#include <functional>

#include "values/views.h"

// Converts a symbolic expression into a value tree; null when it cannot.
using SymbolicValueConversion = std::function<sAnyval*(sAnyval*)>;

// Walks lists element by element, pairs on both sides, a let's value, matrices' elements only
// with `walk_matrices`, and symbolic expressions through `convert` when it converts them.
bool has_too_long_part(sAnyval* answer, const SymbolicValueConversion& convert, bool walk_matrices);
