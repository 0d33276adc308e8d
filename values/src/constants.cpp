// Shared constant values: static records, constant-initialised, never freed or collected.
#include "values/constants.h"

namespace {

aComplex complex_zero{{Num, {0.0, 0.0}}};
aComplex complex_one{{Num, {1.0, 0.0}}};
aComplex complex_two{{Num, {2.0, 0.0}}};
aComplex complex_three{{Num, {3.0, 0.0}}};

aUnit unit_zero{{Unit, nullptr, {}}};
// Emitted as initialised data (no run-time initialiser).
aUnit indeterminate_unit_zero{{Unit, reinterpret_cast<sAnyval*>(&complex_zero), {}}};

char out_of_memory_text[] = "out of memory";
char stack_overflow_text[] = "stack overflow";
char invalid_text[] = "invalid";
char interrupted_text[] = "interrupted";

// len counts the terminating NUL; fixed at compile time, so the records are ready before
// any client's static initialisers run.
aString out_of_memory_string{{Str, {out_of_memory_text, sizeof out_of_memory_text}}};
aString stack_overflow_string{{Str, {stack_overflow_text, sizeof stack_overflow_text}}};
aString invalid_string{{Str, {invalid_text, sizeof invalid_text}}};
aString interrupted_string{{Str, {interrupted_text, sizeof interrupted_text}}};

constexpr sError error_record(sString* description) {
  return sError{Err, 0, 0, description, nullptr, nullptr};
}

aError out_of_memory_error{error_record(&out_of_memory_string)};
aError stack_overflow_error{error_record(&stack_overflow_string)};
aError invalid_error{error_record(&invalid_string)};
aError interrupted_error{error_record(&interrupted_string)};

}  // namespace

aComplex* const sComplexZero = &complex_zero;
aComplex* const sComplexOne = &complex_one;
aComplex* const sComplexTwo = &complex_two;
aComplex* const sComplexThree = &complex_three;
aUnit* const sUnitZero = &unit_zero;
aUnit* const sIndeterminateUnitZero = &indeterminate_unit_zero;
aError* const sError_OutOfMemory = &out_of_memory_error;
aError* const sError_StackOverflow = &stack_overflow_error;
aError* const sError_Invalid = &invalid_error;
aError* const sError_Interrupted = &interrupted_error;
