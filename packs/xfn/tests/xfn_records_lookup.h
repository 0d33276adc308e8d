// A record of the pack's tables found by name, read through the loaded module as the
// function manager reads it (the record read last wins, as in the manager's maps).
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <cstring>

#include "values/pack_protocol.h"
#include "values/records.h"

namespace xfn_test {

// `anchor`: any function of the pack, to find its module.
inline const sXfnFuncInfo* pack_record(const void* anchor, const char* name, bool second_table) {
  Dl_info info{};
  if (dladdr(anchor, &info) == 0) return nullptr;
  void* module = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  if (module == nullptr) return nullptr;
  const auto* records =
      static_cast<const sXfnFuncInfo*>(dlsym(module, second_table ? "theNuXfn" : "theXfn"));
  const auto* count =
      static_cast<const uint32_t*>(dlsym(module, second_table ? "numNuFuncs" : "numFuncs"));
  dlclose(module);
  if (records == nullptr || count == nullptr) return nullptr;
  const sXfnFuncInfo* found = nullptr;
  for (uint32_t k = 0; k < *count; ++k)
    if (records[k].english_name != nullptr &&
        std::strcmp(records[k].english_name->data.val, name) == 0)
      found = &records[k];
  return found;
}

}  // namespace xfn_test
