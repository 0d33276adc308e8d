// Uniform deviates (minimal standard generator with a 32-entry shuffle table) and normal
// deviates by the polar method. Each caller holds its own state.
#include <cmath>
#include <ctime>

#include "numlib/utilities.h"

namespace {

constexpr int32_t MULTIPLIER = 16807;
constexpr int32_t MODULUS = 2147483647;
constexpr int32_t SCHRAGE_Q = 127773;
constexpr int32_t SCHRAGE_R = 2836;
constexpr int32_t SLOT_DIVISOR = 1 + (MODULUS - 1) / 32;
constexpr double SCALE = 1.0 / MODULUS;
constexpr double CAP = 0.999999999;

void step(int32_t& s) {
  const int32_t k = s / SCHRAGE_Q;
  s = MULTIPLIER * (s - k * SCHRAGE_Q) - SCHRAGE_R * k;
  if (s < 0) s += MODULUS;
}

double uniform(mutil_rand_state* st) {
  step(st->current);
  const int32_t j = st->last / SLOT_DIVISOR;
  st->last = st->table[j];
  st->table[j] = st->current;
  const double r = st->last * SCALE;
  return r > CAP ? CAP : r;
}

}  // namespace

extern "C" {

_mutil_errcode mutil_rand_begin(mutil_rand_state** state) {
  if (!state) return MUTIL_ERR_NULL_POINTER;
  void* block = nullptr;
  if (const _mutil_errcode e = mutil_malloc(sizeof(mutil_rand_state), &block)) return e;
  auto* st = static_cast<mutil_rand_state*>(block);
  st->has_spare = 0;
  st->spare = 0;
  const int32_t one = 1;
  mutil_rand_set_seed(&one, st);
  *state = st;
  return MUTIL_ERR_OK;
}

_mutil_errcode mutil_rand_end(mutil_rand_state* state) { return mutil_free(state, 0); }

_mutil_errcode mutil_rand_set_seed(const int32_t* seed, mutil_rand_state* state) {
  if (!state) return MUTIL_ERR_NULL_POINTER;
  int64_t s = seed ? *seed : static_cast<int64_t>(std::time(nullptr));
  if (s < 0) s = -s;
  // The state must stay within 1 ... modulus - 1: 0 and multiples of the modulus would hold
  // the generator at 0, so they start it at 1.
  s %= MODULUS;
  if (s == 0) s = 1;
  state->current = static_cast<int32_t>(s);
  for (int j = 39; j >= 0; --j) {
    step(state->current);
    if (j < 32) state->table[j] = state->current;
  }
  state->last = state->table[0];
  return MUTIL_ERR_OK;
}

_mutil_errcode mutil_rand_uniform(mutil_rand_state* state, double* out) {
  if (!state || !out) return MUTIL_ERR_NULL_POINTER;
  *out = uniform(state);
  return MUTIL_ERR_OK;
}

_mutil_errcode mutil_rand_normal(mutil_rand_state* state, double* out) {
  if (!state || !out) return MUTIL_ERR_NULL_POINTER;
  if (state->has_spare) {
    state->has_spare = 0;
    *out = state->spare;
    return MUTIL_ERR_OK;
  }
  double u1 = uniform(state), x, y, r;
  for (;;) {
    const double u2 = uniform(state);
    x = 2 * u1 - 1;
    y = 2 * u2 - 1;
    r = x * x + y * y;
    if (r < 1 && r != 0) break;
    u1 = uniform(state);
  }
  const double f = std::sqrt(-2 * std::log(r) / r);
  state->spare = x * f;
  state->has_spare = 1;
  *out = y * f;
  return MUTIL_ERR_OK;
}

}  // extern "C"
