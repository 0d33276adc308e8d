// The text of a request's value as tsrycalc prints it: the value text form with 17
// significant digits (complex numbers a+bi, matrices (-mkMatrix R C ...) row by row), a value
// with units in base SI units followed by the unit ("9.8 m*s^-2"), an error as "error: KEY"
// with " (argument N)" where the error names one.
#pragma once

#include <string>

#include "runtime/core_units.h"
#include "values/views.h"

namespace tsrycalc {

std::string result_text(const sAnyval* value, ICoreUnits* units);
// The unit as a product of SI base units ("kg*m^2*s^-2"); empty when dimensionless.
std::string unit_text(const sAnyval* unit, ICoreUnits* units);

}  // namespace tsrycalc
