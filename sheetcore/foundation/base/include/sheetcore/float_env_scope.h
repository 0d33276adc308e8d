// Keeps the caller's floating-point environment (status flags, exception masks, rounding) for a
// scope: it comes back on every way out. Holding also clears the flags and masks every exception
// for the scope's work.
#pragma once

#include <cfenv>

class FloatEnvScope {
 public:
  enum Entry { kKeep, kHold };

  explicit FloatEnvScope(Entry entry) {
    if (entry == kHold)
      std::feholdexcept(&m_env);
    else
      std::fegetenv(&m_env);
  }
  ~FloatEnvScope() { std::fesetenv(&m_env); }
  FloatEnvScope(const FloatEnvScope&) = delete;
  FloatEnvScope& operator=(const FloatEnvScope&) = delete;

 private:
  std::fenv_t m_env;
};
