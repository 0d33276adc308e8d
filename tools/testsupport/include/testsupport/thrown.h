// The message key a call throws: the value model and the packs throw their keys as const char*.
#pragma once

#include <string>

namespace ts::testing {

// Runs f; the key it throws, or `none` when it returns.
template <class F>
std::string thrown_key(F&& f, const char* none = "") {
  try {
    f();
  } catch (const char* key) {
    return key;
  }
  return none;
}

}  // namespace ts::testing
