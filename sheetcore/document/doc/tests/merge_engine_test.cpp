// Equation regions merged into a worksheet with an engine, as a file's regions are on opening:
// each request reaches the engine once, and the answers are right in any merge order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

class MergedEquations : public EngineDocTest, public ::testing::WithParamInterface<bool> {
 protected:
  // x1 := 1, xk := x(k-1) + 1 up to x9, each third one evaluated by the region after it; not
  // inserted.
  std::vector<eqRegion*> chain() {
    std::vector<std::string> requests = {"(-DEFINE x1 1)"};
    for (int k = 2; k <= 9; ++k) {
      requests.push_back("(-DEFINE x" + std::to_string(k) + " (-plus x" + std::to_string(k - 1) + " 1))");
      if (k % 3 == 0) requests.push_back("(-EVAL x" + std::to_string(k) + ")");
    }
    std::vector<eqRegion*> regions;
    for (size_t i = 0; i < requests.size(); ++i) {
      auto* eq = RegionObj<RequestTextEq>::create();
      eq->set_request(requests[i]);
      const int y = 20 + 20 * static_cast<int>(i);
      eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
      regions.push_back(eq);
    }
    return regions;
  }
};

TEST_P(MergedEquations, EachRegionIsSentOnceAndAnswers) {
  const std::vector<eqRegion*> regions = chain();
  ASSERT_EQ(regions.size(), 12U);
  std::vector<docRegion*> set(regions.begin(), regions.end());
  if (GetParam()) std::reverse(set.begin(), set.end());
  doc->MergeRegions(set, 1);
  doc->Recalculate();
  for (size_t k = 0; k < regions.size(); ++k) {
    EXPECT_EQ(regions[k]->requests_sent(), 1) << k;
    EXPECT_NE(regions[k]->handle(), -3) << k;
  }
  EXPECT_EQ(text_of(regions[3]), "3");
  EXPECT_EQ(text_of(regions[7]), "6");
  EXPECT_EQ(text_of(regions[11]), "9");
}

INSTANTIATE_TEST_SUITE_P(Order, MergedEquations, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "BottomUp" : "ReadingOrder";
                         });

}  // namespace
