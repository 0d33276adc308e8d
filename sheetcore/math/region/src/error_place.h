// The place an engine error names in a worksheet, as the tools name the same place: the
// innermost node along the error's chain (which leads from the region into the regions the
// error came through), a name or the call of a named function or operator.
#pragma once

#include <string>

#include "values/views.h"

class eqRegion;

// What follows the error's message: ": slop", ": m and s", " (argument 1 of ln)"; empty when the
// error names nothing.
std::string error_place_in_worksheet(eqRegion& eq, const sAnyval* error);
