// What the script's value objects share: index arguments, numbers written by a script, the
// shape of a script array, and the table of dimension tests with their codes.
#pragma once

#include <QJSValue>

#include <cstdint>

namespace tsscript {

// An omitted index counts as 0; an integral number gives its value; any other value (a
// fraction, a text, a boolean) counts as 0.
int32_t script_index(const QJSValue& v);
// A number written by a script: numbers as they are, booleans as -1 and 0, texts parsed (0
// when not a number), anything else 0.
double script_number(const QJSValue& v);

// A script value's shape: 0 dimensions (not an array), 1 (n x 1), 2 (rows x columns, rows
// the outer array) or 3 for anything deeper.
struct ScriptShape {
  int dims = 0;
  int32_t rows = 1;
  int32_t cols = 1;
};
ScriptShape script_shape(const QJSValue& v);
// Element (r, c) of a value of that shape (0 where a row is shorter).
QJSValue script_element(const QJSValue& v, const ScriptShape& shape, int32_t r, int32_t c);

// The error texts raised to scripts.
inline constexpr const char* TEXT_TOO_MANY_DIMENSIONS = "Too many dimensions";
inline constexpr const char* TEXT_ILLEGAL_DATA_TYPE = "Illegal Data Type";
inline constexpr const char* TEXT_DIMENSION_MISMATCH = "Dimension mismatch";

}  // namespace tsscript

// The dimension tests of the value objects and their codes.
#define TS_SCRIPT_DIMENSION_TESTS(X)                                                              \
  X(IsAccelerarion, 1) X(IsArea, 4) X(IsCapacitance, 5) X(IsCharge, 6) X(IsCurrent, 8)            \
  X(IsEnergy, 10) X(IsForce, 11) X(IsFrequency, 12) X(IsInductance, 13) X(IsLuminosity, 16)        \
  X(IsLength, 15) X(IsIlluminosity, 14) X(IsMagneticFieldStrength, 17) X(IsMagneticFlux, 18)       \
  X(IsMagneticFluxDensity, 19) X(IsMass, 20) X(IsPower, 21) X(IsPotential, 22) X(IsPressure, 23)   \
  X(IsResistance, 24) X(IsSubstance, 25) X(IsTemperature, 26) X(IsTime, 27) X(IsVelocity, 28)      \
  X(IsDynamicViscosity, 29) X(IsKinematicViscosity, 30) X(IsVolume, 31) X(IsActivity, 2)           \
  X(IsAnguler, 3) X(IsConductance, 7) X(IsDose, 9)
