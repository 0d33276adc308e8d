#include "core/builtin_lookup.h"

#include "platform/class_table.h"

namespace {

// The process-wide function manager; left to the process at exit (its module may already be
// gone by then), released by reset_builtin_lookup.
IFunctionManager* process_manager = nullptr;

}  // namespace

HRESULT lookup_function_info(IFunctionManager* manager, const char* name, sXfnFuncInfo** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (manager == nullptr) {
    if (process_manager == nullptr) {
      void* object = nullptr;
      const HRESULT hr = ts::create_object(PROGID_FunctionManager, IFunctionManager::iid, &object);
      if (FAILED(hr)) return hr;
      process_manager = static_cast<IFunctionManager*>(object);
      int32_t count = 0;
      process_manager->LoadAllFunctions(&count);
    }
    manager = process_manager;
  }
  return manager->LookupN(name, out);
}

void reset_builtin_lookup() {
  if (process_manager != nullptr) process_manager->Release();
  process_manager = nullptr;
}
