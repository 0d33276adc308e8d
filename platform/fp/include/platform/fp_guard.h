// Floating-point fault detection: hardware traps stay masked; faults are read from the
// sticky status flags and named by the Windows floating-point exception codes.
#pragma once

#include <cfenv>
#include <cstdint>

namespace ts {

// Floating-point faults as a bit set. Only invalid, divbyzero and overflow are ever
// reported by fp_raised() and FpGuard; the other bits exist so that every Windows
// floating-point exception code has a name.
enum class FpFault : uint32_t {
  none = 0,
  invalid = 1u << 0,
  divbyzero = 1u << 1,
  overflow = 1u << 2,
  underflow = 1u << 3,
  inexact = 1u << 4,
  denormal = 1u << 5,
  stack_check = 1u << 6,
};

constexpr FpFault operator|(FpFault a, FpFault b) {
  return static_cast<FpFault>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr FpFault operator&(FpFault a, FpFault b) {
  return static_cast<FpFault>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool any_fault(FpFault f) { return f != FpFault::none; }

// The one fault to report when several are raised together: overflow, then division by
// zero, then invalid operation. An overflow or a division by zero yields an infinity whose
// later use (inf - inf, 0 * inf, inf / inf) raises invalid, and an overflow's infinity can
// become a zero divisor (1 / inf), so this order names the fault that happened first, as a
// trapping unit would have. Bits other than these three are ignored; none gives none.
FpFault fp_primary_fault(FpFault raised) noexcept;

// Clears all floating-point status flags of the calling thread.
void fp_clear() noexcept;

// The faults among invalid, divbyzero and overflow whose flags are currently raised.
FpFault fp_raised() noexcept;

// The Windows exception code of a fault (STATUS_FLOAT_*); for a set of several faults the
// code of fp_primary_fault's choice among invalid/divbyzero/overflow; 0 for none.
uint32_t fp_fault_code(FpFault fault) noexcept;

// Forces `value` to be computed before this point and read again after it, so that the
// compiler cannot move the floating-point work producing it past a flag test, nor hoist
// work using it above a flag clear. Values read from or written to memory that escapes
// (heap records, arguments) are already ordered by the guard's own barriers; use this for
// results and operands held only in local variables.
inline void fp_barrier(double& value) noexcept { asm volatile("" : "+x"(value)::"memory"); }
template <class T>
inline void fp_barrier(T& value) noexcept {
  asm volatile("" : "+m"(value)::"memory");
}

// Runs a region with all traps masked, round-to-nearest, x87 extended precision and no
// flags raised; restores the caller's whole floating-point environment (flags, traps,
// rounding) on every exit, so faults raised inside never leak to the caller. Nested guards
// are independent: an inner guard neither sees nor leaves behind the outer one's flags.
class FpGuard {
 public:
  FpGuard() noexcept;
  ~FpGuard();
  FpGuard(const FpGuard&) = delete;
  FpGuard& operator=(const FpGuard&) = delete;

  // The fault to report for the work since entry (or since the last clear()), chosen by
  // fp_primary_fault; none when the work was clean.
  FpFault check() const noexcept;
  // All of invalid/divbyzero/overflow raised since entry (or the last clear()).
  FpFault raised() const noexcept;
  // Clears the flags, e.g. after a fault has been handled inside the region.
  void clear() noexcept;

 private:
  std::fenv_t saved_;
};

}  // namespace ts
