// CFunctionManager: the state of the function manager and its interfaces; CProFunctionManager
// is the registered class.
#pragma once

#include <forward_list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "function_tables.h"
#include "name_set.h"
#include "values/function_manager.h"
#include "platform/com_object.h"

namespace packbroker {

class CFunctionManager : public ts::ComObject<CFunctionManager, IFunctionManager,
                                              IFunctionContainer, IFunctionContainerN> {
 public:
  CFunctionManager() = default;
  ~CFunctionManager() override;

  // IFunctionManager
  HRESULT Lookup(const char* name, sXfnFuncInfo** out) override;
  HRESULT Load(const char* path, int32_t* count) override;
  HRESULT LoadAllFunctions(int32_t* count) override;
  HRESULT Unload() override;
  HRESULT LookupString(const char* name, sString** out) override;
  HRESULT LookupsString(sString* name, sString** out) override;
  HRESULT LookupV(const char* name, sXfnFuncInfo** out, int32_t version) override;
  HRESULT LookupN(const char* name, sXfnFuncInfo** out) override;

  // IFunctionContainer
  HRESULT GetFirst(sXfnFuncInfo** out) override;
  HRESULT GetNext(sXfnFuncInfo** out) override;

  // IFunctionContainerN
  HRESULT GetFirstN(sXfnFuncInfo** out) override;
  HRESULT GetNextN(sXfnFuncInfo** out) override;

 private:
  // A position in one map; `valid` is false before the first GetFirst and after Unload.
  struct Walk {
    const FunctionMap* map = nullptr;
    FunctionMap::const_iterator at;
    bool valid = false;

    HRESULT first(const FunctionMap& over, sXfnFuncInfo** out);
    HRESULT next(sXfnFuncInfo** out);
    HRESULT answer(sXfnFuncInfo** out) const;
  };

  // A registered pack known by its name table, loaded at the first look-up of one of them.
  struct Deferred {
    std::string path;
    int rank = 0;
    enum class State { waiting, loaded, failed } state = State::waiting;
    std::string failure;  // why it failed: "its pack P could not be loaded: ..."
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  using DeferredNames = std::unordered_map<std::string, std::vector<size_t>, NameHash, std::equal_to<>>;

  // `failure`, when given, receives the loader's reason when the module cannot be loaded.
  HRESULT load_module(const char* path, int32_t* count, int rank, std::string* failure);
  // Enters a loaded module whose classic table is not empty.
  void enter_module(HMODULE module, const PackTable& classic, int rank);
  void take_in(const std::string& path, int32_t* total);
  // Enters a pack and the names of its table (taken).
  void defer(Deferred pack, std::vector<std::string>& names);
  // Loads the deferred packs that hold the name; the first of them that could not be loaded,
  // or null.
  const Deferred* load_deferred_for(const char* name);
  // Reports a failure once, naming the built-in asked for (null for a walk).
  void load_deferred(Deferred& pack, const char* for_name);
  void load_every_deferred();

  // Enters the names of a loaded table into the index of known names.
  void know_names(const PackTable& table);

  FunctionMap classic_;                 // every pack's theXfn
  FunctionMap full_;                    // every pack's theXfn, then its theNuXfn
  // Every name a look-up can find (those of the maps and of the deferred packs' tables), hashed,
  // so that the many names that are no built-in are answered at once.
  NameSet known_;
  std::forward_list<HMODULE> modules_;  // newest first
  std::vector<Deferred> deferred_;
  DeferredNames deferred_names_;        // name -> indices into deferred_
  int next_rank_ = 0;
  // Look-ups may come from several threads; loading a deferred pack changes the maps.
  std::mutex loading_;
  Walk classic_walk_;
  Walk full_walk_;
};

class CProFunctionManager final : public CFunctionManager {};

}  // namespace packbroker
