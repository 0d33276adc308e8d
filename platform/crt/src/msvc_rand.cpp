#include "platform/msvc_rand.h"

#include <atomic>

namespace ts {
namespace {

std::atomic<uint32_t> g_state{1};

}  // namespace

void crt_srand(uint32_t seed) noexcept { g_state.store(seed, std::memory_order_relaxed); }

int crt_rand() noexcept {
  uint32_t old = g_state.load(std::memory_order_relaxed);
  MsvcRand gen(old);
  int value = gen.next();
  while (!g_state.compare_exchange_weak(old, gen.state(), std::memory_order_relaxed)) {
    gen.seed(old);
    value = gen.next();
  }
  return value;
}

void crt_rand_reset() noexcept { crt_srand(1); }

}  // namespace ts
