// The range counters and odometer, the integer snapping, and each trace kind through "-DoPlot".
#include <cmath>

#include "plot_fixture.h"
#include "traces.h"

namespace plot_test {
namespace {

TEST(RangeCounter, CountsAndLastValues) {
  struct Case {
    double start, next, end;
    bool valid;
    int count;
  };
  const Case cases[] = {{0, 0.1, 1, true, 11}, {0, 0.3, 1, true, 4}, {10, 9, 1, true, 10},
                        {1, 2, 0, true, 0},    {1, 2, 3, true, 3},   {0, 1e-12, 1e9, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    plot::RangeCounter r;
    r.Init(c.start, c.next, c.end);
    EXPECT_EQ(r.valid, c.valid);
    if (c.valid) {
      EXPECT_EQ(r.count, c.count);
    }
  }
}

TEST(SnapToInteger, MovesOnlyNearbyPositions) {
  struct Case {
    double x, step, want;
  };
  const Case cases[] = {{-0.0099999, 0.02, 0},  {3.015, 0.02, 3.015}, {3.015, 0.01, 3.015},
                        {2.996, 0.01, 3},        {2.004, 0.01, 2},     {5, 0.01, 5},
                        {-4.2, 1000.0 / 1000, -4.2}, {1.9999999, 0.004, 2}};
  for (const Case& c : cases) {
    double x = c.x;
    plot::SnapToInteger(x, c.step);
    EXPECT_EQ(x, c.want) << c.x << " step " << c.step;
  }
}

class Traces : public PlotTest {};

TEST_F(Traces, RangedOdometerOrderLastRangeFastest) {
  std::vector<Point> seen;
  Anyval* f = function(2, [&](const std::vector<double>& a) { return pair(number(a[0]), number(a[1])); });
  Request r;
  r.traces = {ranged_trace({range(1, 2, 3), range(0, 0.5, 1)}, f)};
  Anyval* answer = call(r);
  ASSERT_TRUE(is_kind(answer, Mat)) << error_of(answer);
  const std::vector<Point> want{{1, 0}, {1, 0.5}, {1, 1}, {2, 0}, {2, 0.5}, {2, 1}, {3, 0}, {3, 0.5}, {3, 1}};
  EXPECT_EQ(points(answer, 0), want);
}

TEST_F(Traces, RangedEdgeForms) {
  // 0, 0.3 .. 1: values 0 .. 0.9, no clamping; 10, 9 .. 1 ends at 1.
  Anyval* id = function(1, [&](const std::vector<double>& a) { return pair(number(a[0]), number(1)); });
  Request r;
  r.traces = {ranged_trace({range(0, 0.3, 1)}, id), ranged_trace({range(10, 9, 1)}, id),
              ranged_trace({range(1, 2, 0)}, id)};
  Anyval* answer = call(r);
  ASSERT_TRUE(is_kind(answer, Mat)) << error_of(answer);
  const auto a = points(answer, 0);
  ASSERT_EQ(a.size(), 4u);
  EXPECT_NEAR(a[3].x, 0.9, 1e-15);
  const auto b = points(answer, 1);
  ASSERT_EQ(b.size(), 10u);
  EXPECT_EQ(b.back().x, 1);
  // An empty range still evaluates its first combination.
  EXPECT_EQ(points(answer, 2), (std::vector<Point>{{1, 1}}));
  // No ranges: the function once, without arguments.
  Anyval* none = function(0, [&](const std::vector<double>& a) { return pair(number(double(a.size())), number(2)); });
  r.traces = {ranged_trace({}, none)};
  answer = call(r);
  EXPECT_EQ(points(answer, 0), (std::vector<Point>{{0, 2}}));
}

TEST_F(Traces, RangedFailures) {
  Anyval* matrix_x = function(1, [&](const std::vector<double>&) { return pair(matrix(1, 1, {1}), number(1)); });
  Anyval* matrix_y = function(1, [&](const std::vector<double>&) { return pair(number(1), matrix(1, 1, {1})); });
  Anyval* not_pair = function(1, [&](const std::vector<double>&) { return number(1); });
  Anyval* fails = function(1, [&](const std::vector<double>&) { return error("domain"); });
  Anyval* stops = function(1, [&](const std::vector<double>&) { return error("interrupted"); });
  struct Case {
    const char* what;
    Anyval* trace;
    ErrorInfo want;
  };
  const Case cases[] = {
      {"matrix x", ranged_trace({range(0, 1, 2)}, matrix_x), {"non-scalar value", 10, 0}},
      {"matrix y", ranged_trace({range(0, 1, 2)}, matrix_y), {"non-scalar value", 9, 0}},
      {"not a pair", ranged_trace({range(0, 1, 2)}, not_pair), {"Unexpected Plot Error", 0, 0}},
      {"not a range", ranged_trace({number(3)}, not_pair), {"Unexpected plot error", 0, 0}},
      {"error in the list", ranged_trace({error("bad range")}, not_pair), {"bad range", 0, 0}},
      {"every sample fails", ranged_trace({range(0, 1, 2)}, fails), {"domain", 0, 0}},
      {"interrupted", ranged_trace({range(0, 1, 2)}, stops), {"interrupted", 0, 0}},
      {"product above the budget", ranged_trace({range(0, 1, 1000), range(0, 1, 1000)}, not_pair),
       {"too many points", 0, 0}},
      {"invalid counter", ranged_trace({range(0, 1e-9, 1e9)}, not_pair), {"too many points", 0, 0}},
      {"zero step", ranged_trace({range(1, 1, 2)}, not_pair), {"singularity", 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Request r;
    r.traces = {c.trace};
    EXPECT_EQ(error_of(call(r)), c.want);
  }
}

TEST_F(Traces, RangedInterruptionByStatus) {
  Anyval* f = function(1, [&](const std::vector<double>& a) { return pair(number(a[0]), number(1)); });
  Request r;
  r.traces = {ranged_trace({range(0, 1, 5)}, f)};
  engine_.eval_status = 1;
  EXPECT_EQ(error_of(call(r)), (ErrorInfo{"interrupted", 0, 0}));
}

TEST_F(Traces, VectorShapes) {
  Request r;
  r.traces = {vector_trace(number(3), number(4)),
              vector_trace(matrix(5, 1, {1, 2, 3, 4, 5}), matrix(3, 2, {10, 20, 11, 21, 12, 22})),
              vector_trace(matrix(2, 3, {1, 7, 7, 2, 7, 7}), matrix(2, 1, {5, 6}))};
  Anyval* answer = call(r);
  ASSERT_TRUE(is_kind(answer, Mat)) << error_of(answer);
  EXPECT_EQ(points(answer, 0), (std::vector<Point>{{3, 4}}));
  const double g = plot::kGap;
  EXPECT_EQ(points(answer, 1), (std::vector<Point>{{1, 10}, {2, 11}, {3, 12}, {g, g}, {1, 20}, {2, 21}, {3, 22}, {g, g}}));
  EXPECT_EQ(points(answer, 2), (std::vector<Point>{{1, 5}, {2, 6}, {g, g}}));
}

TEST_F(Traces, VectorFailuresAndGaps) {
  struct Case {
    const char* what;
    Anyval* trace;
    ErrorInfo want;
  };
  const Case cases[] = {
      {"number beside a vector", vector_trace(number(2), matrix(2, 1, {1, 2})), {"non-scalar value", 9, 0}},
      {"vector beside a number", vector_trace(matrix(2, 1, {1, 2}), number(2)), {"non-scalar value", 10, 0}},
      {"x fails", vector_trace(error("no x"), number(2)), {"no x", 10, 0}},
      {"y fails", vector_trace(number(1), error("no y")), {"no y", 9, 0}},
      {"all complex", vector_trace(matrix(1, 1, {1}, {2}), matrix(1, 1, {1})), {"can't plot any points", 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Request r;
    r.traces = {c.trace};
    EXPECT_EQ(error_of(call(r)), c.want);
  }
  // Every y at or below 0 on a log axis: gaps, but points were met.
  Request r;
  r.log2 = true;
  r.traces = {vector_trace(matrix(2, 1, {1, 2}), matrix(2, 1, {0, -1}))};
  Anyval* answer = call(r);
  ASSERT_TRUE(is_kind(answer, Mat)) << error_of(answer);
  EXPECT_EQ(points(answer, 0)[0], (Point{plot::kGap, plot::kGap}));
}

TEST_F(Traces, VectorInterruptionBetweenColumns) {
  Request r;
  r.traces = {vector_trace(matrix(1, 3, {1, 2, 3}), matrix(1, 3, {1, 2, 3}))};
  engine_.stop_after = 1;
  EXPECT_EQ(error_of(call(r)), (ErrorInfo{"interrupted", 0, 0}));
  EXPECT_EQ(engine_.continuation_queries, 2);
}

TEST_F(Traces, AHalfMillionPointVectorTraceWithinTheBudget) {
  const int n = 500000;
  std::vector<double> xs(n), ys(n);
  for (int i = 0; i < n; ++i) xs[i] = i, ys[i] = std::sin(i * 1e-3);
  Request r;
  r.traces = {vector_trace(matrix(n, 1, xs), matrix(n, 1, ys))};
  Anyval* answer = call(r);
  ASSERT_TRUE(is_kind(answer, Mat)) << error_of(answer);
  EXPECT_EQ(points(answer, 0).size(), static_cast<size_t>(n + 1));
  r.traces.push_back(vector_trace(number(1), number(1)));
  EXPECT_EQ(error_of(call(r)), (ErrorInfo{"too many points", 0, 0}));
}

}  // namespace
}  // namespace plot_test
