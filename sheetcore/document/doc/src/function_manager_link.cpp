#include "sheetcore/function_manager_link.h"

#include <cstdlib>

#include "platform/class_table.h"

namespace {

IFunctionManager* g_functions = nullptr;
int g_creations = 0;
bool g_exit_registered = false;

}  // namespace

void reset_function_manager() {
  if (g_functions != nullptr) g_functions->Release();
  g_functions = nullptr;
}

int function_manager_creations() { return g_creations; }

IFunctionManager* get_function_manager() {
  if (g_functions != nullptr) return g_functions;
  if (!g_exit_registered) {
    g_exit_registered = true;
    std::atexit(reset_function_manager);
  }
  void* made = nullptr;
  if (FAILED(ts::create_object(PROGID_FunctionManager, IFunctionManager::iid, &made)) ||
      made == nullptr)
    return nullptr;
  g_functions = static_cast<IFunctionManager*>(made);
  ++g_creations;
  int32_t loaded = 0;
  g_functions->LoadAllFunctions(&loaded);
  return g_functions;
}
