// Arity of a function record and the call of its entry point in either calling form.
#include <array>
#include <cstddef>
#include <utility>

#include "values/pack_protocol.h"
#include "values/signatures.h"

namespace {

constexpr int kMaxFixedArity = 25;

using FixedCaller = Anyval* (*)(XfnEntryPoint entry, XfnCallContext* ctx, Anyval** args);

template <std::size_t>
using ValueArg = Anyval*;

// Calls `entry` as Anyval* (XfnCallContext*, Anyval* x N) with args[0 .. N-1]: the type every
// fixed-arity entry has (xfn_entry, xfn_typed_entry).
template <std::size_t... I>
Anyval* call_fixed(XfnEntryPoint entry, XfnCallContext* ctx, Anyval** args,
                   std::index_sequence<I...>) {
  using Entry = Anyval* (*)(XfnCallContext*, ValueArg<I>...);
  return reinterpret_cast<Entry>(entry)(ctx, args[I]...);
}

template <std::size_t N>
Anyval* call_with(XfnEntryPoint entry, XfnCallContext* ctx, Anyval** args) {
  return call_fixed(entry, ctx, args, std::make_index_sequence<N>{});
}

template <std::size_t... N>
constexpr std::array<FixedCaller, sizeof...(N)> make_callers(std::index_sequence<N...>) {
  return {&call_with<N>...};
}

// kFixedCallers[n] calls an entry point of n value arguments.
constexpr auto kFixedCallers = make_callers(std::make_index_sequence<kMaxFixedArity + 1>{});

}  // namespace

bool xfn_is_variable_arity(const sXfnFuncInfo& record) {
  const sFunctionInfo* info = record.fun_info;
  if (!info) return false;
  if (info->flags != 0) return true;  // flags mark an entry of any number of arguments
  if (!info->explicit_args) return false;
  const sTypelist* list = info->explicit_args;
  return list == &VarTypelist || (list->arity == 0 && list->thelist == nullptr);
}

int xfn_arity(const sXfnFuncInfo& record) {
  if (xfn_is_variable_arity(record)) return 0;
  const sFunctionInfo* info = record.fun_info;
  if (!info || !info->explicit_args) return 0;  // a signature without arguments
  return info->explicit_args->arity;
}

Anyval* xfn_invoke(const sXfnFuncInfo& record, XfnCallContext* ctx, int32_t n, Anyval** args) {
  if (!record.Execute || n < 0 || (n > 0 && !args)) return nullptr;
  if (xfn_is_variable_arity(record))
    return reinterpret_cast<XfnVarEntry>(record.Execute)(ctx, n, args);
  const int arity = xfn_arity(record);
  if (arity != n || arity > kMaxFixedArity) return nullptr;
  return kFixedCallers[static_cast<std::size_t>(arity)](record.Execute, ctx, args);
}
