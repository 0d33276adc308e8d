// Exception classes named by Windows exception codes, and the translation of a code into
// the matching class. On this platform nothing traps: the floating-point guard detects
// faults from the status flags and raises them through se_translator / throw_fp_fault.
#pragma once

#include <cstdint>

#include "platform/fp_guard.h"

class SE_Exception {
 public:
  SE_Exception(uint32_t code, void* pointers) : code_(code), pointers_(pointers) {}
  uint32_t code() const { return code_; }
  // The exception information the translator received (null when raised by code).
  void* pointers() const { return pointers_; }

 private:
  uint32_t code_;
  void* pointers_;
};

class SE_Access_Exception;

class SE_Memory_Exception : public SE_Exception {
 public:
  using SE_Exception::SE_Exception;
  virtual ~SE_Memory_Exception() = default;
  virtual SE_Access_Exception* as_access_exception() { return nullptr; }
};

class SE_Access_Exception : public SE_Memory_Exception {
 public:
  using SE_Memory_Exception::SE_Memory_Exception;
  SE_Access_Exception* as_access_exception() override { return this; }
};
class SE_DataMisalignment_Exception : public SE_Memory_Exception {
 public:
  using SE_Memory_Exception::SE_Memory_Exception;
};
class SE_ArrayBounds_Exception : public SE_Memory_Exception {
 public:
  using SE_Memory_Exception::SE_Memory_Exception;
};

// Floating-point exceptions. Construction reads and clears the pending status flags.
class SE_FPE_Exception : public SE_Exception {
 public:
  SE_FPE_Exception(uint32_t code, void* pointers);
  virtual ~SE_FPE_Exception() = default;
  virtual int is_overflow() const { return 0; }
  virtual int is_denormal() const { return 0; }
  virtual int is_div_by_zero() const { return 0; }
  virtual int is_inexact_result() const { return 0; }
  virtual int is_invalid_operation() const { return 0; }
  virtual int is_stack_check() const { return 0; }
  virtual int is_underflow() const { return 0; }
  // The status flags (FE_* bits) pending when the object was made.
  int status() const { return status_; }

 private:
  int status_;
};

#define TS_SE_FPE_CLASS(name, predicate)                          \
  class name : public SE_FPE_Exception {                          \
   public:                                                        \
    using SE_FPE_Exception::SE_FPE_Exception;                     \
    int predicate() const override { return 1; }                  \
  };
TS_SE_FPE_CLASS(SE_FPEOverflow_Exception, is_overflow)
TS_SE_FPE_CLASS(SE_FPEDenormal_Exception, is_denormal)
TS_SE_FPE_CLASS(SE_FPEDivByZero_Exception, is_div_by_zero)
TS_SE_FPE_CLASS(SE_FPEInexactResult_Exception, is_inexact_result)
TS_SE_FPE_CLASS(SE_FPEInvalidOperation_Exception, is_invalid_operation)
TS_SE_FPE_CLASS(SE_FPEStackCheck_Exception, is_stack_check)
TS_SE_FPE_CLASS(SE_FPEUnderflow_Exception, is_underflow)
#undef TS_SE_FPE_CLASS

#define TS_SE_PLAIN_CLASS(name)           \
  class name : public SE_Exception {      \
   public:                                \
    using SE_Exception::SE_Exception;     \
  };
TS_SE_PLAIN_CLASS(SE_INTDivByZero_Exception)
TS_SE_PLAIN_CLASS(SE_INTOverflow_Exception)
TS_SE_PLAIN_CLASS(SE_PrivInstruction_Exception)
TS_SE_PLAIN_CLASS(SE_StackOverflow_Exception)
TS_SE_PLAIN_CLASS(SE_IllegalInstruction_Exception)
TS_SE_PLAIN_CLASS(SE_NonContinuable_Exception)
TS_SE_PLAIN_CLASS(SE_InvalidDisposition_Exception)
TS_SE_PLAIN_CLASS(SE_InPageError_Exception)
TS_SE_PLAIN_CLASS(SE_Breakpoint_Exception)
TS_SE_PLAIN_CLASS(SE_GuardPage_Exception)
TS_SE_PLAIN_CLASS(SE_SingleStep_Exception)
#undef TS_SE_PLAIN_CLASS

// Windows exception codes used by the engine.
inline constexpr uint32_t STATUS_FLOAT_DENORMAL_OPERAND = 0xC000008D;
inline constexpr uint32_t STATUS_FLOAT_DIVIDE_BY_ZERO = 0xC000008E;
inline constexpr uint32_t STATUS_FLOAT_INEXACT_RESULT = 0xC000008F;
inline constexpr uint32_t STATUS_FLOAT_INVALID_OPERATION = 0xC0000090;
inline constexpr uint32_t STATUS_FLOAT_OVERFLOW = 0xC0000091;
inline constexpr uint32_t STATUS_FLOAT_STACK_CHECK = 0xC0000092;
inline constexpr uint32_t STATUS_FLOAT_UNDERFLOW = 0xC0000093;

using se_translator_function = void (*)(uint32_t code, void* pointers);

// Throws the object of the class that names `code` (SE_Exception for unknown codes).
[[noreturn]] void se_translator(uint32_t code, void* pointers);

// Makes se_translator the calling thread's translator; gives the previous one. Nothing on
// this platform raises structured exceptions by itself, so this only records the choice.
se_translator_function install_se_translator();

// Throws the floating-point exception class of a fault reported by ts::FpGuard.
[[noreturn]] void throw_fp_fault(ts::FpFault fault);

// Throws when the guard saw a fault since entry; returns otherwise.
inline void throw_if_fp_fault(const ts::FpGuard& guard) {
  const ts::FpFault fault = guard.check();
  if (ts::any_fault(fault)) throw_fp_fault(fault);
}
