#include "valuehelpers/nan_operands.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "valuehelpers/exception_names.h"
#include "valuehelpers/structured_exceptions.h"
#include "values/embedded.h"

namespace {

TEST(NanOperands, ANanIsAnInvalidOperation) {
  EXPECT_NO_THROW(refuse_nan(1.5));
  EXPECT_NO_THROW(refuse_nan(scalar_val{INFINITY, -0.0}));
  for (const scalar_val z : {scalar_val{NAN, 0}, scalar_val{0, NAN}, scalar_val{-NAN, NAN}}) {
    try {
      refuse_nan(z);
      ADD_FAILURE() << "no exception";
    } catch (const SE_FPE_Exception& e) {
      EXPECT_EQ(e.is_invalid_operation(), 1);
      EXPECT_STREQ(exception_message_key(e.code()), "floating point error");
    }
  }
}

TEST(NanOperands, PlaneScanSkipsEmbeddedReferences) {
  sAnyval target{};
  // A 2 x 2 plane with column stride 3; the third row of each column lies outside it.
  double plane[6] = {1, make_embedded(&target), NAN, make_embedded(nullptr), 4, NAN};
  EXPECT_FALSE(plane_holds_nan(plane, 2, 2, 3));
  EXPECT_FALSE(plane_holds_nan(nullptr, 2, 2, 3));
  plane[4] = std::bit_cast<double>(uint64_t{0x7FF8000000000001});
  EXPECT_TRUE(plane_holds_nan(plane, 2, 2, 3));
  plane[4] = 4;
  plane[0] = -NAN;
  EXPECT_TRUE(plane_holds_nan(plane, 2, 2, 3));
}

}  // namespace
