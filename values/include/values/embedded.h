// Embedded value references inside matrix planes.
//
// A real-plane element whose top 16 bits are all ones holds a value address in its low
// 48 bits. The pattern with a null address reads as the number 0. These helpers are the
// only code that knows the bit pattern.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "values/records.h"

namespace embedded_detail {
inline constexpr uint64_t TAG = 0xFFFF000000000000ull;
inline constexpr uint64_t ADDRESS = 0x0000FFFFFFFFFFFFull;
}  // namespace embedded_detail

// True when the element holds a (non-null) value address.
inline bool is_embedded(double element) {
  const uint64_t bits = std::bit_cast<uint64_t>(element);
  return (bits & embedded_detail::TAG) == embedded_detail::TAG &&
         (bits & embedded_detail::ADDRESS) != 0;
}

// The value an element refers to; null when it holds a number.
inline sAnyval* embedded_value(double element) {
  if (!is_embedded(element)) return nullptr;
  const uint64_t bits = std::bit_cast<uint64_t>(element);
  return reinterpret_cast<sAnyval*>(static_cast<uintptr_t>(bits & embedded_detail::ADDRESS));
}

// The element that refers to `value` (null gives the pattern that reads as 0).
inline double make_embedded(const sAnyval* value) {
  const uint64_t address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(value));
  return std::bit_cast<double>(embedded_detail::TAG | (address & embedded_detail::ADDRESS));
}

// The number an element stands for: a tagged null reads as 0. Call for non-embedded elements.
inline double plain_number(double element) {
  const uint64_t bits = std::bit_cast<uint64_t>(element);
  return (bits & embedded_detail::TAG) == embedded_detail::TAG ? 0.0 : element;
}

// Canonicalises a double that comes from outside (files, clipboard, peers, user libraries):
// every NaN becomes the default quiet NaN, so outside data can never forge a reference.
inline double canonical_outside_double(double d) {
  return std::isnan(d) ? std::numeric_limits<double>::quiet_NaN() : d;
}
