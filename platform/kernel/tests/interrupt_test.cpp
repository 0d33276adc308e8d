// A statement runs on the worker while the caller asks the interrupt callback whether to
// stop; an endless loop ends when it answers 1, and the kernel goes on working.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "kernel_fixture.h"

namespace tskernel::testing {
namespace {

std::atomic<int> polls{0};
int stop_after_five_polls() { return ++polls >= 5 ? 1 : 0; }
int never_stop() {
  ++polls;
  return 0;
}

TEST(KernelInterrupt, EndlessLoopStopsWhenTheCallbackSaysSo) {
  polls = 0;
  const auto start = std::chrono::steady_clock::now();
  const Reply reply = evaluate(shared_kernel(), "while true do tsry_test_spin:=1 od;",
                               stop_after_five_polls);
  EXPECT_EQ(reply.output, "");
  EXPECT_EQ(reply.error, "Error, interrupted");
  EXPECT_EQ(polls.load(), 5);  // no polls after the stop
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(evaluate("1+1;").output, "2");
}

TEST(KernelInterrupt, ShortStatementsFinishWithoutBeingStopped) {
  polls = 0;
  const Reply reply = evaluate(shared_kernel(), "factor(x^4-1);", never_stop);
  EXPECT_EQ(reply.output, "(x-1)*(x+1)*(x^2+1)");
  EXPECT_EQ(reply.error, "");
}

}  // namespace
}  // namespace tskernel::testing
