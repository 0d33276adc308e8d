#include "unit_tables.h"

#include <cstring>
#include <iterator>

#include "core/core_units.h"

namespace {

#define UNIT_MKS(...) {__VA_ARGS__},
#define UNIT_CGS(...)
#define UNIT_USCUST(...)
#define UNIT_SI(...)
#define UNIT(system, name, display, dimension, magnitude, ...) \
  UNIT_##system(name, display, dimension, magnitude, {__VA_ARGS__})
constexpr UnitEntry MKS_UNITS[] = {
#include "unit_tables.def"
};
#undef UNIT_MKS
#undef UNIT_CGS
#define UNIT_MKS(...)
#define UNIT_CGS(...) {__VA_ARGS__},
constexpr UnitEntry CGS_UNITS[] = {
#include "unit_tables.def"
};
#undef UNIT_CGS
#undef UNIT_USCUST
#define UNIT_CGS(...)
#define UNIT_USCUST(...) {__VA_ARGS__},
constexpr UnitEntry USCUST_UNITS[] = {
#include "unit_tables.def"
};
#undef UNIT_USCUST
#undef UNIT_SI
#define UNIT_USCUST(...)
#define UNIT_SI(...) {__VA_ARGS__},
constexpr UnitEntry SI_UNITS[] = {
#include "unit_tables.def"
};
#undef UNIT
#undef UNIT_MKS
#undef UNIT_CGS
#undef UNIT_USCUST
#undef UNIT_SI

static_assert(std::size(MKS_UNITS) == 107 && std::size(CGS_UNITS) == 114 &&
              std::size(USCUST_UNITS) == 107 && std::size(SI_UNITS) == 127);

// English rows with the default unit of each system (MKS, CGS, US customary, SI).
struct DimensionRow {
  const char* name;
  const char* defaults[4];
};
constexpr DimensionRow DIMENSIONS[DIMENSION_COUNT] = {
    {"Dimensionless", {"", "", "", ""}},
    {"Acceleration", {"", "", "", ""}},
    {"Activity", {"", "", "", ""}},
    {"Angular", {"sr", "sr", "sr", "sr"}},
    {"Area", {"", "", "", ""}},
    {"Capacitance", {"", "", "", ""}},
    {"Charge", {"coul", "coul", "coul", "A"}},
    {"Conductance", {"", "", "", ""}},
    {"Current", {"", "", "", "A"}},
    {"Dose", {"", "", "", ""}},
    {"Energy", {"joule", "erg", "kcal", ""}},
    {"Force", {"newton", "dyne", "lbf", ""}},
    {"Frequency", {"Hz", "", "", ""}},
    {"Inductance", {"", "", "", ""}},
    {"Illuminosity", {"", "", "", ""}},
    {"Length", {"m", "cm", "ft", "m"}},
    {"Luminosity", {"cd", "cd", "cd", "cd"}},
    {"Magnetic field strength", {"", "", "", ""}},
    {"Magnetic flux", {"", "", "", ""}},
    {"Magnetic flux density", {"", "stattesla", "", ""}},
    {"Mass", {"kg", "gm", "lb", "kg"}},
    {"Power", {"watt", "", "", ""}},
    {"Potential", {"volt", "", "", ""}},
    {"Pressure", {"Pa", "", "", ""}},
    {"Resistance", {"ohm", "", "", ""}},
    {"Substance", {"mole", "mole", "mole", "mol"}},
    {"Temperature", {"K", "K", "K", "K"}},
    {"Time", {"sec", "sec", "sec", "s"}},
    {"Velocity", {"", "", "", ""}},
    {"Viscosity, dynamic", {"", "", "", ""}},
    {"Viscosity, kinematic", {"", "", "", ""}},
    {"Volume", {"", "", "", ""}},
};

constexpr DimensionLanguage ENGLISH = {
    {"Dimensionless", "Acceleration", "Activity", "Angular", "Area", "Capacitance", "Charge",
     "Conductance", "Current", "Dose", "Energy", "Force", "Frequency", "Inductance",
     "Illuminosity", "Length", "Luminosity", "Magnetic field strength", "Magnetic flux",
     "Magnetic flux density", "Mass", "Power", "Potential", "Pressure", "Resistance",
     "Substance", "Temperature", "Time", "Velocity", "Viscosity, dynamic",
     "Viscosity, kinematic", "Volume"},
    {20, 15, 27, 6, 26, 16, 25, 3, 0, 0}};
constexpr DimensionLanguage GERMAN = {
    {"Dimensionless", "Activity", "Acceleration", "Dose", "Pressure", "Energy", "Area",
     "Frequency", "Velocity", "Illuminosity", "Inductance", "Capacitance", "Force", "Charge",
     "Length", "Power", "Conductance", "Luminosity", "Magnetic field strength",
     "Magnetic flux density", "Magnetic flux", "Mass", "Potential", "Substance", "Current",
     "Temperature", "Viscosity, dynamic", "Viscosity, kinematic", "Volume", "Resistance",
     "Angular", "Time"},
    {21, 14, 31, 13, 25, 17, 23, 30, 0, 0}};
constexpr DimensionLanguage FRENCH = {
    {"Dimensionless", "Acceleration", "Activity", "Angular", "Capacitance", "Charge",
     "Conductance", "Current", "Magnetic flux density", "Dose", "Energy", "Magnetic flux",
     "Force", "Magnetic field strength", "Frequency", "Illuminosity", "Inductance", "Length",
     "Luminosity", "Mass", "Potential", "Pressure", "Power", "Resistance", "Substance", "Area",
     "Temperature", "Time", "Viscosity, kinematic", "Viscosity, dynamic", "Velocity",
     "Volume"},
    {19, 17, 27, 5, 26, 18, 24, 3, 0, 0}};

}  // namespace

std::span<const UnitEntry> unit_table(int32_t system) {
  switch (system) {
    case MKS_SYSTEM: return MKS_UNITS;
    case CGS_SYSTEM: return CGS_UNITS;
    case USCUST_SYSTEM: return USCUST_UNITS;
    case SI_SYSTEM: return SI_UNITS;
    default: return {};
  }
}

const DimensionLanguage& dimension_language(const char* code) {
  if (code != nullptr && std::strcmp(code, "DE") == 0) return GERMAN;
  if (code != nullptr && std::strcmp(code, "FR") == 0) return FRENCH;
  return ENGLISH;
}

const char* default_unit(int32_t system, const char* dimension) {
  if (system < MKS_SYSTEM || system > SI_SYSTEM || dimension == nullptr) return "";
  for (const DimensionRow& row : DIMENSIONS)
    if (std::strcmp(row.name, dimension) == 0) return row.defaults[system - 1];
  return "";
}

double exponent_of_code(int32_t code) {
  switch (code) {
    case 3000: return 0.5;
    case 4000: return 1.5;
    case 5000: return -0.5;
    case 6000: return -1.5;
    default: return code;
  }
}
