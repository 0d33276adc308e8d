// Allocation, interruption, random numbers and messages of the numeric library.
#pragma once

#include <cstdint>
#include <ctime>

#include "numlib/types.h"

extern "C" {

// Work units between two polls of a routine; 0 stands for the default, 10000000.
NUMLIB_API extern double mutil_interrupt_threshold;

NUMLIB_API _mutil_errcode mutil_malloc(int32_t bytes, void** out);
NUMLIB_API _mutil_errcode mutil_calloc(int32_t count, int32_t size, void** out);
NUMLIB_API _mutil_errcode mutil_realloc(void** block, int32_t new_bytes, int32_t old_bytes);
NUMLIB_API _mutil_errcode mutil_free(void* block, int32_t bytes);

// True (1) when the caller asked to stop; moves *mark on by one threshold when work passed it.
NUMLIB_API uint8_t mutil_interrupt(double work, double* mark, mutil_interrupt_context* ctx);

NUMLIB_API _mutil_errcode mutil_err_string(_mutil_errcode code, const char** text);
// The library prints nothing: these do nothing.
NUMLIB_API void mutil_msg_set_level(int32_t level);
NUMLIB_API void mutil_msg_print_line(const char* text);
NUMLIB_API void mutil_msg_print_time(const char* text);
NUMLIB_API void mutil_abort(int32_t code);
NUMLIB_API _mutil_errcode mutil_msg_print(int32_t level, const char* text);

// A caller-held generator of uniform and normal deviates.
struct mutil_rand_state {
  int32_t current;
  int32_t table[32];
  int32_t last;
  uint8_t has_spare;
  double spare;
};
NUMLIB_API _mutil_errcode mutil_rand_begin(mutil_rand_state** state);
NUMLIB_API _mutil_errcode mutil_rand_end(mutil_rand_state* state);
NUMLIB_API _mutil_errcode mutil_rand_set_seed(const int32_t* seed, mutil_rand_state* state);
NUMLIB_API _mutil_errcode mutil_rand_uniform(mutil_rand_state* state, double* out);
NUMLIB_API _mutil_errcode mutil_rand_normal(mutil_rand_state* state, double* out);

}  // extern "C"
