// CFunctionManager: the state of the function manager and its interfaces; CProFunctionManager
// is the registered class.
#pragma once

#include <forward_list>

#include "function_tables.h"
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

  HRESULT load_module(const char* path, int32_t* count);

  FunctionMap classic_;                 // every pack's theXfn
  FunctionMap full_;                    // every pack's theXfn, then its theNuXfn
  std::forward_list<HMODULE> modules_;  // newest first
  Walk classic_walk_;
  Walk full_walk_;
};

class CProFunctionManager final : public CFunctionManager {};

}  // namespace packbroker
