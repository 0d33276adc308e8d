// Allocations refused one at a time through the engine object: each call answers a failure or
// the request's error, and the engine stays usable (not busy for good, no value without its unit).
#include <climits>

#include "deferred_requests.h"
#include "gcext/ts_gc.h"
#include "legacy_fixture.h"

namespace legacy_test {
namespace {

class AllocationFailures : public LegacyEngineTest {
 protected:
  void TearDown() override {
    ts_gc_set_fail_at(0);
    LegacyEngineTest::TearDown();
  }
};

TEST_F(AllocationFailures, ARefusedAddIsAFailureAndAddsNothing) {
  const int32_t first = eval("(-plus 1 2)");
  sceComputeRequest* request = evaluation("(-plus 2 2)");
  int32_t h = 0;
  ts_gc_set_fail_at(1);
  EXPECT_EQ(engine_->addAfter(legacy::HANDLE_LAST, request, &h), E_OUTOFMEMORY);
  ts_gc_set_fail_at(0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(value(first), "3");
  h = add(request);
  EXPECT_EQ(value(h), "4");
  // Nothing was left between the two: the new entry follows the first one directly.
  int32_t previous = 0;
  EXPECT_EQ(engine_->remove(h, &previous), S_OK);
  EXPECT_EQ(previous, h);
}

// A removal allocates nothing: memory running out at its first allocation cannot leave the
// removed definition in force while the client counts it gone.
TEST_F(AllocationFailures, ARemovalTakesTheDefinitionAwayWhateverMemoryLeft) {
  const int32_t y = define("y", "10");
  const int32_t h = eval("(-plus y 1)");
  EXPECT_EQ(value(h), "11");
  ts_gc_set_fail_at(1);
  EXPECT_EQ(engine_->remove(y, nullptr), S_OK);
  ts_gc_set_fail_at(0);
  EXPECT_EQ(value(h), "<undefined variable>");
}

// Every allocation of the calculation of a definition and of a value with a unit that reads it,
// refused in turn: the answer is the right value or an error, never a value stripped of its
// unit or "pending"; the engine is not left busy, and the requests sent again calculate.
TEST_F(AllocationFailures, EveryRefusedAllocationOfACalculationIsAnErrorAndPasses) {
  const int32_t k = define("k", "(-mult 2 m)");
  const int32_t h = eval("(-mult 3 k)");
  const std::string six_metres = "{6 . #29}";  // the pair of the value and its unit (a length)
  ASSERT_EQ(value(h), six_metres);
  int errors = 0;
  for (unsigned long n = 1;; ++n) {
    engine_->update(k, definition("k", "(-mult 2 m)"));
    engine_->update(h, evaluation("(-mult 3 k)"));
    sAnyval* v = nullptr;
    ts_gc_set_fail_at(n);
    const HRESULT hr = engine_->getValue(h, &v);
    const unsigned long made = ts_gc_allocations_counted();
    ts_gc_set_fail_at(0);
    EXPECT_EQ(legacy::busy_depth(), 0) << "allocation " << n;
    const std::string shown = text_of(v);
    if (FAILED(hr) || is_kind(v, Err)) {
      ++errors;
    } else {
      EXPECT_EQ(shown, six_metres) << "allocation " << n;
    }
    engine_->update(k, definition("k", "(-mult 2 m)"));
    engine_->update(h, evaluation("(-mult 3 k)"));
    EXPECT_EQ(value(h), six_metres) << "allocation " << n;
    if (made < n) break;  // no allocation was refused: every one has been tried
  }
  EXPECT_GT(errors, 0);
}

}  // namespace
}  // namespace legacy_test
