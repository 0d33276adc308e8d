#include "platform/fp_guard.h"

#include <cfenv>
#include <initializer_list>

namespace ts {
namespace {

constexpr int WATCHED = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Keeps memory-held floating-point work on its side of a status-word access.
inline void compiler_barrier() noexcept { asm volatile("" ::: "memory"); }

#if defined(__x86_64__)
// The default environment's words: every trap masked, round-to-nearest, x87 extended
// precision, no flush-to-zero or denormals-are-zero, no flags.
constexpr uint32_t DEFAULT_MXCSR = 0x1F80;
constexpr uint16_t DEFAULT_X87_CONTROL = 0x037F;
constexpr uint16_t X87_FLAGS = 0x3F;

inline uint32_t read_mxcsr() noexcept {
  uint32_t w = 0;
  asm volatile("stmxcsr %0" : "=m"(w));
  return w;
}
inline void write_mxcsr(uint32_t w) noexcept { asm volatile("ldmxcsr %0" : : "m"(w)); }
inline uint16_t read_x87_control() noexcept {
  uint16_t w = 0;
  asm volatile("fnstcw %0" : "=m"(w));
  return w;
}
inline uint16_t read_x87_status() noexcept {
  uint16_t w = 0;
  asm volatile("fnstsw %0" : "=m"(w));
  return w;
}
// The caller's x87 unit was in its default modes with no flags (it always is outside
// extended-precision kernels): then only the SSE control word is saved and restored, far
// cheaper than the whole environment, which costs more than a short region's work. The saved
// environment says so by a control word no unit stores (its reserved top bits set), so the
// guard keeps its size.
constexpr uint16_t SSE_ONLY_MARK = 0xFFFF;

// The x87 unit in its default modes with no flags: the SSE side alone then needs saving.
inline bool x87_default() noexcept {
  return read_x87_control() == DEFAULT_X87_CONTROL && (read_x87_status() & X87_FLAGS) == 0;
}
#endif

FpFault faults_of(int flags) noexcept {
  FpFault f = FpFault::none;
  if (flags & FE_INVALID) f = f | FpFault::invalid;
  if (flags & FE_DIVBYZERO) f = f | FpFault::divbyzero;
  if (flags & FE_OVERFLOW) f = f | FpFault::overflow;
  return f;
}

}  // namespace

FpFault fp_primary_fault(FpFault raised) noexcept {
  for (FpFault f : {FpFault::overflow, FpFault::divbyzero, FpFault::invalid})
    if (any_fault(raised & f)) return f;
  return FpFault::none;
}

void fp_clear() noexcept {
  compiler_barrier();
  std::feclearexcept(FE_ALL_EXCEPT);
  compiler_barrier();
}

FpFault fp_raised() noexcept {
  compiler_barrier();
  const int flags = std::fetestexcept(WATCHED);
  compiler_barrier();
  return faults_of(flags);
}

uint32_t fp_fault_code(FpFault fault) noexcept {
  switch (fault) {
    case FpFault::none: return 0;
    case FpFault::denormal: return 0xC000008Du;     // STATUS_FLOAT_DENORMAL_OPERAND
    case FpFault::divbyzero: return 0xC000008Eu;    // STATUS_FLOAT_DIVIDE_BY_ZERO
    case FpFault::inexact: return 0xC000008Fu;      // STATUS_FLOAT_INEXACT_RESULT
    case FpFault::invalid: return 0xC0000090u;      // STATUS_FLOAT_INVALID_OPERATION
    case FpFault::overflow: return 0xC0000091u;     // STATUS_FLOAT_OVERFLOW
    case FpFault::stack_check: return 0xC0000092u;  // STATUS_FLOAT_STACK_CHECK
    case FpFault::underflow: return 0xC0000093u;    // STATUS_FLOAT_UNDERFLOW
  }
  return fp_fault_code(fp_primary_fault(fault));
}

FpGuard::FpGuard() noexcept {
  compiler_barrier();
#if defined(__x86_64__)
  if (x87_default()) {
    saved_.__control_word = SSE_ONLY_MARK;
    saved_.__mxcsr = read_mxcsr();
    if (saved_.__mxcsr != DEFAULT_MXCSR) write_mxcsr(DEFAULT_MXCSR);
    compiler_barrier();
    return;
  }
#endif
  std::fegetenv(&saved_);
  // The default environment: every trap masked, round-to-nearest, x87 extended precision,
  // no flush-to-zero, all flags clear.
  std::fesetenv(FE_DFL_ENV);
  compiler_barrier();
}

FpGuard::~FpGuard() {
  compiler_barrier();
#if defined(__x86_64__)
  if (saved_.__control_word == SSE_ONLY_MARK) {
    if (read_x87_control() != DEFAULT_X87_CONTROL) {
      std::fesetenv(FE_DFL_ENV);
    } else if ((read_x87_status() & X87_FLAGS) != 0) {
      asm volatile("fnclex");
    }
    if (read_mxcsr() != saved_.__mxcsr) write_mxcsr(saved_.__mxcsr);
    compiler_barrier();
    return;
  }
#endif
  std::fesetenv(&saved_);
  compiler_barrier();
}

FpFault FpGuard::check() const noexcept { return fp_primary_fault(fp_raised()); }

FpFault FpGuard::raised() const noexcept { return fp_raised(); }

void FpGuard::clear() noexcept { fp_clear(); }

}  // namespace ts
