// Component data objects read into engine values, and the units of component data: the
// scaling between unit systems and the pairing of values with their units.
//
// Only the data object's own texts are texts: a cell is read as a string when its
// ILWDataConv hands out its text, or (for objects without one) when the shared text allocator
// knows it. Every other NaN becomes the default NaN, so outside data never forges an engine
// reference.
#pragma once

#include <cstdint>

#include "lwfc/data_interfaces.h"
#include "values/allocator.h"
#include "values/records.h"

namespace compvalues {

// Texts are read into buffers of this size: longer ones come back cut to 999 bytes.
inline constexpr uint32_t TEXT_BUFFER = 1000;

// The unit-system look-ups that scaling needs (the engine's units class behind it).
struct UnitLookup {
  virtual ~UnitLookup() = default;
  // The name of `system`'s base unit of `dimension` (0..8); null when it has none.
  virtual const char* base_unit_name(int32_t system, int32_t dimension) = 0;
  // The magnitude of the unit `name` in `system`; false when unknown.
  virtual bool magnitude(int32_t system, const char* name, double& out) = 0;
};

// The data object as an engine value: a 1 x 1 object as a number or a string, others as a
// matrix (texts embedded strings). `raw_texts` also turns text cells of objects without
// ILWDataConv into strings. Null when the object is refused (its cells or imaginary plane
// locked by someone else, never sized, empty bounds) or without memory.
sAnyval* read_data_object(ItsAllocator* gc, ILWDataType* data, bool raw_texts);

// The factor that takes numbers of unit `exponents` from system `from` to system `to`: the
// product over base units 0..8 except 4 of (magnitude in `to` of `from`'s base unit)^e.
// SI names "s", "mol" and "A" are looked up as "sec", "mole" and "coul". 1 without units.
double unit_factor(UnitLookup* units, int32_t from, int32_t to, const UnitPowers& exponents);

// Multiplies every number cell (and imaginary part) by `factor`; texts stay. E_ACCESSDENIED
// when a plane is locked by someone else.
HRESULT scale_data_object(ILWDataType* data, double factor);

// An output of a component for an evaluation with units: when both the engine's system and
// the object's (ILWUnitData's extra word) are non-zero, the numbers are scaled to the
// engine's system and the value paired with its unit: (value, unit), or ((value, unit), null)
// for a component's only output. Else the plain value. Null as read_data_object.
sAnyval* read_output_with_units(ItsAllocator* gc, ILWDataType* data, int32_t engine_system,
                                UnitLookup* units, bool only_output);

// Hands an input's unit to its data object (when it answers ILWUnitData).
void give_input_unit(IUnknown* data, const UnitPowers& exponents, int32_t engine_system);

}  // namespace compvalues
