// The text of a request's value as tsrycalc prints it: the value text form with numbers in
// their shortest exact text or rounded to `digits` (complex numbers a+bi, matrices
// (-mkMatrix R C ...) row by row, one row a line when wider than `width`), a value
// with units in base SI units followed by the unit ("9.8 m*s^-2"; with reduce_units a derived
// unit where one fits, "9.8 N"), an error as "error: KEY" (or its message text)
// with the place the engine reports ("error: undefined variable: kN", "(argument 1 of tanh)")
// or " (argument N)" where the error names only an argument. A symbolic answer is read back into a value
// tree by the symbolic translator when there is one ("(-mult 3 (-POWER x 2))"), else shown as
// its kernel text. Values nested deeper than the printers' depth (64) print "..." there.
#pragma once

#include <string>

#include "core/core_units.h"
#include "values/allocator.h"
#include "values/engine_callback.h"
#include "values/views.h"

namespace tsrycalc {

class RequestLocations;

struct Printing {
  ItsAllocator* gc = nullptr;
  ICoreUnits* units = nullptr;
  ITsxComponent* translator = nullptr;  // reads symbolic answers; may be null
  int digits = 0;    // significant digits; 0: the shortest text that reads back exactly
  int width = 80;    // a matrix wider than this prints one row a line (0: never)
  size_t indent = 0; // columns before the value on its first line
  const RequestLocations* locations = nullptr;  // names the place of an error; may be null
  bool reduce_units = false;  // a unit the engine names as one derived unit prints so ("N")
  int32_t unit_system = SI_SYSTEM;  // the system the engine's values are in (their units' names)
  bool message_texts = false; // an error prints its message text instead of its key
};

std::string result_text(const sAnyval* value, const Printing& printing);
// An evaluation's value shown in the unit of its unit modification (may be null): the value the
// engine scaled to that unit followed by the unit ("60.48 cm"); a value that kept a unit of its
// own, an error or a string shows alone.
std::string result_text_in_unit(const sAnyval* value, const sAnyval* unit, const Printing& printing);
// Whether a unit modification's unit follows the value: not for an error, a string or a value
// that kept a unit of its own.
bool shows_in_typed_unit(const sAnyval* value, const Printing& printing);
// How a typed unit is written, by tsrycalc from the request's unit and by tsrysheet from the
// unit placeholder alike: "kN*m^-2", "N/mm^2", "kg/(m*s^2)". An operand goes in parentheses
// only where it would read otherwise: a product or quotient below a quotient's right side or a
// power, anything but a name or number as a power's base, a compound below a negation.
enum class UnitForm { Atom, Negation, Product, Quotient, Power };
bool unit_operand_grouped(UnitForm operation, bool right_operand, UnitForm operand);
// The unit as a product of the base units of the unit system ("kg*m^2*s^-2"; "ft" in U.S.
// customary units), or with `reduce` the one derived unit of those powers where the engine
// knows one ("N"); empty when dimensionless.
std::string unit_text(const sAnyval* unit, ICoreUnits* units, bool reduce = false, int32_t system = SI_SYSTEM);

}  // namespace tsrycalc
