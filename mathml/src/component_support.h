// What the MathML components share: reading integers from pointer-sized input slots, the
// error report, and failures turned into results at the component boundary.
#pragma once

#include <cstdint>
#include <string>

#include "platform/hresult.h"
#include "values/records.h"

namespace mathml {

// A plain integer passed in a value slot.
inline int32_t slot_integer(sAnyval* slot) {
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(slot));
}

// Sets the thread's error information (description, source) and answers DISP_E_EXCEPTION;
// an empty message reports "Unknown Error" with 0x80040000.
HRESULT report_failure(const std::string& message, const char* source);

// The message of the exception being handled: a std::exception's text, a thrown text, or "".
std::string current_failure_message();

}  // namespace mathml
