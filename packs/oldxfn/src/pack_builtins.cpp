// Packs looked up once per module name and kept loaded (the function manager holds them
// already; this adds one load count each).
#include "pack_builtins.h"

#include <cstring>
#include <map>
#include <string>

#include "platform/module.h"
#include "values/pack_protocol.h"

namespace oldxfn {
namespace {

std::map<std::string, HMODULE>& loaded() {
  static auto* modules = new std::map<std::string, HMODULE>;
  return *modules;
}

const sXfnFuncInfo* find_record(HMODULE module, const char* name) {
  const auto* table = ts::module_symbol_data<const sXfnFuncInfo>(module, "theXfn");
  const auto* count = ts::module_symbol_data<const uint32_t>(module, "numFuncs");
  if (!table || !count) return nullptr;
  for (uint32_t i = 0; i < *count; ++i) {
    const sString* n = table[i].english_name;
    if (n && n->data.val && std::strcmp(n->data.val, name) == 0) return &table[i];
  }
  return nullptr;
}

}  // namespace

Anyval* call_pack_builtin(const char* module, const char* name, XfnCallContext* ctx,
                          int32_t n, Anyval** args) {
  auto& modules = loaded();
  auto found = modules.find(module);
  if (found == modules.end()) found = modules.emplace(module, LoadLibraryA(module)).first;
  if (!found->second) return nullptr;
  const sXfnFuncInfo* record = find_record(found->second, name);
  if (!record) return nullptr;
  return xfn_invoke(*record, ctx, n, args);
}

void release_pack_builtins() {
  for (auto& [name, module] : loaded())
    if (module) FreeLibrary(module);
  loaded().clear();
}

}  // namespace oldxfn
