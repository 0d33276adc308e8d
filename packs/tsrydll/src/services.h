// Run-time services for running user functions (the UserHostTable's slots 6 to 18 and the
// exported allocation and interrupt calls).
#pragma once

#include <cstdint>

#include "xfnabi/tessary_xfn.h"

namespace tsrydll {

int32_t service_is_user_interrupted();
void* service_allocate(uint32_t size);
void service_free(void* block);
int32_t service_inverse_fft(const void* input, void* output, int32_t input_type);
int32_t service_forward_fft(const void* input, void* output, int32_t input_type);
double service_uniform();
int32_t service_slot14(UserComplexArray* array, double* out);
int32_t service_slot15(const double* scalar, UserComplexArray* out);
int32_t service_slot16(TsHostWord, TsHostWord);
int32_t service_slot17(TsHostWord frame, TsHostWord location);
int32_t service_slot18(TsHostWord frame, TsHostWord location);

// The call context stack: the running calls' (frame, location), innermost last.
struct CallContext {
  TsHostWord frame;
  TsHostWord location;
};
bool push_call_context(CallContext c);
void pop_call_context(CallContext c);
// The innermost running call; false when none runs.
bool current_call(CallContext* out);
void reset_call_contexts();

}  // namespace tsrydll
