// Number text in the C locale whatever the process locale is (the toolkit sets the
// process locale from the environment, which can make ',' the decimal separator).
#pragma once

#include <locale.h>

namespace ts {

// The C locale object, created once for the process.
locale_t c_locale() noexcept;

// Switches the calling thread to the C locale for its lifetime (printf, scanf, strtod
// and friends then read and write '.' decimals); restores the thread's previous locale.
class ScopedCLocale {
 public:
  ScopedCLocale() noexcept;
  ~ScopedCLocale();
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t previous_;
};

// strtod in the C locale.
double crt_strtod(const char* text, char** end) noexcept;

}  // namespace ts
