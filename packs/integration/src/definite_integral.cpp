// The definite-integral operator: the method the user chose on the operator, or the automatic
// choice from the limits, reported back to the worksheet region.
#include <cmath>

#include "entries.h"
#include "integration_values.h"
#include "values/constants.h"
#include "values/engine_callback.h"

namespace integration {

namespace {

constexpr double INFINITE = 1e307;

// A selector part truncated toward zero (0 for NaN or out of range).
int selector_part(double x) {
  if (!(std::fabs(x) < 2147483648.0)) return 0;
  return static_cast<int>(std::trunc(x));
}

}  // namespace

void report_integration_method(XfnCallContext* ctx, Anyval* reporter, Anyval* token, int code) {
  if (!is_kind(reporter, Component)) return;
  aComplex* value = code == 1   ? sComplexOne
                    : code == 2 ? sComplexTwo
                    : code == 3 ? sComplexThree
                                : nullptr;
  if (value == nullptr) return;
  IUnknown* object = reinterpret_cast<sComponent*>(reporter)->data;
  void* component = nullptr;
  if (object == nullptr || FAILED(object->QueryInterface(ITsxComponent::iid, &component)) ||
      component == nullptr)
    return;
  auto* region = static_cast<ITsxComponent*>(component);
  sAnyval* inputs[3] = {reinterpret_cast<sAnyval*>(sComplexThree),
                        reinterpret_cast<sAnyval*>(token), reinterpret_cast<sAnyval*>(value)};
  region->Eval(ctx, 3, inputs, nullptr);
  region->Release();
}

Anyval* integrate_auto(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b, Anyval* tol,
                       Anyval* reporter, Anyval* token) {
  if (std::fabs(real_part(a)) < INFINITE && std::fabs(real_part(b)) < INFINITE) {
    report_integration_method(ctx, reporter, token, 2);
    return adaptive_integral(ctx, f, a, b, tol);
  }
  report_integration_method(ctx, reporter, token, 3);
  return infinite_integral_auto(ctx, f, a, b, tol);
}

}  // namespace integration

using namespace integration;

Anyval* definite_integral(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b, Anyval* tol,
                          Anyval* reporter, Anyval* token, Anyval* selector) {
  return guarded_integration(ctx, [&]() -> Anyval* {
    int automatic = 0, method = 0;
    if (is_kind(selector, Num)) {
      const scalar_val& z = reinterpret_cast<sComplex*>(selector)->data;
      automatic = selector_part(z.rp);
      method = selector_part(z.ip);
    }
    if (automatic == 0) {
      switch (method) {
        case 2:
        case 5: return adaptive_integral_entry(ctx, f, a, b, tol);
        case 3: return infinite_integral_entry(ctx, f, a, b, tol);
        default: return integrate_romberg_entry(ctx, f, a, b, tol);
      }
    }
    if (Anyval* e = check_integrand(ctx, f, INTEGRAND_ARGUMENT, INTEGRAND_ARGUMENT)) return e;
    if (Anyval* e = check_real_limit(ctx, a, LOWER_LIMIT_ARGUMENT, true)) return e;
    if (Anyval* e = check_real_limit(ctx, b, UPPER_LIMIT_ARGUMENT, true)) return e;
    return integrate_auto(ctx, f, a, b, tol, reporter, token);
  });
}
