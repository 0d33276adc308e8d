// The counter of "until" and the entries that read it, and "Sleep".
#include <chrono>
#include <cmath>
#include <thread>

#include "cengxfn/symbolic.h"
#include "entries.h"
#include "pack_values.h"
#include "valuehelpers/value_casts.h"
#include "values/engine_callback.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"


namespace {

// Conditions of "until" that turned negative; the engine sets it back.
int32_t until_counter = 0;

}  // namespace

void set_the_stupid_until_global(int32_t value) { until_counter = value; }
int32_t get_the_stupid_until_global() { return until_counter; }

namespace cengxfn {

Anyval* until_entry(XfnCallContext* ctx, Anyval* condition, Anyval* value) {
  if (is_kind(condition, Num)) {
    if (real_part(condition) < 0.0) ++until_counter;
    return value;
  }
  if (is_function(condition) || is_kind(condition, Rng)) return error_value(ctx, keys::ILLEGAL_CONTEXT, 1);
  return error_value(ctx, keys::NON_SCALAR_VALUE, 1);
}

Anyval* until_check(XfnCallContext*, Anyval* value) {
  if (until_counter != 0 || value == nullptr) return value_of(not_available_sUnIdent);
  return value;
}

Anyval* get_until(XfnCallContext* ctx, Anyval*) {
  return number(ctx->gc, until_counter != 0 ? 1.0 : 0.0);
}

Anyval* sleep_entry(XfnCallContext* ctx, Anyval* seconds) {
  constexpr double LONGEST = 60.0;
  constexpr int MILLISECONDS_PER_UNIT = 500;
  if (!is_kind(seconds, Num)) return error_value(ctx, keys::NON_SCALAR_VALUE, 1);
  const double t = real_part(seconds);
  if (!(t >= 0.0 && t <= LONGEST)) return error_value(ctx, keys::TIME_MUST_BE_BETWEEN_0_AND_60, 1);
  const auto wait = std::chrono::milliseconds(MILLISECONDS_PER_UNIT * static_cast<int>(t));
  const auto start = std::chrono::steady_clock::now();
  do {
    // Polls the engine about every millisecond instead of spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (ctx->callback != nullptr && ctx->callback->ContinuingAction(1) == 1)
      return value_of(aError::mk(ctx->gc, keys::INTERRUPTED, 0, 0, nullptr, nullptr));
  } while (std::chrono::steady_clock::now() - start <= wait);
  return number(ctx->gc, 1.0);
}

}  // namespace cengxfn
