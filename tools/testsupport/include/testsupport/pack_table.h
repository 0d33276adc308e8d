// A pack's exported tables, read through the module loader as the function manager reads them
// (every pack exports the same names, so a direct reference would be ambiguous).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/module.h"
#include "values/records.h"

namespace ts::testing {

struct PackTables {
  std::span<const sXfnFuncInfo> classic;
  std::span<const sXfnFuncInfo> newer;
};

// Loads `module` ("matrixlib.dll", "xfn") and returns its tables; empty spans when missing.
// The module stays loaded for the rest of the program.
inline PackTables pack_tables(const char* module) {
  PackTables t;
  HMODULE m = LoadLibraryA(module);
  if (!m) return t;
  auto read = [m](const char* array, const char* count) -> std::span<const sXfnFuncInfo> {
    auto* records = ts::module_symbol_data<const sXfnFuncInfo>(m, array);
    auto* n = ts::module_symbol_data<const uint32_t>(m, count);
    if (!records || !n) return {};
    return {records, *n};
  };
  t.classic = read("theXfn", "numFuncs");
  t.newer = read("theNuXfn", "numNuFuncs");
  return t;
}

// An object a pack exports by name (every pack exports some of the same names, so test
// programs read them through the module, as the engine does). Aborts when missing.
template <class T>
T& pack_data(const char* module, const char* symbol) {
  T* object = ts::module_symbol_data<T>(LoadLibraryA(module), symbol);
  if (!object) std::abort();
  return *object;
}

}  // namespace ts::testing
