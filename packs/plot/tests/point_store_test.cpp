// The point store: validity rules, extents and the trace-0 positions.
#include <cmath>

#include "plot_fixture.h"

namespace plot_test {
namespace {

using plot::kEmptyMax;
using plot::kEmptyMin;
using plot::kGap;

class PointStore : public PlotTest {
 protected:
  void SetUp() override {
    ws_ = plot::InitPlotWorkingSet(gc_, 2);
    ASSERT_TRUE(ws_);
    plot::InitPlotInfo(ws_->info, ws_->trace0_counter);
    ws_->table.assign(2, plot::TraceEntry{});
    ASSERT_NE(plot::AllocTracePoints(gc_, *ws_, 8, 0), nullptr);
    ASSERT_NE(plot::AllocTracePoints(gc_, *ws_, 8, 1), nullptr);
  }
  plot::TraceRun run(int trace, bool x_log = false, bool y_log = false, bool polar = false) {
    return {&ctx_, ws_.get(), y_log, x_log, polar, trace, &any_, &first_};
  }
  Point stored(int trace, int k) const {
    const double* p = ws_->table[static_cast<size_t>(trace)].points + 2 * k;
    return {p[0], p[1]};
  }
  std::unique_ptr<plot::PlotWorkingSet> ws_;
  bool any_ = false;
  Anyval* first_ = nullptr;
};

TEST_F(PointStore, ValidityRules) {
  struct Case {
    const char* what;
    scalar_val x, y;
    bool x_log, y_log;
    bool valid;
    Point stored;
  };
  const Case cases[] = {
      {"negligible imaginary part", {3, 1e-12}, {1, 0}, false, false, true, {3, 1}},
      {"imaginary part 1e-9", {3, 1e-9}, {1, 0}, false, false, false, {kGap, kGap}},
      {"x = 0 on a log axis", {0, 0}, {1, 0}, true, false, false, {kGap, kGap}},
      {"y = -1 on a log axis", {1, 0}, {-1, 0}, false, true, false, {kGap, kGap}},
      {"gap value", {kGap, 0}, {5, 0}, false, false, false, {kGap, kGap}},
      {"NaN", {NAN, 0}, {5, 0}, false, false, false, {kGap, kGap}},
      {"infinite imaginary part", {1, INFINITY}, {5, 0}, false, false, false, {kGap, kGap}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    any_ = false;
    EXPECT_EQ(plot::StorePlotPoint(c.x, c.y, run(1, c.x_log, c.y_log), 0), c.valid);
    EXPECT_EQ(stored(1, 0), c.stored);
    EXPECT_EQ(any_, c.valid);
    if (!c.valid) {
      for (int k = 0; k < 4; ++k) EXPECT_EQ(ws_->info[k], k % 2 ? kEmptyMax : kEmptyMin);
    }
  }
}

TEST_F(PointStore, PolarExtentsUseTheRadiusAndLeaveTraceZeroSlots) {
  plot::StorePlotPoint({1, 0}, {-5, 0}, run(0, false, false, true), 0);
  plot::StorePlotPoint({2, 0}, {2, 0}, run(0, false, false, true), 1);
  EXPECT_EQ(ws_->info[2], 2);
  EXPECT_EQ(ws_->info[3], 5);
  EXPECT_EQ(ws_->info[4], kEmptyMin);
  EXPECT_EQ(ws_->info[5], kEmptyMax);
  EXPECT_EQ(ws_->info[6], kEmptyMin);
  EXPECT_EQ(ws_->info[7], kEmptyMax);
  EXPECT_EQ(ws_->info[17], 0);
  EXPECT_EQ(ws_->info[18], 0);
  EXPECT_EQ(stored(0, 0), (Point{1, -5}));
}

TEST_F(PointStore, TraceZeroKeepsTheFirstExtremePositions) {
  const double ys[] = {4, 1, 1, 9};
  for (int k = 0; k < 4; ++k) plot::StorePlotPoint({double(k), 0}, {ys[k], 0}, run(0), k);
  EXPECT_EQ(ws_->info[6], 1);
  EXPECT_EQ(ws_->info[17], 1);
  EXPECT_EQ(ws_->info[7], 9);
  EXPECT_EQ(ws_->info[18], 3);
  EXPECT_EQ(ws_->trace0_counter, 4);
  // Stores into another trace change the overall extents only.
  plot::StorePlotPoint({-7, 0}, {-8, 0}, run(1), 0);
  EXPECT_EQ(ws_->info[0], -7);
  EXPECT_EQ(ws_->info[2], -8);
  EXPECT_EQ(ws_->info[4], 0);
  EXPECT_EQ(ws_->info[6], 1);
  EXPECT_EQ(ws_->trace0_counter, 4);
}

TEST_F(PointStore, StartValuesAndTraceKinds) {
  auto fresh = plot::InitPlotWorkingSet(gc_, 3);
  EXPECT_EQ(fresh->count_a, 3);
  EXPECT_EQ(fresh->count_b, 3);
  for (int k : {8, 9, 10, 11, 12, 13, 15, 16}) EXPECT_EQ(fresh->info[k], plot::kUnset) << k;
  EXPECT_EQ(fresh->info[0], 0);
  struct Kind {
    double code;
    int which;  // 0 vector, 1 ranged, 2 quick, -1 none
  };
  for (const Kind k : {Kind{0, 0}, Kind{1.9, 1}, Kind{2, 2}, Kind{-0.5, 0}, Kind{3, -1}, Kind{7, -1}, Kind{NAN, -1}}) {
    const auto t = plot::make_trace(reinterpret_cast<sAnyval*>(pair(number(k.code), number(0))));
    SCOPED_TRACE(k.code);
    if (k.which < 0) {
      EXPECT_EQ(t, nullptr);
      continue;
    }
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->AsVectorTrace() != nullptr, k.which == 0);
    EXPECT_EQ(t->AsRangedTrace() != nullptr, k.which == 1);
    EXPECT_EQ(t->AsQuickPlotTrace() != nullptr, k.which == 2);
  }
}

}  // namespace
}  // namespace plot_test
