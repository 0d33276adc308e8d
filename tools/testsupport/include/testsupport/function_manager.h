// The function manager of the build's registry (TS_BUILD_HOME) with every registered pack
// loaded, as the tests that reach built-ins by name use it.
#pragma once

#include <cstdint>

#include "platform/class_table.h"
#include "testsupport/scoped_home.h"
#include "values/function_manager.h"

namespace ts::testing {

// Creates the manager into *out and loads every pack; the count of loaded functions into
// *count when given. The first failure's code.
inline HRESULT load_function_manager(IFunctionManager** out, int32_t* count = nullptr) {
  ScopedHome home(TS_BUILD_HOME);
  const HRESULT made =
      ts::create_object(PROGID_FunctionManager, IFunctionManager::iid, reinterpret_cast<void**>(out));
  if (FAILED(made) || *out == nullptr) return FAILED(made) ? made : E_FAIL;
  int32_t loaded = 0;
  const HRESULT hr = (*out)->LoadAllFunctions(&loaded);
  if (count != nullptr) *count = loaded;
  return hr;
}

}  // namespace ts::testing
