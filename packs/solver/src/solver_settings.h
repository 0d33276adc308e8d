// The solve block's option word and the settings every solver receives.
#pragma once

#include <cstdint>

// Methods (bits 0-4 of the option word).
enum SolveMethod : int32_t {
  CONJ_GRAD = 0,
  QUASI_NEWTON = 1,
  LINEAR = 2,
  QUADRATIC = 3,
  LEV_MAR = 4,
};

// Bit field lo..hi-1 of the option word.
inline uint32_t option_field(uint32_t word, int lo, int hi) {
  return (word & ~(~0u << hi)) >> lo;
}
inline uint32_t with_option_field(uint32_t word, int lo, int hi, uint32_t value) {
  const uint32_t mask = ~(~0u << hi) & (~0u << lo);
  return (word & ~mask) | ((value << lo) & mask);
}

inline constexpr int kMethodLo = 0, kMethodHi = 5;
inline constexpr int kMethodFixedBit = 12;

struct SolverSettings {
  int32_t choiceA;  // bits 5-7
  int32_t choiceB;  // bits 8-10
  int32_t flag11;   // bit 11
  uint8_t flag13;   // bit 13
  uint8_t flag14;   // bit 14
  double TOL;
  double CTOL;
};

inline SolverSettings settings_from_options(uint32_t options, double tol, double ctol) {
  return {static_cast<int32_t>(option_field(options, 5, 8)),
          static_cast<int32_t>(option_field(options, 8, 11)),
          static_cast<int32_t>(option_field(options, 11, 12)),
          static_cast<uint8_t>(option_field(options, 13, 14)),
          static_cast<uint8_t>(option_field(options, 14, 15)),
          tol,
          ctol};
}
