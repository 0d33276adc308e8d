// The user function's call for every argument count and extra-argument form.
#include <utility>

#include "function_call.h"

namespace tsrydll {
namespace {

template <std::size_t>
using Ptr = void*;

enum class Extra { none, origin, tol_origin, tol };

// A user function is a C function of pointer arguments (the protocol's records); it is called
// through the pointer form of its argument count, which the C calling convention makes the
// same call, so the sanitizer's check of the exact function type is off here.
#if defined(__clang__)
#define TS_NO_FUNCTION_TYPE_CHECK __attribute__((no_sanitize("function")))
#else
#define TS_NO_FUNCTION_TYPE_CHECK
#endif

template <Extra E, std::size_t... I>
TS_NO_FUNCTION_TYPE_CHECK int32_t call_with(UserFunctionPointer fn, void* result, void* const* a, double tol, int32_t origin,
                  std::index_sequence<I...>) {
  if constexpr (E == Extra::none) {
    return reinterpret_cast<int32_t (*)(void*, Ptr<I>...)>(fn)(result, a[I]...);
  } else if constexpr (E == Extra::origin) {
    return reinterpret_cast<int32_t (*)(void*, Ptr<I>..., int32_t)>(fn)(result, a[I]..., origin);
  } else if constexpr (E == Extra::tol_origin) {
    return reinterpret_cast<int32_t (*)(void*, Ptr<I>..., double, int32_t)>(fn)(result, a[I]..., tol,
                                                                               origin);
  } else {
    return reinterpret_cast<int32_t (*)(void*, Ptr<I>..., double)>(fn)(result, a[I]..., tol);
  }
}

template <Extra E, std::size_t... N>
int32_t dispatch(int32_t n, UserFunctionPointer fn, void* result, void* const* a, double tol,
                 int32_t origin, std::index_sequence<N...>) {
  int32_t status = 0;
  ((n == static_cast<int32_t>(N)
        ? (status = call_with<E>(fn, result, a, tol, origin, std::make_index_sequence<N>{}), 0)
        : 0),
   ...);
  return status;
}

}  // namespace

int32_t call_user_function(UserFunctionPointer fn, void* result, void* const* args, int32_t n,
                           uint8_t pass_tol, uint8_t pass_origin, double tol, int32_t origin) {
  constexpr auto counts = std::make_index_sequence<11>{};
  if (pass_tol == 0 && pass_origin == 0) return dispatch<Extra::none>(n, fn, result, args, tol, origin, counts);
  if (pass_tol == 1 && pass_origin == 1) return dispatch<Extra::tol_origin>(n, fn, result, args, tol, origin, counts);
  if (pass_tol == 1) return dispatch<Extra::tol>(n, fn, result, args, tol, origin, counts);
  // pass-TOL 0 with ORIGIN, and any other pass-TOL value: ORIGIN only (0 unless passed).
  return dispatch<Extra::origin>(n, fn, result, args, tol, pass_origin ? origin : 0, counts);
}

}  // namespace tsrydll
