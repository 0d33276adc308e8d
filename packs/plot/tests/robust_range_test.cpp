// The interruptible sort, medians, robust bounds (against numpy) and the axis limits.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "autoscale.h"
#include "plot_fixture.h"
#include "robust_range.h"

namespace plot_test {
namespace {

using plot::kUnset;

struct Reference {
  int seed;
  int n;
  bool outliers;
  double median, mad, lower, upper;
};
const Reference kReference[] = {
#include "data/robust_reference.inc"
};

// The generator of make_robust_reference.py.
std::vector<double> sample(uint64_t seed, int n, bool outliers) {
  std::vector<double> out;
  uint64_t state = seed;
  for (int i = 0; i < n; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const double u = static_cast<double>(state >> 11) / 9007199254740992.0;
    double v = u * 10.0 - 5.0;
    if (outliers && i % 97 == 0) v *= 1e4;
    out.push_back(v);
  }
  return out;
}

class Robust : public PlotTest {
 protected:
  struct Bounds {
    int code;
    double lower, upper, median;
  };
  Bounds robust(std::vector<double> data) {
    Bounds b{0, kUnset, kUnset, 0};
    b.code = plot::RobustRange(&ctx_, data.data(), static_cast<int64_t>(data.size()), b.lower, b.upper, b.median);
    return b;
  }
};

TEST_F(Robust, AgreesWithNumpyMedianAndMad) {
  for (const Reference& r : kReference) {
    SCOPED_TRACE(r.seed);
    std::vector<double> data = sample(static_cast<uint64_t>(r.seed), r.n, r.outliers);
    const Bounds b = robust(data);
    EXPECT_EQ(b.code, plot::kDone);
    EXPECT_DOUBLE_EQ(b.median, r.median);
    if (std::isnan(r.lower)) EXPECT_EQ(b.lower, kUnset); else EXPECT_NEAR(b.lower, r.lower, 1e-12 * std::fabs(r.lower));
    if (std::isnan(r.upper)) EXPECT_EQ(b.upper, kUnset); else EXPECT_NEAR(b.upper, r.upper, 1e-12 * std::fabs(r.upper));
  }
}

TEST_F(Robust, WorkedExamples) {
  std::vector<double> one_far{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1000000};
  Bounds b = robust(one_far);
  EXPECT_EQ(b.median, 6);
  EXPECT_EQ(b.upper, 81);
  EXPECT_EQ(b.lower, kUnset);

  std::vector<double> even;
  for (int i = 0; i <= 100; ++i) even.push_back(i);
  b = robust(even);
  EXPECT_EQ(b.median, 50);
  EXPECT_EQ(b.lower, kUnset);
  EXPECT_EQ(b.upper, kUnset);

  b = robust({3.5});
  EXPECT_EQ(b.median, 3.5);
  EXPECT_EQ(b.lower, kUnset);
  EXPECT_EQ(b.upper, kUnset);
}

TEST_F(Robust, AnEmptySampleLeavesTheBoundsUnset) {
  double lower = kUnset, upper = kUnset, median = 7;
  EXPECT_EQ(plot::RobustRange(&ctx_, nullptr, 0, lower, upper, median), plot::kDone);
  EXPECT_EQ(lower, kUnset);
  EXPECT_EQ(upper, kUnset);
  EXPECT_EQ(median, 7);
  // Every stored y a gap: nothing gathered, nothing read.
  auto ws = plot::InitPlotWorkingSet(gc_, 1);
  plot::InitPlotInfo(ws->info, ws->trace0_counter);
  ws->table.assign(1, plot::TraceEntry{});
  double* p = plot::AllocTracePoints(gc_, *ws, 3, 0);
  for (int k = 0; k < 8; ++k) p[k] = plot::kGap;
  EXPECT_EQ(plot::RobustYRange(&ctx_, *ws, lower, upper, median), plot::kDone);
  EXPECT_EQ(lower, kUnset);
}

TEST_F(Robust, SortsTwoMillionValuesOfAdversarialShapes) {
  constexpr int64_t n = 2000000;
  std::mt19937_64 random(7);
  std::vector<std::vector<double>> inputs(4, std::vector<double>(n));
  for (int64_t i = 0; i < n; ++i) {
    inputs[0][i] = std::uniform_real_distribution<double>(-1, 1)(random);
    inputs[1][i] = static_cast<double>(i);                              // sorted
    inputs[2][i] = static_cast<double>(i < n / 2 ? i : n - i);          // organ pipe
    inputs[3][i] = static_cast<double>(i % 3);                          // many equal keys
  }
  for (auto& data : inputs) {
    std::vector<double> expected = data;
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(plot::SortInterruptible(data.data(), n, nullptr), plot::kDone);
    EXPECT_EQ(data, expected);
  }
}

TEST_F(Robust, TheSortPollsAndStops) {
  std::vector<double> data(100000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = std::sin(static_cast<double>(i));
  engine_.stop_after = 3;
  double median = 0;
  EXPECT_EQ(plot::MedianOf(&ctx_, data.data(), static_cast<int64_t>(data.size()), median), plot::kInterrupted);
  EXPECT_EQ(engine_.continuation_queries, 4);
  EXPECT_FALSE(plot::PollInterrupt());  // the context is cleared after the sort
  static int thrown_polls = 0;
  EXPECT_EQ(plot::SortInterruptible(data.data(), static_cast<int64_t>(data.size()),
                                    [] { ++thrown_polls; throw 1; return false; }),
            plot::kFailed);
  EXPECT_EQ(thrown_polls, 1);
}

TEST(AxisLimits, DegenerateIntervals) {
  struct Case {
    const char* what;
    bool upper_free, lower_free;
    double upper, lower;  // given limits
    double extent;        // every y
    double want_lower, want_upper;
  };
  const Case cases[] = {
      {"all 5", true, true, 0, 0, 5, 4.995, 5.005},
      {"all 0", true, true, 0, 0, 0, -1, 1},
      {"all -2", true, true, 0, 0, -2, -2.002, -1.998},
      {"lower fixed at 3", true, false, 0, 3, 3, 3, 3.003},
      {"upper fixed at 0", false, true, 0, 0, 0, -1, 0},
      {"both fixed", false, false, 2, 2, 9, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double info[plot::kInfoSlots] = {};
    for (int k = 8; k <= 13; ++k) info[k] = kUnset;
    info[2] = info[3] = c.extent;
    double lower = 0, upper = 0;
    plot::AxisLimits(c.upper_free, c.upper, c.lower_free, c.lower, info, false, false, lower, upper);
    EXPECT_DOUBLE_EQ(lower, c.want_lower);
    EXPECT_DOUBLE_EQ(upper, c.want_upper);
  }
}

TEST(AxisLimits, RobustAndScaledBoundsComeBeforeTheExtents) {
  double info[plot::kInfoSlots] = {};
  for (int k = 8; k <= 13; ++k) info[k] = kUnset;
  info[0] = -1, info[1] = 1, info[2] = -10, info[3] = 10;
  info[10] = -0.5;
  info[9] = 4;
  info[12] = 7, info[13] = -7;
  double lower = 0, upper = 0;
  plot::AxisLimits(true, 0, true, 0, info, true, false, lower, upper);
  EXPECT_EQ(lower, -0.5);
  EXPECT_EQ(upper, 1);
  plot::AxisLimits(true, 0, true, 0, info, false, false, lower, upper);
  EXPECT_EQ(lower, -10);
  EXPECT_EQ(upper, 4);
  plot::AxisLimits(true, 0, true, 0, info, false, true, lower, upper);
  EXPECT_EQ(lower, -7);
  EXPECT_EQ(upper, 7);
}

}  // namespace
}  // namespace plot_test
