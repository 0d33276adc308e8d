#include "platform/thread_stack.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

TEST(ThreadStack, HeadroomIsMeasuredOnTheStackTheThreadRunsOn) {
  const char here = 0;
  const size_t own = thread_stack_headroom(&here);
  ASSERT_NE(own, std::numeric_limits<size_t>::max()) << "the thread's stack bounds are known";
  EXPECT_GT(thread_stack_size(), own);

  std::vector<char> other(1 << 16);
  {
    ScopedThreadStack on(other.data(), other.size());
    EXPECT_EQ(thread_stack_size(), other.size());
    EXPECT_EQ(thread_stack_headroom(other.data() + 1000), 1000u);
    EXPECT_EQ(thread_stack_headroom(other.data() - 1), std::numeric_limits<size_t>::max())
        << "below the stack: no bounds to compare with";
    {
      ScopedThreadStack inner(other.data() + 100, 200);
      EXPECT_EQ(thread_stack_headroom(other.data() + 150), 50u);
    }
    EXPECT_EQ(thread_stack_headroom(other.data() + 1000), 1000u) << "the outer scope again";
  }
  EXPECT_EQ(thread_stack_headroom(&here), own) << "the thread's own stack again";
}

}  // namespace
