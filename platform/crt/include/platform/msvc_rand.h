// The C runtime's rand()/srand() sequence of the Windows compiler (not glibc's):
// x = x * 214013 + 2531011 (mod 2^32), output (x >> 16) & 0x7FFF, initial seed 1.
#pragma once

#include <cstdint>

namespace ts {

inline constexpr int MSVC_RAND_MAX = 0x7FFF;

// One generator with its own state.
class MsvcRand {
 public:
  explicit constexpr MsvcRand(uint32_t seed = 1) : state_(seed) {}
  constexpr void seed(uint32_t seed) { state_ = seed; }
  // The next value in 0..MSVC_RAND_MAX.
  constexpr int next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }
  constexpr uint32_t state() const { return state_; }

 private:
  uint32_t state_;
};

// The process-wide generator that stands for the C library's rand()/srand().
void crt_srand(uint32_t seed) noexcept;
int crt_rand() noexcept;
// Back to the initial seed 1, as at process start (for tests).
void crt_rand_reset() noexcept;

}  // namespace ts
