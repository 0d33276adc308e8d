// The magnitude of a complex number, shared by abs and the other families.
#pragma once

#include "values/records.h"

// |rp| or |ip| when the other part is 0, else the square root of rp^2 + ip^2 computed in
// extended precision. Throws SE_FPEOverflow_Exception when the result exceeds the largest
// double.
double complex_magnitude(const scalar_val& z);
