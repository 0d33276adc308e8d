// The switch to the evaluation stack: the work runs on the other stack with the caller's
// floating-point modes, the caller finds its own modes and registers again, and an exception of
// the work reaches it. (The collector's view of both stacks is what the stress runs check.)
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "evaluation_stack.h"

namespace {

struct Seen {
  uintptr_t stack = 0;
  int rounding = -1;
  bool nested_in_place = false;
};

__attribute__((noinline)) uintptr_t here() {
  return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

TEST(EvaluationStack, WorkRunsElsewhereWithTheCallersModesWhichComeBack) {
  const int before = std::fegetround();
  ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
  Seen seen;
  on_evaluation_stack([&] {
    seen.stack = here();
    seen.rounding = std::fegetround();
    std::fesetround(FE_TOWARDZERO);
    const uintptr_t outer = here();
    on_evaluation_stack([&] { seen.nested_in_place = here() < outer && outer - here() < 4096; });
  });
  EXPECT_EQ(std::fegetround(), FE_UPWARD) << "the caller's rounding mode";
  std::fesetround(before);
  EXPECT_EQ(seen.rounding, FE_UPWARD);
  const uintptr_t mine = here();
  const uintptr_t apart = mine > seen.stack ? mine - seen.stack : seen.stack - mine;
  EXPECT_GT(apart, uintptr_t{1} << 20) << "the work ran on the thread's own stack";
  EXPECT_TRUE(seen.nested_in_place);
}

TEST(EvaluationStack, CallersLocalsSurviveManySwitches) {
  // Values in callee-saved registers across the calls must come back each time.
  uint64_t a = 0x0123456789abcdefULL, b = 7, c = 11;
  double x = 0.5;
  for (int k = 0; k < 1000; ++k) {
    on_evaluation_stack([&] { c += k; });
    a = (a << 1) | (a >> 63);
    b = b * 3 + 1;
    x *= 1.0001;
  }
  EXPECT_EQ(c, 11 + 999 * 1000 / 2);
  EXPECT_EQ(a, (0x0123456789abcdefULL << (1000 % 64)) | (0x0123456789abcdefULL >> (64 - 1000 % 64)));
  EXPECT_NE(b, 7U);
  EXPECT_GT(x, 0.5);
}

TEST(EvaluationStack, AnExceptionOfTheWorkReachesTheCaller) {
  std::string caught;
  try {
    on_evaluation_stack([] { throw std::runtime_error("from the evaluation stack"); });
  } catch (const std::runtime_error& e) {
    caught = e.what();
  }
  EXPECT_EQ(caught, "from the evaluation stack");
  // And the stack serves again afterwards.
  int ran = 0;
  on_evaluation_stack([&] { ++ran; });
  EXPECT_EQ(ran, 1);
}

}  // namespace
