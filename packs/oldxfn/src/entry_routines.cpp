#include "entry_routines.h"

#include <array>
#include <utility>

#include "call_routine.h"
#include "values/pack_protocol.h"

namespace oldxfn {
namespace {

CallTarget g_call{};
CallTarget g_bound[10][kRoutinesPerArity];
int32_t g_used[10] = {};

template <int N, int J, class Seq = std::make_index_sequence<N>>
struct Routine;
template <int N, int J, std::size_t... I>
struct Routine<N, J, std::index_sequence<I...>> {
  static Anyval* call(XfnCallContext* ctx, xfn_detail::AnyArg<I>... a) {
    g_call = g_bound[N - 1][J];
    Anyval* args[N] = {a...};
    return shared_call(ctx, N, args);
  }
};

template <int N, std::size_t... J>
std::array<XfnEntryPoint, sizeof...(J)> routines_of(std::index_sequence<J...>) {
  return {reinterpret_cast<XfnEntryPoint>(&Routine<N, static_cast<int>(J)>::call)...};
}

template <int N>
const std::array<XfnEntryPoint, kRoutinesPerArity>& routines() {
  static const auto table = routines_of<N>(std::make_index_sequence<kRoutinesPerArity>{});
  return table;
}

template <std::size_t... N>
XfnEntryPoint routine_at(int32_t n, int32_t j, std::index_sequence<N...>) {
  XfnEntryPoint found = nullptr;
  ((n == static_cast<int32_t>(N) + 1 ? (found = routines<N + 1>()[static_cast<std::size_t>(j)], 0) : 0), ...);
  return found;
}

}  // namespace

CallTarget& call_variables() { return g_call; }

XfnEntryPoint take_entry_routine(int32_t n, int32_t index, void* module) {
  if (n < 1 || n > 10 || g_used[n - 1] >= kRoutinesPerArity) return nullptr;
  const int32_t j = g_used[n - 1]++;
  g_bound[n - 1][j] = CallTarget{index, module};
  return routine_at(n, j, std::make_index_sequence<10>{});
}

int32_t routines_in_use(int32_t n) { return n >= 1 && n <= 10 ? g_used[n - 1] : 0; }

void reset_entry_routines() {
  for (auto& used : g_used) used = 0;
  g_call = {};
}

}  // namespace oldxfn
