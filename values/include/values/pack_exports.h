// What a function pack exports. A pack defines its tables under the names declared here
//
//   sXfnFuncInfo theXfn[] = {...};
//   const uint32_t numFuncs = std::size(theXfn);
//
// (theNuXfn / numNuFuncs only when it has a second table) and names its GUID once:
//
//   TS_XFN_PACK_REGISTRATION(kMyPackGuid)
//
// so that `tsregsvr` (DllRegisterServer / DllUnregisterServer) enters it into or removes it
// from the registry through RegisterXfnFunctionPack / UnregisterXfnFunctionPack.
#pragma once

#include <cstdint>

#include "values/pack_protocol.h"

// Protected: each pack binds its own tables even when it links another pack that exports the
// same names.
#define TS_XFN_PACK_VISIBLE __attribute__((visibility("protected")))
#define TS_XFN_PACK_EXPORT extern "C" TS_XFN_PACK_VISIBLE

extern "C" {
TS_XFN_PACK_VISIBLE extern sXfnFuncInfo theXfn[];
TS_XFN_PACK_VISIBLE extern const uint32_t numFuncs;
TS_XFN_PACK_VISIBLE extern sXfnFuncInfo theNuXfn[];
TS_XFN_PACK_VISIBLE extern const uint32_t numNuFuncs;
}

// The anchor is a local static: the address of an exported symbol could resolve to another
// module's definition of the same name.
#define TS_XFN_PACK_REGISTRATION(pack_guid)                                        \
  TS_XFN_PACK_EXPORT HRESULT DllRegisterServer() {                                 \
    static const char anchor = 0;                                                  \
    return RegisterXfnFunctionPack(static_cast<HINSTANCE>(&anchor), &(pack_guid)); \
  }                                                                                \
  TS_XFN_PACK_EXPORT HRESULT DllUnregisterServer() {                               \
    return UnregisterXfnFunctionPack(&(pack_guid));                                \
  }
