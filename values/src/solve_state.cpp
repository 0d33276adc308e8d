// Numbers of solve-block state records. The engine runs on one thread; the table is not locked.
#include "values/solve_state.h"

#include <cstddef>
#include <vector>

using std::size_t;

namespace {

// Slot k holds the record of number k + 1, or null once released.
std::vector<SolveState*>& table() {
  static std::vector<SolveState*> slots;
  return slots;
}

}  // namespace

int32_t solve_state_register(SolveState* state) {
  if (state == nullptr) return 0;
  auto& slots = table();
  for (size_t k = 0; k < slots.size(); ++k)
    if (slots[k] == state) return static_cast<int32_t>(k + 1);
  for (size_t k = 0; k < slots.size(); ++k)
    if (slots[k] == nullptr) {
      slots[k] = state;
      return static_cast<int32_t>(k + 1);
    }
  slots.push_back(state);
  return static_cast<int32_t>(slots.size());
}

SolveState* solve_state_lookup(int32_t handle) {
  const auto& slots = table();
  if (handle < 1 || static_cast<size_t>(handle) > slots.size()) return nullptr;
  return slots[static_cast<size_t>(handle - 1)];
}

void solve_state_release(int32_t handle) {
  auto& slots = table();
  if (handle >= 1 && static_cast<size_t>(handle) <= slots.size())
    slots[static_cast<size_t>(handle - 1)] = nullptr;
}

void solve_state_reset() { table().clear(); }
