// The two forms of a pack's entry points: variable arity (context, count, array of values)
// and fixed arity (context, one Anyval* per argument).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "values/views.h"

// The variable form; the function type declares an entry (`XfnVarForm mean;`).
using XfnVarForm = Anyval*(XfnCallContext* ctx, int32_t count, Anyval** args);
using XfnVarEntry = XfnVarForm*;

namespace xfn_detail {

template <std::size_t>
using AnyArg = Anyval*;
template <std::size_t... I>
auto fixed_entry_type(std::index_sequence<I...>) -> Anyval* (*)(XfnCallContext*, AnyArg<I>...);

}  // namespace xfn_detail

// The fixed form of N arguments, Anyval* (*)(XfnCallContext*, Anyval* x N): picks that
// overload of an overloaded entry (static_cast<XfnFixedEntry<2>>(&f)).
template <std::size_t N>
using XfnFixedEntry = decltype(xfn_detail::fixed_entry_type(std::make_index_sequence<N>{}));
// The same as a function type, which declares an entry (`XfnFixedForm<2> eff;`).
template <std::size_t N>
using XfnFixedForm = std::remove_pointer_t<XfnFixedEntry<N>>;

// Declares a table row's entry point from the row's entry, TS_XFN_FIX(n, f) or TS_XFN_VAR(f),
// pasted after TS_XFN_DECLARE_ (so the entry macros need not be defined):
//   #define MY_ROW(name, signature, entry) TS_XFN_DECLARE_##entry
// A typed entry, TS_XFN_TYPED(f), is declared with its own types where it is defined.
#define TS_XFN_DECLARE_TS_XFN_FIX(n, f) XfnFixedForm<n> f;
#define TS_XFN_DECLARE_TS_XFN_VAR(f) XfnVarForm f;
#define TS_XFN_DECLARE_TS_XFN_TYPED(f)
