// The constant tables behind the units class.
#pragma once

#include <cstdint>
#include <span>

struct UnitEntry {
  const char* name;
  int32_t display;    // 1: may be chosen to show a result
  int32_t dimension;  // row of the English dimension table
  double magnitude;   // size in the base units of its system
  int32_t exponents[9];  // whole exponents, or 3000 1/2, 4000 3/2, 5000 -1/2, 6000 -3/2
};

// The units of a system (empty for NO_UNITS and unknown systems), sorted by name in byte order.
std::span<const UnitEntry> unit_table(int32_t system);

inline constexpr int32_t DIMENSION_COUNT = 32;

// A language's dimension table: row names and the base-dimension map (0 = none).
struct DimensionLanguage {
  const char* names[DIMENSION_COUNT];
  int32_t base_map[10];
};
// "EN", "DE" or "FR"; English for any other text.
const DimensionLanguage& dimension_language(const char* code);

// The default unit of a dimension (named in English) in a system, or "" for none.
const char* default_unit(int32_t system, const char* dimension);

// The exponent a code stands for.
double exponent_of_code(int32_t code);
