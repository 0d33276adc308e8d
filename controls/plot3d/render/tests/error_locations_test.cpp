// Location codes of plot failures.
#include <gtest/gtest.h>

#include "plot3d/error_locations.h"

namespace plot3d {
namespace {

TEST(ErrorLocations, InputsOfARegion) {
  struct Case {
    int inputs, argument;
    int32_t code;
  } cases[] = {
      {3, 3, 42},    // levels 2, 2, 2
      {3, 1, 346},   // levels 2, 2, 1, 1, 1
      {3, 2, 154},   // levels 2, 2, 1, 2
      {1, 1, 10},    // a single input
      {-1, 1, 10},   // an input value that is no list
      {0, 1, 0},     // no input value
      {3, 0, 0},     // no input being processed
  };
  for (const Case& c : cases) EXPECT_EQ(input_error_location(c.inputs, c.argument), c.code) << c.inputs << "," << c.argument;
  EXPECT_EQ(error_node({2, 2}), 10);
  EXPECT_EQ(error_node({}), 0);
}

TEST(ErrorLocations, SamplingFailuresDescendIntoTheirMatrix) {
  // Input 3 of 3 is a 4-row matrix whose element 2 failed: 42, then 2, two levels of 1, 2.
  EXPECT_EQ(sampling_error_location(3, 3, 2, 4), error_node({2, 2, 2, 2, 1, 1, 2}));
  // A single input: the matrix levels start at bit 4.
  EXPECT_EQ(sampling_error_location(1, 1, 1, 1), error_node({2, 2, 2, 1}));
  EXPECT_EQ(sampling_error_location(3, 1, 0, 4), 346) << "no element named";
  EXPECT_EQ(sampling_error_location(3, 1, 2, -1), 346) << "the input is no matrix";
  EXPECT_EQ(sampling_error_location(-1, 1, 2, 4), 10);
}

}  // namespace
}  // namespace plot3d
