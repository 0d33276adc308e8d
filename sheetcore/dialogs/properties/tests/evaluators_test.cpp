#include <gtest/gtest.h>

#include <vector>

#include "sheetdialogs/prop_page_settings.h"

namespace {

using PropPageSettings::CompoundEvaluator;

struct Case {
  std::vector<int> values;
  int state;
  int looked_at;  // how many values the check evaluator read
};

TEST(CheckStateEvaluator, MergesValuesAndStopsAtTheFirstDifference) {
  const Case cases[] = {
      {{1}, 1, 1},          {{0}, 0, 1},          {{5, 1, 1}, 1, 3},
      {{0, 0, 0}, 0, 3},    {{1, 1, 0}, 2, 3},    {{1, 0, 1, 0}, 2, 2},
      {{0, 3, 0}, 2, 2},
  };
  for (const Case& c : cases) {
    int state = -1;
    int read = 0;
    CompoundEvaluator<int> e;
    e.check(&state, [&read](int v) {
      ++read;
      return v;
    });
    for (int v : c.values) e.Evaluate(v);
    EXPECT_EQ(state, c.state) << c.values.size();
    EXPECT_EQ(read, c.looked_at) << c.values.size();
  }
}

TEST(DefaultValueEvaluator, DifferentValuesGiveTheFallbackNotMixed) {
  int width = -1;
  CompoundEvaluator<int> e;
  e.fallback(&width, 0, [](int v) { return v; });
  e.Evaluate(1);
  EXPECT_EQ(width, 1);
  e.Evaluate(1);
  EXPECT_EQ(width, 1);
  e.Evaluate(7);
  EXPECT_EQ(width, 0);
  e.Evaluate(7);
  EXPECT_EQ(width, 0) << "done: later regions are not looked at";
}

TEST(EvaluatorHook, SeesEveryRegionWhileOthersStop) {
  int state = -1;
  std::vector<int> seen;
  CompoundEvaluator<int> e;
  e.check(&state, [](int v) { return v; });
  e.hook([&seen](int v) {
    seen.push_back(v);
    return true;
  });
  for (int v : {1, 0, 1, 1}) e.Evaluate(v);
  EXPECT_EQ(state, 2);
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 1}));
}

}  // namespace
