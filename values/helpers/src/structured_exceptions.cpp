#include "valuehelpers/structured_exceptions.h"

#include <cfenv>

SE_FPE_Exception::SE_FPE_Exception(uint32_t code, void* pointers)
    : SE_Exception(code, pointers), status_(std::fetestexcept(FE_ALL_EXCEPT)) {
  std::feclearexcept(FE_ALL_EXCEPT);
}

namespace {

template <class E>
[[noreturn]] void raise(uint32_t code, void* pointers) {
  throw E(code, pointers);
}

struct Translation {
  uint32_t code;
  void (*raise)(uint32_t, void*);
};

constexpr Translation kTranslations[] = {
    {0xC0000005, raise<SE_Access_Exception>},
    {0x80000002, raise<SE_DataMisalignment_Exception>},
    {0xC000008C, raise<SE_ArrayBounds_Exception>},
    {STATUS_FLOAT_DENORMAL_OPERAND, raise<SE_FPEDenormal_Exception>},
    {STATUS_FLOAT_DIVIDE_BY_ZERO, raise<SE_FPEDivByZero_Exception>},
    {STATUS_FLOAT_INEXACT_RESULT, raise<SE_FPEInexactResult_Exception>},
    {STATUS_FLOAT_INVALID_OPERATION, raise<SE_FPEInvalidOperation_Exception>},
    {STATUS_FLOAT_OVERFLOW, raise<SE_FPEOverflow_Exception>},
    {STATUS_FLOAT_STACK_CHECK, raise<SE_FPEStackCheck_Exception>},
    {STATUS_FLOAT_UNDERFLOW, raise<SE_FPEUnderflow_Exception>},
    {0xC0000094, raise<SE_INTDivByZero_Exception>},
    {0xC0000095, raise<SE_INTOverflow_Exception>},
    {0xC0000096, raise<SE_PrivInstruction_Exception>},
    {0xC00000FD, raise<SE_StackOverflow_Exception>},
    {0xC000001D, raise<SE_IllegalInstruction_Exception>},
    {0xC0000025, raise<SE_NonContinuable_Exception>},
    {0xC0000026, raise<SE_InvalidDisposition_Exception>},
    {0xC0000006, raise<SE_InPageError_Exception>},
    {0x80000003, raise<SE_Breakpoint_Exception>},
    {0x80000001, raise<SE_GuardPage_Exception>},
    {0x80000004, raise<SE_SingleStep_Exception>},
};

thread_local se_translator_function current_translator = nullptr;

}  // namespace

void se_translator(uint32_t code, void* pointers) {
  for (const Translation& t : kTranslations)
    if (t.code == code) t.raise(code, pointers);
  throw SE_Exception(code, pointers);
}

se_translator_function install_se_translator() {
  se_translator_function previous = current_translator;
  current_translator = &se_translator;
  return previous;
}

void throw_fp_fault(ts::FpFault fault) {
  se_translator(ts::fp_fault_code(fault), nullptr);
}
