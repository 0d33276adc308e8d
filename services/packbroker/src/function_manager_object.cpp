// Loading packs, looking records up by name and walking the maps.
#include "function_manager_object.h"

#include <cstdio>
#include <new>

#include "pack_registry.h"

namespace packbroker {
namespace {

constexpr const char* kOldLoader = "oldxfn.dll";
constexpr int32_t kFirstFullVersion = 10;

}  // namespace

CFunctionManager::~CFunctionManager() { Unload(); }

HRESULT CFunctionManager::Load(const char* path, int32_t* count) {
  if (!path || !count) return E_POINTER;
  try {
    return load_module(path, count);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CFunctionManager::load_module(const char* path, int32_t* count) {
  HMODULE module = LoadLibraryA(path);
  if (!module) {
    std::fprintf(stderr, "packbroker: pack skipped: %s\n", ts::module_last_error().c_str());
    return S_OK;
  }
  // Nothing of the module enters a map before its classic table proved non-empty, so no
  // record of a module that is released again stays reachable.
  const PackTable classic = read_pack_table(module, "theXfn", "numFuncs");
  if (classic.count == 0) {
    FreeLibrary(module);
    *count = 0;
    return S_FALSE;
  }
  modules_.push_front(module);
  enter_records(classic_, classic);
  enter_records(full_, classic);
  enter_records(full_, read_pack_table(module, "theNuXfn", "numNuFuncs"));
  *count = static_cast<int32_t>(classic.count);
  return S_OK;
}

HRESULT CFunctionManager::LoadAllFunctions(int32_t* count) {
  if (!count) return E_POINTER;
  try {
    int32_t total = 0;
    for (const char* key : {kVersionedPackKey, kUnversionedPackKey}) {
      for (const std::string& path : registered_pack_paths(key)) {
        int32_t loaded = 0;
        if (load_module(path.c_str(), &loaded) == S_OK) total += loaded;
      }
    }
    // The old-style loader pack is optional: absent from the module folder, it is no fault.
    if (!ts::resolve_module_path(kOldLoader).empty()) {
      int32_t loaded = 0;
      if (load_module(kOldLoader, &loaded) == S_OK) total += loaded;
    }
    *count = total;
    return total >= 1 ? S_OK : S_FALSE;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CFunctionManager::Unload() {
  // The maps point into the modules: they go first, so nothing can reach released memory.
  classic_.clear();
  full_.clear();
  classic_walk_ = {};
  full_walk_ = {};
  while (!modules_.empty()) {
    FreeLibrary(modules_.front());
    modules_.pop_front();
  }
  return S_OK;
}

HRESULT CFunctionManager::LookupV(const char* name, sXfnFuncInfo** out, int32_t version) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!name) return TYPE_E_ELEMENTNOTFOUND;
  const FunctionMap& map = version >= kFirstFullVersion ? full_ : classic_;
  const auto found = map.find(name);
  if (found == map.end()) return TYPE_E_ELEMENTNOTFOUND;
  *out = found->second;
  return S_OK;
}

HRESULT CFunctionManager::Lookup(const char* name, sXfnFuncInfo** out) {
  return LookupV(name, out, 9);
}

HRESULT CFunctionManager::LookupN(const char* name, sXfnFuncInfo** out) {
  return LookupV(name, out, kFirstFullVersion);
}

HRESULT CFunctionManager::LookupString(const char* name, sString** out) {
  if (!out) return E_POINTER;
  sXfnFuncInfo* record = nullptr;
  const HRESULT hr = Lookup(name, &record);
  if (FAILED(hr)) return hr;
  *out = record->english_name;
  return S_OK;
}

HRESULT CFunctionManager::LookupsString(sString* name, sString** out) {
  return LookupString(name ? name->data.val : nullptr, out);
}

HRESULT CFunctionManager::Walk::answer(sXfnFuncInfo** out) const {
  if (!valid || at == map->end()) {
    *out = nullptr;
    return S_FALSE;
  }
  *out = at->second;
  return S_OK;
}

HRESULT CFunctionManager::Walk::first(const FunctionMap& over, sXfnFuncInfo** out) {
  map = &over;
  at = over.begin();
  valid = true;
  return answer(out);
}

HRESULT CFunctionManager::Walk::next(sXfnFuncInfo** out) {
  if (valid && at != map->end()) ++at;
  return answer(out);
}

HRESULT CFunctionManager::GetFirst(sXfnFuncInfo** out) {
  return out ? classic_walk_.first(classic_, out) : E_POINTER;
}

HRESULT CFunctionManager::GetNext(sXfnFuncInfo** out) {
  return out ? classic_walk_.next(out) : E_POINTER;
}

HRESULT CFunctionManager::GetFirstN(sXfnFuncInfo** out) {
  return out ? full_walk_.first(full_, out) : E_POINTER;
}

HRESULT CFunctionManager::GetNextN(sXfnFuncInfo** out) {
  return out ? full_walk_.next(out) : E_POINTER;
}

}  // namespace packbroker
