// What a function pack exports. A pack defines its tables under the names declared here
//
//   sXfnFuncInfo theXfn[] = {...};
//   TS_XFN_TABLE_COUNT(<the number of records>)
//
// (or writes them into hidden storage and exports them with TS_XFN_EXPORT_TABLE, and
// TS_XFN_EXPORT_NU_TABLE for a second table) and names its GUID once:
//
//   TS_XFN_PACK_REGISTRATION(kMyPackGuid)
//
// so that `tsregsvr` (DllRegisterServer / DllUnregisterServer) enters it into or removes it
// from the registry through RegisterXfnFunctionPack / UnregisterXfnFunctionPack.
#pragma once

#include <cstdint>
#include <iterator>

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

// A table row's entry point: the fixed form of n arguments (picking that overload of f), the
// variable form, or a function of typed arguments (f its address).
#define TS_XFN_FIX(n, f) reinterpret_cast<XfnEntryPoint>(static_cast<XfnFixedEntry<n>>(&f))
#define TS_XFN_VAR(f) reinterpret_cast<XfnEntryPoint>(static_cast<XfnVarEntry>(&f))
#define TS_XFN_TYPED(f) xfn_typed_entry<f>()
// A table row written as data: name, signature, hidden, flags, mask, entry, rule.
// A plain row: no implicit arguments, no flags, a dimensionless result (name object, signature
// record val_<signature>, entry, vectorize mask).
#define TS_XFN_PLAIN_ROW(name, signature, entry, mask) \
  {&val_##signature, nullptr, XFN_NO_FLAGS, &name, mask, entry, vdimless_sString},
#define TS_XFN_ROW(name, signature, hidden, flags, mask, entry, rule) \
  {signature, hidden, flags, name, mask, entry, rule},

// String records over a writable text of the pack (as the records want): a name's length word
// counts its terminating NUL, a unit rule's does not.
#define TS_XFN_NAME_STRING(text_array) {{Str, {text_array, static_cast<int32_t>(sizeof text_array)}}}
#define TS_XFN_RULE_STRING(text_array) \
  {{Str, {text_array, static_cast<int32_t>(sizeof text_array - 1)}}}
// The same as X-list forms over (object, text): TS_XFN_TEXT writes object##_text (inside the
// file's anonymous namespace), TS_XFN_NAME / TS_XFN_VISIBLE_NAME the name record over it;
// TS_XFN_RULE writes both the text and the rule record.
#define TS_XFN_TEXT(object, text) char object##_text[] = text;
#define TS_XFN_NAME(object, text) \
  [[maybe_unused]] constinit aString object TS_XFN_NAME_STRING(object##_text);
#define TS_XFN_VISIBLE_NAME(object, text) \
  TS_XFN_PACK_VISIBLE constinit aString object TS_XFN_NAME_STRING(object##_text);
#define TS_XFN_RULE(object, text) \
  char object##_text[] = text;    \
  [[maybe_unused]] constinit aString object TS_XFN_RULE_STRING(object##_text);

// The unbound identifier TOL (string_TOL, identifier_TOL) and the list of it alone (TOLLIST)
// that a pack passes as the implicit tolerance argument.
#define TS_XFN_TOL_IDENTIFIER                                            \
  namespace {                                                            \
  char TOL_text[] = "TOL";                                               \
  }                                                                      \
  constinit aString string_TOL TS_XFN_NAME_STRING(TOL_text);            \
  constinit aIdentifier identifier_TOL{                                  \
      {Id, 0, &string_TOL, IDTYPE_UNBOUND, {nullptr}, nullptr, nullptr}}; \
  sCons TOLLIST{reinterpret_cast<sAnyval*>(&identifier_TOL), nullptr};

// Exports a table written into hidden storage under the protocol names, as an alias of it, so
// that no other module's definition of the same name can take the writes of its initialisers.
// The count is the number of records the pack states; the build fails if the table differs.
#define TS_XFN_EXPORT_TABLE(records, count)                                          \
  extern sXfnFuncInfo theXfn[std::size(records)] __attribute__((alias(#records))); \
  TS_XFN_COUNT_(numFuncs, records, count)
#define TS_XFN_EXPORT_NU_TABLE(records, count)                                         \
  extern sXfnFuncInfo theNuXfn[std::size(records)] __attribute__((alias(#records))); \
  TS_XFN_COUNT_(numNuFuncs, records, count)
// numFuncs of a table defined as theXfn itself.
#define TS_XFN_TABLE_COUNT(count) TS_XFN_COUNT_(numFuncs, theXfn, count)
#define TS_XFN_COUNT_(name, records, count)  \
  const uint32_t name = std::size(records); \
  static_assert(std::size(records) == (count), "the pack's table holds the records it states");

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
