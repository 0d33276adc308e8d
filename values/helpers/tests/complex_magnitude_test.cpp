#include "valuehelpers/complex_magnitude.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "testsupport/test_allocator.h"
#include "valuehelpers/builtin_entry.h"
#include "values/errors.h"

namespace {

TEST(ComplexMagnitude, Values) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    scalar_val z;
    double expected;
  } cases[] = {
      {{0, -2.5}, 2.5},
      {{-7, 0}, 7},
      {{3, 4}, 5},
      {{-3, -4}, 5},
      {{0, 0}, 0},
      {{0, -inf}, inf},  // a part that is 0 gives the other's magnitude, however large
      // Squares beyond the double range are held in extended precision.
      {{3e300, 4e300}, 5e300},
      // Squares below the double range too.
      {{3e-300, 4e-300}, 5e-300},
      {{DBL_MAX, 0}, DBL_MAX},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(complex_magnitude(c.z), c.expected) << c.z.rp << " " << c.z.ip;
}

TEST(ComplexMagnitude, ResultPastTheDoubleRangeThrowsOverflow) {
  for (scalar_val z : {scalar_val{DBL_MAX, DBL_MAX}, scalar_val{1.5e308, -1e308},
                       scalar_val{std::numeric_limits<double>::infinity(), 1}}) {
    try {
      complex_magnitude(z);
      ADD_FAILURE() << "no exception for " << z.rp << " " << z.ip;
    } catch (const SE_FPE_Exception& e) {
      EXPECT_EQ(e.code(), STATUS_FLOAT_OVERFLOW);
      EXPECT_EQ(e.is_overflow(), 1);
      EXPECT_EQ(e.pointers(), nullptr);
    }
  }
}

TEST(ComplexMagnitude, OverflowReachesTheUserAsOverflow) {
  ts::testing::TestAllocator alloc;
  XfnCallContext ctx{&alloc, nullptr};
  Anyval* r = guarded_entry(&ctx, [&]() -> Anyval* {
    const double m = complex_magnitude({DBL_MAX, DBL_MAX});
    return reinterpret_cast<Anyval*>(mkError(&alloc, std::to_string(m).c_str(), 0, 0));
  });
  ASSERT_EQ(r->type, Err);
  EXPECT_STREQ(reinterpret_cast<aError*>(r)->description->data.val, "overflow");
}

}  // namespace
