// The function-pack protocol: what a pack exports, how an entry point is called, and how a
// pack enters itself into the registry.
//
// A pack exports (extern "C", unmangled) `theXfn` (sXfnFuncInfo[]) and `numFuncs` (uint32_t),
// optionally `theNuXfn` and `numNuFuncs`. Fixed-arity entry points take the context, then one
// Anyval* per argument (implicit arguments last); a function whose arguments are typed views
// (aComplex*, aMatrix* ...) is stored through xfn_typed_entry, which calls it through its own
// type. Variable-arity entry points (signatures Variable_to_*) take (context, count, array of
// values): the portable form of arguments read as one contiguous block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/guid.h"
#include "platform/hresult.h"
#include "values/allocator.h"
#include "values/views.h"
#include "values/xfn_entry_forms.h"

// Behaviour bits of sXfnFuncInfo::_flags.
inline constexpr uint8_t XFN_NO_FLAGS = 0;           // the engines' internal helpers
inline constexpr uint8_t XFN_FILE_WRITER = 2;      // writes data files (WRITE, APPEND)
inline constexpr uint8_t XFN_WHOLE_ARRAYS = 4;     // vectorize passes arguments unchanged
inline constexpr uint8_t XFN_NUMERIC = 8;          // ordinary numeric function
inline constexpr uint8_t XFN_MASK_IN_FORCE = 16;   // _ignore_vectorize applies

namespace xfn_detail {

template <class>
using ValueArg = Anyval*;

template <class Fn>
inline constexpr bool is_fixed_form = false;
template <class... A>
inline constexpr bool is_fixed_form<Anyval*(XfnCallContext*, A...)> =
    (std::is_same_v<A, Anyval*> && ...);

template <auto F, class Fn = decltype(F)>
struct Uniform;
template <auto F, class R, class... P>
struct Uniform<F, R (*)(XfnCallContext*, P...)> {
  static_assert((std::is_pointer_v<P> && ...), "an entry takes value pointers");
  static_assert(std::is_pointer_v<R> || std::is_integral_v<R>,
                "an entry answers a value pointer or a plain integer");
  static Anyval* call(XfnCallContext* ctx, ValueArg<P>... args) {
    const R r = F(ctx, reinterpret_cast<P>(args)...);
    if constexpr (std::is_pointer_v<R>)
      return reinterpret_cast<Anyval*>(r);
    else  // a plain integer answers as the small integer in place of a record
      return reinterpret_cast<Anyval*>(static_cast<intptr_t>(r));
  }
};

}  // namespace xfn_detail

// True for the two forms xfn_invoke calls: (context, count, values) and (context, Anyval* ...).
template <class Fn>
inline constexpr bool xfn_is_entry_form =
    std::is_same_v<Fn*, XfnVarEntry> || xfn_detail::is_fixed_form<Fn>;

// Stores an entry point of either form in a record.
template <class Fn>
inline XfnEntryPoint xfn_entry(Fn* fn) {
  static_assert(xfn_is_entry_form<Fn>, "typed entry points are stored with xfn_typed_entry");
  return reinterpret_cast<XfnEntryPoint>(fn);
}

// Stores a fixed-arity function with typed arguments or result, such as
// Anyval* add(XfnCallContext*, aComplex*, aComplex*) or int isInteger(XfnCallContext*,
// aComplex*), as an entry of the (context, Anyval* ...) form that calls it through its own type.
template <auto F>
inline XfnEntryPoint xfn_typed_entry() {
  return reinterpret_cast<XfnEntryPoint>(&xfn_detail::Uniform<F>::call);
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
