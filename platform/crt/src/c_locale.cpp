#include "platform/c_locale.h"

#include <cstdlib>

namespace ts {

locale_t c_locale() noexcept {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

ScopedCLocale::ScopedCLocale() noexcept : previous_(uselocale(c_locale())) {}

ScopedCLocale::~ScopedCLocale() { uselocale(previous_); }

double crt_strtod(const char* text, char** end) noexcept { return strtod_l(text, end, c_locale()); }

}  // namespace ts
