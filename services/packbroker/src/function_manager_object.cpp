// Loading packs, looking records up by name and walking the maps.
#include "function_manager_object.h"

#include <cstdio>
#include <mutex>
#include <new>
#include <optional>

#include "pack_registry.h"
#include "platform/error_info.h"
#include "values/pack_name_table.h"
#include "values/user_library_settings.h"

namespace packbroker {
namespace {

constexpr const char* kOldLoader = "oldxfn.dll";
constexpr int32_t kFirstFullVersion = 10;

// "its pack P could not be loaded: WHY", the loader's "cannot load P: " left out of WHY.
std::string pack_failure(const std::string& path, std::string why) {
  const std::string named = "cannot load " + path + ": ";
  if (why.compare(0, named.size(), named) == 0) why.erase(0, named.size());
  return "its pack " + path + " could not be loaded: " + why;
}

}  // namespace

CFunctionManager::~CFunctionManager() { Unload(); }

HRESULT CFunctionManager::Load(const char* path, int32_t* count) {
  if (!path || !count) return E_POINTER;
  try {
    return load_module(path, count, next_rank_++, nullptr);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CFunctionManager::load_module(const char* path, int32_t* count, int rank,
                                      std::string* failure) {
  HMODULE module = LoadLibraryA(path);
  if (!module) {
    std::fprintf(stderr, "packbroker: pack skipped: %s\n", ts::module_last_error().c_str());
    if (failure) *failure = ts::module_last_error();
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
  enter_module(module, classic, rank);
  *count = static_cast<int32_t>(classic.count);
  return S_OK;
}

void CFunctionManager::know_names(const PackTable& table) {
  for (uint32_t i = 0; i < table.count; ++i) {
    const sString* name = table.records[i].english_name;
    if (name != nullptr && name->data.val != nullptr) known_.insert(name->data.val);
  }
}

void CFunctionManager::enter_module(HMODULE module, const PackTable& classic, int rank) {
  modules_.push_front(module);
  const PackTable full = read_pack_table(module, "theNuXfn", "numNuFuncs");
  enter_records(classic_, classic, rank);
  enter_records(full_, classic, rank);
  enter_records(full_, full, rank);
  know_names(classic);
  know_names(full);
}

void CFunctionManager::defer(Deferred pack, std::vector<std::string>& names) {
  const size_t index = deferred_.size();
  deferred_.push_back(std::move(pack));
  for (std::string& name : names) {
    auto entry = deferred_names_.try_emplace(std::move(name)).first;
    known_.insert(entry->first);  // the node's key stays where it is
    std::vector<size_t>& packs = entry->second;
    if (packs.empty() || packs.back() != index) packs.push_back(index);
  }
}

void CFunctionManager::take_in(const std::string& path, int32_t* total) {
  const int rank = next_rank_++;
  std::optional<PackNames> table = registered_pack_names(path);
  if (table && table->current) {
    defer(Deferred{path, rank, Deferred::State::waiting, {}}, table->names);
    *total += table->classic_count;
    return;
  }
  int32_t loaded = 0;
  std::string failure;
  if (load_module(path.c_str(), &loaded, rank, &failure) == S_OK) *total += loaded;
  // A module that cannot be loaded at all (missing, corrupt): the names its older table gives
  // answer why at their use, as those of a pack that fails later.
  if (!failure.empty() && table)
    defer(Deferred{path, rank, Deferred::State::failed, pack_failure(path, failure)}, table->names);
}

HRESULT CFunctionManager::LoadAllFunctions(int32_t* count) {
  if (!count) return E_POINTER;
  try {
    int32_t total = 0;
    for (const char* key : {kVersionedPackKey, kUnversionedPackKey})
      for (const std::string& path : registered_pack_paths(key)) take_in(path, &total);
    // The old-style loader pack is optional: absent from the module folder, it is no fault.
    // Its names come from the user libraries the settings name, so it is loaded at once when
    // they name one, and not at all when they name none (it would have no functions).
    if (ts::user_libraries_named() && !ts::resolve_module_path(kOldLoader).empty()) {
      int32_t loaded = 0;
      if (load_module(kOldLoader, &loaded, next_rank_++, nullptr) == S_OK) total += loaded;
    }
    *count = total;
    return total >= 1 ? S_OK : S_FALSE;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

void CFunctionManager::load_deferred(Deferred& pack, const char* for_name) {
  if (pack.state != Deferred::State::waiting) return;
  HMODULE module = LoadLibraryA(pack.path.c_str());
  const PackTable classic = module ? read_pack_table(module, "theXfn", "numFuncs") : PackTable{};
  if (classic.count == 0) {
    const std::string why = module ? "it has no function table" : ts::module_last_error();
    if (module) FreeLibrary(module);
    pack.state = Deferred::State::failed;
    pack.failure = pack_failure(pack.path, why);
    if (for_name)
      std::fprintf(stderr, "packbroker: \"%s\" is unavailable: %s\n", for_name, pack.failure.c_str());
    else
      std::fprintf(stderr, "packbroker: pack skipped: %s could not be loaded: %s\n",
                   pack.path.c_str(), why.c_str());
    return;
  }
  enter_module(module, classic, pack.rank);
  pack.state = Deferred::State::loaded;
}

const CFunctionManager::Deferred* CFunctionManager::load_deferred_for(const char* name) {
  const auto found = deferred_names_.find(std::string_view(name));
  if (found == deferred_names_.end()) return nullptr;
  const Deferred* failed = nullptr;
  for (const size_t index : found->second) {
    load_deferred(deferred_[index], name);
    if (!failed && deferred_[index].state == Deferred::State::failed) failed = &deferred_[index];
  }
  return failed;
}

void CFunctionManager::load_every_deferred() {
  const std::lock_guard<std::mutex> hold(loading_);
  for (Deferred& pack : deferred_) load_deferred(pack, nullptr);
}

HRESULT CFunctionManager::Unload() {
  // The maps point into the modules: they go first, so nothing can reach released memory.
  classic_.clear();
  full_.clear();
  classic_walk_ = {};
  full_walk_ = {};
  known_.clear();
  deferred_.clear();
  deferred_names_.clear();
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
  const std::lock_guard<std::mutex> hold(loading_);
  if (!known_.contains(name)) return TYPE_E_ELEMENTNOTFOUND;
  try {
    // A pack that holds the name and failed to load may hold its winning record: no answer,
    // and the loader's reason as the thread's error description.
    if (const Deferred* failed = load_deferred_for(name))
      return ts::set_error_info(XFN_E_PACK_NOT_LOADED, failed->failure);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  const FunctionMap& map = version >= kFirstFullVersion ? full_ : classic_;
  const auto found = map.find(name);
  if (found == map.end()) return TYPE_E_ELEMENTNOTFOUND;
  *out = found->second.record;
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
  *out = at->second.record;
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
  if (!out) return E_POINTER;
  load_every_deferred();
  return classic_walk_.first(classic_, out);
}

HRESULT CFunctionManager::GetNext(sXfnFuncInfo** out) {
  return out ? classic_walk_.next(out) : E_POINTER;
}

HRESULT CFunctionManager::GetFirstN(sXfnFuncInfo** out) {
  if (!out) return E_POINTER;
  load_every_deferred();
  return full_walk_.first(full_, out);
}

HRESULT CFunctionManager::GetNextN(sXfnFuncInfo** out) {
  return out ? full_walk_.next(out) : E_POINTER;
}

}  // namespace packbroker
