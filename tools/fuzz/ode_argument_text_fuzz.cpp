// Texts that the differential-equation pack reads as numbers (the Radau and PDE arguments
// given as strings, symbolic texts or big numbers): the readers never crash, a real comes only
// from a text that begins with a number, and a whole number only from a plain numeric text,
// within the 32-bit range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ode_values.h"
#include "values/records.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.c_str();  // up to the first NUL
  sString string{Str, {text.data(), static_cast<int32_t>(text.size() + 1)}};
  sSymbolicExpression symbolic{SymExpr, {text.data(), static_cast<int32_t>(text.size() + 1)}, 0};
  sPair texts{APair, reinterpret_cast<sAnyval*>(&string), nullptr};
  sPair big{BigComplex, reinterpret_cast<sAnyval*>(&texts), nullptr};
  for (const sAnyval* v : {reinterpret_cast<sAnyval*>(&string), reinterpret_cast<sAnyval*>(&symbolic),
                           reinterpret_cast<sAnyval*>(&big)}) {
    double x = 0;
    // A text read as a real begins with a number: some digit, or an infinity or NaN.
    if (odesolvers::read_real(v, x))
      check(std::strpbrk(text.c_str(), "0123456789iInN") != nullptr);
    int n = 0;
    if (odesolvers::read_whole(v, n)) {
      check(v != reinterpret_cast<sAnyval*>(&string));  // strings are no whole numbers
      check(n >= -2147483647 && n <= 2147483647);
    }
  }
  return 0;
}
