// The floating-point guard and the catches that every built-in entry runs its work inside.
//
// An entry body runs with all traps masked, rounding to nearest, extended x87 precision and
// no flags raised. When it returns, the flags are tested, so a fault of its last operation is
// seen; on every exit the caller's whole floating-point environment comes back. Failures
// become error values:
//   a thrown message key (const char*)  -> mkError(key), an "N." prefix naming argument N;
//   a thrown aError*                    -> that value;
//   an SE_FPE_Exception (or a fault)    -> mkError(exception_message_key(code)).
// Anything else passes to the caller.
#pragma once

#include <type_traits>
#include <utility>

#include "valuehelpers/structured_exceptions.h"
#include "values/allocator.h"
#include "values/views.h"

// Holds the caller's floating-point environment for the length of a built-in call.
class FpControlGuard {
 public:
  FpControlGuard() = default;
  FpControlGuard(const FpControlGuard&) = delete;
  FpControlGuard& operator=(const FpControlGuard&) = delete;

  // Throws the SE_FPE_Exception class of the first fault raised since entry; else returns.
  void check() const { throw_if_fp_fault(guard_); }

 private:
  ts::FpGuard guard_;
};

namespace builtin_entry_detail {

// The error value of a thrown message key ("N." prefix = argument N), location 0.
aError* key_error(ItsAllocator* gc, const char* key);
// The error value of a floating-point exception, named by exception_message_key.
aError* fp_error(ItsAllocator* gc, const SE_FPE_Exception& e);

// Error values travel in the body's declared result type (Anyval*, aMatrix*, aComplex* ...).
template <class R>
R as_result(aError* e) {
  static_assert(std::is_pointer_v<R>, "an entry body returns a value pointer");
  return reinterpret_cast<R>(e);
}

// Runs a body under the guard and catches floating-point faults only: message keys and
// error values thrown by the body pass to the caller (the operation executors' contract).
template <class F>
auto guarded_fp(ItsAllocator* gc, F&& body) -> decltype(body()) {
  using R = decltype(body());
  FpControlGuard guard;
  try {
    R result = std::forward<F>(body)();
    guard.check();
    return result;
  } catch (const SE_FPE_Exception& e) {
    return as_result<R>(fp_error(gc, e));
  }
}

// guarded_fp with the catches of message keys and error values around it.
template <class F>
auto run_guarded(ItsAllocator* gc, F&& body) -> decltype(body()) {
  using R = decltype(body());
  try {
    return guarded_fp(gc, std::forward<F>(body));
  } catch (const char* key) {
    return as_result<R>(key_error(gc, key));
  } catch (aError* error) {
    return as_result<R>(error);
  }
}

}  // namespace builtin_entry_detail

// Runs a built-in entry's body under the guard with the three catches; never gives null
// unless the body does.
template <class F>
auto guarded_entry(XfnCallContext* ctx, F&& body) -> decltype(body()) {
  return builtin_entry_detail::run_guarded(ctx->gc, std::forward<F>(body));
}

// The same for helpers that have only the allocator.
template <class F>
auto guarded_entry(ItsAllocator* gc, F&& body) -> decltype(body()) {
  return builtin_entry_detail::run_guarded(gc, std::forward<F>(body));
}

using builtin_entry_detail::guarded_fp;
