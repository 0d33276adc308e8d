// The function-pack protocol: what a pack exports, how an entry point is called, and how a
// pack enters itself into the registry.
//
// A pack exports (extern "C", unmangled) `theXfn` (sXfnFuncInfo[]) and `numFuncs` (uint32_t),
// optionally `theNuXfn` and `numNuFuncs`. Fixed-arity entry points keep their typed signature
// (context, then one value pointer per argument, implicit arguments last). Variable-arity entry
// points (signatures Variable_to_*) take (context, count, array of values): the portable form
// of arguments read as one contiguous block.
#pragma once

#include <cstdint>
#include <string>

#include "platform/guid.h"
#include "platform/hresult.h"
#include "values/allocator.h"
#include "values/views.h"

// Behaviour bits of sXfnFuncInfo::_flags.
inline constexpr uint8_t XFN_LEGACY_FLAG2 = 2;
inline constexpr uint8_t XFN_WHOLE_ARRAYS = 4;     // vectorize passes arguments unchanged
inline constexpr uint8_t XFN_NUMERIC = 8;          // ordinary numeric function
inline constexpr uint8_t XFN_MASK_IN_FORCE = 16;   // _ignore_vectorize applies

using XfnVarEntry = Anyval* (*)(XfnCallContext* ctx, int32_t count, Anyval** args);

// Stores any entry point in a record.
template <class Fn>
inline XfnEntryPoint xfn_entry(Fn* fn) {
  return reinterpret_cast<XfnEntryPoint>(fn);
}

// True when the record's signature takes a variable number of arguments.
bool xfn_is_variable_arity(const sXfnFuncInfo& record);

// The number of explicit arguments of the record's signature (implicit ones included); 0 for
// variable arity.
int xfn_arity(const sXfnFuncInfo& record);

// Calls the record's entry point with n arguments (implicit ones included, last): the variable
// form with (count, array), the fixed form with exactly the signature's arity (n must equal it;
// at most 25). Gives null when n does not fit the signature.
Anyval* xfn_invoke(const sXfnFuncInfo& record, XfnCallContext* ctx, int32_t n, Anyval** args);

// Module handle for registration: any address inside the pack's module.
using HINSTANCE = const void*;

// Writes HKCR "Tessary\Functions\11", value named by the pack GUID, data = the module's path.
HRESULT RegisterXfnFunctionPack(HINSTANCE module, const GUID* pack);
// Removes that value; E_FAIL when it or the key is missing.
HRESULT UnregisterXfnFunctionPack(const GUID* pack);

// The registry name of a pack GUID: "{%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X}".
std::string xfn_pack_value_name(const GUID& pack);
