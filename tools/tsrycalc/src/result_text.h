// The text of a request's value as tsrycalc prints it: the value text form with 17
// significant digits (complex numbers a+bi, matrices (-mkMatrix R C ...) row by row), a value
// with units in base SI units followed by the unit ("9.8 m*s^-2"), an error as "error: KEY"
// with " (argument N)" where the error names one. A symbolic answer is read back into a value
// tree by the symbolic translator when there is one ("(-mult 3 (-POWER x 2))"), else shown as
// its kernel text.
#pragma once

#include <string>

#include "core/core_units.h"
#include "values/allocator.h"
#include "values/engine_callback.h"
#include "values/views.h"

namespace tsrycalc {

struct Printing {
  ItsAllocator* gc = nullptr;
  ICoreUnits* units = nullptr;
  ITsxComponent* translator = nullptr;  // reads symbolic answers; may be null
};

std::string result_text(const sAnyval* value, const Printing& printing);
// The unit as a product of SI base units ("kg*m^2*s^-2"); empty when dimensionless.
std::string unit_text(const sAnyval* unit, ICoreUnits* units);

}  // namespace tsrycalc
