// Registered value stacks are roots between the ends their variables hold at collection time.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "gc_testing.h"

using gctest::collect;
using gctest::WeakRef;

namespace {

constexpr int SLOTS = 8;

// The engine's stack lives in memory the collector does not scan.
class ValueStack : public ::testing::Test {
 protected:
  void SetUp() override {
    memory_ = static_cast<sAnyval**>(std::calloc(SLOTS, sizeof(sAnyval*)));
    limit_ = memory_ + SLOTS;
    base_ = limit_;
  }
  void TearDown() override {
    ts_delete_stack(&limit_);
    std::free(memory_);
  }

  // Pushes SLOTS fresh strings (stack grows downwards) and watches them.
  __attribute__((noinline)) void push_all() {
    for (int i = 0; i < SLOTS; ++i) {
      sString* s = gctest::make_string("slot " + std::to_string(i));
      refs_[i].watch(s);
      *--base_ = reinterpret_cast<sAnyval*>(s);
    }
  }

  // Number of slots (from the first pushed) that read back as pushed.
  __attribute__((noinline)) int intact() const {
    int n = 0;
    for (int i = 0; i < SLOTS; ++i)
      n += std::string(reinterpret_cast<sString*>(limit_[-1 - i])->data.val) ==
           "slot " + std::to_string(i);
    return n;
  }

  int alive() const {
    int n = 0;
    for (const WeakRef& w : refs_) n += w.alive();
    return n;
  }

  sAnyval** memory_ = nullptr;
  sAnyval** limit_ = nullptr;  // fixed end
  sAnyval** base_ = nullptr;   // moving end
  std::array<WeakRef, SLOTS> refs_;
};

TEST_F(ValueStack, KeepsItsValuesUntilDeleted) {
  ts_set_stack_root(&limit_, &base_);
  push_all();
  collect();
  collect();
  ASSERT_EQ(alive(), SLOTS);
  gctest::churn();
  EXPECT_EQ(intact(), SLOTS);
  ts_delete_stack(&limit_);
  collect();
  EXPECT_EQ(alive(), 0);
  ts_delete_stack(&limit_);  // a second removal is harmless
}

TEST_F(ValueStack, RangeFollowsTheMovingEnd) {
  ts_set_stack_root(&limit_, &base_);
  push_all();
  base_ += 3;  // pop the last three pushed; their slots still hold the pointers
  gctest::churn();  // so that no register still holds the last one pushed
  collect();
  EXPECT_EQ(alive(), SLOTS - 3);
  for (int i = 0; i < SLOTS - 3; ++i) EXPECT_TRUE(refs_[i].alive()) << i;
}

TEST_F(ValueStack, EndsMayComeInEitherOrder) {
  // Registered the other way round: the variable named "limit" holds the lower address.
  push_all();
  sAnyval** low = base_;
  sAnyval** high = limit_;
  ts_set_stack_root(&low, &high);
  collect();
  EXPECT_EQ(alive(), SLOTS);
  ts_delete_stack(&low);
  collect();
  EXPECT_EQ(alive(), 0);
}

TEST_F(ValueStack, EmptyRangeAndReRegistrationAreFine) {
  ts_set_stack_root(&limit_, &base_);
  collect();  // base == limit: nothing to scan
  ts_set_stack_root(&limit_, &base_);  // same limit: one registration
  push_all();
  ts_delete_stack(&limit_);
  collect();
  EXPECT_EQ(alive(), 0);
}

}  // namespace
