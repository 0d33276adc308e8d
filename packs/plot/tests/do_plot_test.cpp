// "-DoPlot": the answer layout, limits and their error locations, quick-plot sampling and
// the pack's table.
#include <cmath>
#include <string>

#include "plot_fixture.h"
#include "testsupport/pack_table.h"
#include "values/signatures.h"

namespace plot_test {
namespace {

class DoPlotTest : public PlotTest {};

std::pair<double, double> real(double y) { return {y, 0}; }

TEST_F(DoPlotTest, TooManyTracesBeforeAnyLimit) {
  Request r;
  r.free = {false, false, false, false};
  for (int i = 0; i < 17; ++i) r.traces.push_back(vector_trace(number(i), number(i)));
  EXPECT_EQ(error_of(call(r)), (ErrorInfo{"too many traces", 0, 0}));
  EXPECT_EQ(engine_.calls(), 0);
}

TEST_F(DoPlotTest, UnrecognisedTracesAndSkippedKinds) {
  Request r;
  EXPECT_EQ(error_of(call(r)), (ErrorInfo{"Unrecognized Trace Type", 0, 0}));
  r.traces = {pair(number(7), number(0))};
  EXPECT_EQ(error_of(call(r)), (ErrorInfo{"Unrecognized Trace Type", 0, 0}));
  r.traces = {vector_trace(number(1), number(2)), pair(number(7), number(0))};
  Anyval* answer = call(r);
  ASSERT_TRUE(is_kind(answer, Mat)) << error_of(answer);
  EXPECT_EQ(rows(answer), 4);
  EXPECT_EQ(marks(answer), (std::vector<double>{0, 0}));
  EXPECT_TRUE(points(answer, 1).empty());
  // One label: the vector trace's.
  const auto* labels = reinterpret_cast<const sList*>(embedded_value(info(answer)[34]));
  ASSERT_TRUE(is_kind(labels, List));
  EXPECT_EQ(list_length(labels->_list), 1);
}

TEST_F(DoPlotTest, AnswerRowsAreInfoMarksThenTracesLastFirst) {
  Request r;
  r.traces = {vector_trace(number(0), number(0)), quick([](double x) { return real(x); }),
              vector_trace(number(2), number(2))};
  Anyval* answer = call(r);
  ASSERT_TRUE(is_kind(answer, Mat)) << error_of(answer);
  const auto* column = reinterpret_cast<const sMatrix*>(answer);
  EXPECT_EQ(column->data.dims[0], 5);
  EXPECT_EQ(column->data.dims[1], 1);
  EXPECT_NE(column->_flags & MATRIX_HAS_EMBEDDED, 0);
  const sMatrix* info_matrix = nested_at(answer, 0);
  EXPECT_EQ(info_matrix->data.dims[0], 1);
  EXPECT_EQ(info_matrix->data.dims[1], 36);
  EXPECT_NE(info_matrix->_flags & MATRIX_SHARED, 0);
  EXPECT_EQ(marks(answer), (std::vector<double>{0, 1, 0}));
  EXPECT_EQ(nested_at(answer, 4)->data.rvp[0], 0);  // trace 0 is the last row
  EXPECT_EQ(nested_at(answer, 2)->data.rvp[0], 2);  // trace 2 the third
  EXPECT_EQ(nested_at(answer, 3)->data.dims[0], 2 * 1001);
  const auto i = info(answer);
  EXPECT_EQ(i[23], 3);
  EXPECT_EQ(i[24], 3);
  // Labels, last trace first: unset, the quick-plot variable, unset.
  const auto* labels = reinterpret_cast<const sList*>(embedded_value(i[34]));
  ASSERT_EQ(list_length(labels->_list), 3);
  EXPECT_EQ(ts::testing::number_of(labels->_list->_tl->_hd).rp, 42);
  EXPECT_EQ(ts::testing::number_of(labels->_list->_hd).rp, plot::kUnset);
}

TEST_F(DoPlotTest, LimitErrorsAtTheirLocations) {
  struct Case {
    int limit;  // 0 y upper, 1 y lower, 2 x upper, 3 x lower
    int location;
  };
  for (const Case c : {Case{0, 85}, Case{1, 149}, Case{2, 86}, Case{3, 150}}) {
    SCOPED_TRACE(c.limit);
    Request r;
    r.traces = {vector_trace(number(1), number(1))};
    r.free[c.limit] = false;
    for (int k = 0; k < 4; ++k) r.limits[k] = constant(number(k));
    r.limits[c.limit] = constant(error("bad limit"));
    EXPECT_EQ(error_of(call(r)), (ErrorInfo{"bad limit", c.location, 0}));
    r.limits[c.limit] = constant(matrix(1, 1, {1}));
    EXPECT_EQ(error_of(call(r)), (ErrorInfo{"non-scalar value", c.location, 0}));
  }
}

TEST_F(DoPlotTest, GivenLimitsOverrideTheAutoscaling) {
  Request r;
  r.traces = {vector_trace(matrix(3, 1, {1, 2, 3}), matrix(3, 1, {5, 6, 7}))};
  r.free = {true, false, false, true};
  r.limits[1] = constant(number(0));   // y lower
  r.limits[2] = constant(number(10));  // x upper
  r.markers = {1, 2, 3, 4};
  Anyval* answer = call(r);
  ASSERT_TRUE(is_kind(answer, Mat)) << error_of(answer);
  const auto i = info(answer);
  EXPECT_EQ(i[25], 10);
  EXPECT_EQ(i[28], 0);
  EXPECT_EQ(i[26], 1);  // x lower from the extents
  EXPECT_EQ(i[27], 7);  // y upper from the extents
  EXPECT_EQ(i[29], 2);
  EXPECT_EQ(i[30], 1);
  EXPECT_EQ(i[31], 3);
  EXPECT_EQ(i[32], 4);
  EXPECT_EQ(i[14], 6);  // median of every y
}

TEST_F(DoPlotTest, NoEvaluationSamplesNothing) {
  Request r;
  r.no_eval = true;
  r.traces = {quick([](double) { return std::pair{0.0, 1.0}; }), vector_trace(number(1), number(1))};
  Anyval* answer = call(r);
  ASSERT_TRUE(is_kind(answer, Mat)) << error_of(answer);
  EXPECT_TRUE(points(answer, 0).empty());
  EXPECT_TRUE(points(answer, 1).empty());
  const auto i = info(answer);
  for (int k = 25; k <= 28; ++k) EXPECT_EQ(i[k], 0) << k;
  EXPECT_EQ(list_length(reinterpret_cast<const sList*>(embedded_value(i[34]))->_list), 2);
  EXPECT_EQ(engine_.calls(), 2);  // the budget still evaluates the vector trace's sides
}

TEST_F(DoPlotTest, PolarSwapsTheLogFlags) {
  Request r;
  r.polar = true;
  r.log1 = true;  // with polar: the radius axis
  r.traces = {vector_trace(matrix(2, 1, {-1, 1}), matrix(2, 1, {-1, 2}))};
  Anyval* answer = call(r);
  ASSERT_TRUE(is_kind(answer, Mat)) << error_of(answer);
  const auto p = points(answer, 0);
  EXPECT_EQ(p[0], (Point{plot::kGap, plot::kGap}));  // radius -1 on a log axis
  EXPECT_EQ(p[1], (Point{1, 2}));                     // angle 1 is fine
}

TEST_F(DoPlotTest, PolarCircleGetsTheRadialRangeFromZero) {
  Request r;
  r.polar = true;
  r.traces = {vector_trace(matrix(3, 1, {0, 1, 2}), matrix(3, 1, {2, 2, 2}))};
  Anyval* answer = call(r);
  ASSERT_TRUE(is_kind(answer, Mat)) << error_of(answer);
  const auto i = info(answer);
  EXPECT_EQ(i[2], 0);
  EXPECT_EQ(i[28], 0);
  EXPECT_EQ(i[27], 2);
  EXPECT_EQ(i[25], 0);  // the x slots are never set in a polar graph
  EXPECT_EQ(i[26], 0);
}

// Quick-plot sampling.
struct QuickRun {
  std::vector<Point> points;
  std::vector<double> info;
};

class QuickPlot : public PlotTest {
 protected:
  QuickRun run(Request r, std::function<std::pair<double, double>(double)> f, int arity = 1) {
    r.traces = {quick(std::move(f), arity)};
    Anyval* answer = call(r);
    if (!is_kind(answer, Mat)) {
      ADD_FAILURE() << error_of(answer);
      return {};
    }
    return {points(answer, 0), info(answer)};
  }
};

TEST_F(QuickPlot, TrimsTheLeftEndOfTheSquareRoot) {
  const auto q = run({}, [](double x) { return x < 0 ? std::pair{0.0, std::sqrt(-x)} : real(std::sqrt(x)); });
  ASSERT_EQ(q.points.size(), 1001u);
  EXPECT_EQ(q.points.front().x, 0);
  EXPECT_NEAR(q.points.back().x, 10, 1e-12);
  EXPECT_NEAR(q.points[1].x, 0.01, 1e-12);
  EXPECT_EQ(q.points[100].x, 1);  // snapped
}

TEST_F(QuickPlot, DefaultRanges) {
  struct Case {
    const char* what;
    bool log1, polar;
    double first, last;
  };
  const Case cases[] = {{"X-Y", false, false, -10, 10},
                        {"X-Y, log x", true, false, 1, 10},
                        {"polar", false, true, 0, 6.283185307179586},
                        {"polar, log", true, true, 0.1, 6.283185307179586}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Request r;
    // The x-axis log flag is argument 19, in a polar graph argument 20.
    (c.polar ? r.log2 : r.log1) = c.log1;
    r.polar = c.polar;
    const auto q = run(r, [](double) { return real(1); });
    ASSERT_EQ(q.points.size(), 1001u);
    EXPECT_NEAR(q.points.front().x, c.first, 1e-12);
    EXPECT_NEAR(q.points.back().x, c.last, 1e-12);
  }
}

TEST_F(QuickPlot, GivenLimitsWidenedOrReversed) {
  Request r;
  r.free = {true, true, false, false};
  r.limits[2] = constant(number(3));
  r.limits[3] = constant(number(2));
  r.widen = {1};
  auto q = run(r, [](double) { return real(1); });
  ASSERT_EQ(q.points.size(), 1001u);
  EXPECT_EQ(q.points.front().x, -10);
  EXPECT_NEAR(q.points.back().x, 10, 1e-12);

  r.limits[2] = constant(number(1));
  r.limits[3] = constant(number(5));
  r.widen = {0};
  q = run(r, [](double) { return real(1); });
  EXPECT_EQ(q.points.front().x, 5);
  EXPECT_NEAR(q.points[1].x, 4.996, 1e-12);
  EXPECT_NEAR(q.points.back().x, 1, 1e-12);
}

TEST_F(QuickPlot, TwoParametersGetTheSamePosition) {
  std::vector<std::pair<double, double>> seen;
  Anyval* f = function(2, [&](const std::vector<double>& a) {
    seen.emplace_back(a.at(0), a.at(1));
    return pair(number(a[0]), number(a[1]));
  });
  Request r;
  r.traces = {pair(number(2), pair(list({}), f))};
  Anyval* answer = call(r);
  ASSERT_TRUE(is_kind(answer, Mat)) << error_of(answer);
  ASSERT_FALSE(seen.empty());
  for (const auto& [a, b] : seen) EXPECT_EQ(a, b);
}

TEST_F(QuickPlot, ComplexEverywhereAndErrors) {
  Request r;
  r.traces = {quick([](double) { return std::pair{1.0, 1.0}; })};
  EXPECT_EQ(error_of(call(r)), (ErrorInfo{"can't plot any points", 0, 0}));
  Anyval* failing = function(1, [&](const std::vector<double>&) { return error("my error"); });
  r.traces = {pair(number(2), pair(list({}), failing))};
  EXPECT_EQ(error_of(call(r)), (ErrorInfo{"my error", 0, 0}));
  Anyval* matrix_x = function(1, [&](const std::vector<double>&) { return pair(matrix(1, 1, {1}), number(1)); });
  r.traces = {pair(number(2), pair(list({}), matrix_x))};
  EXPECT_EQ(error_of(call(r)), (ErrorInfo{"non-scalar value", 10, 0}));
  Anyval* string_y = function(1, [&](const std::vector<double>&) { return pair(number(1), ts::testing::str(gc_, "s")); });
  r.traces = {pair(number(2), pair(list({}), string_y))};
  EXPECT_EQ(error_of(call(r)), (ErrorInfo{"non-scalar value", 9, 0}));
  Anyval* bare = function(1, [&](const std::vector<double>& a) { return number(a[0]); });
  r.traces = {pair(number(2), pair(list({}), bare))};
  EXPECT_EQ(error_of(call(r)), (ErrorInfo{"unknown plot error", 0, 0}));
}

TEST_F(QuickPlot, RobustBoundsOfTheSamples) {
  Request r;
  r.robust_y = true;
  r.robust_x = true;
  // A pole at 0 stretches y; the robust bound keeps the axis near the bulk.
  const auto q = run(r, [](double x) { return real(x == 0 ? 1e12 : x); });
  EXPECT_NE(q.info[9], plot::kUnset);
  EXPECT_LT(q.info[9], 1e6);
  EXPECT_LT(q.info[27], 1e6);  // y upper follows the robust bound
  EXPECT_EQ(q.info[10], plot::kUnset);
}

// A curve whose values run far from their median is no outlier: e^x over -10..10 keeps its
// whole range on the y axis, while a few stray samples are still left off.
TEST_F(QuickPlot, RobustBoundsKeepAWholeCurve) {
  Request r;
  r.robust_y = true;
  r.robust_x = true;
  const auto q = run(r, [](double x) { return real(std::exp(x)); });
  EXPECT_EQ(q.info[9], plot::kUnset);
  EXPECT_DOUBLE_EQ(q.info[27], std::exp(10.0));
  EXPECT_DOUBLE_EQ(q.info[28], std::exp(-10.0));
  const auto spikes = run(r, [](double x) { return real(std::fabs(x - 3) < 0.05 ? 1e9 : x); });
  EXPECT_LT(spikes.info[27], 1e6);
}

TEST_F(QuickPlot, Interruptions) {
  Request r;
  r.traces = {quick([](double x) { return real(x); })};
  engine_.eval_status = 1;
  EXPECT_EQ(error_of(call(r)), (ErrorInfo{"interrupted", 0, 0}));
  engine_.eval_status = 0;
  r.robust_y = true;
  engine_.stop_after = 0;
  EXPECT_EQ(error_of(call(r)), (ErrorInfo{"interrupted", 0, 0}));
}

TEST(PlotTable, RecordsAndRegistration) {
  const auto t = ts::testing::pack_tables("plot");
  ASSERT_EQ(t.classic.size(), 3u);
  const char* names[] = {"-DoPlot", "-mkPair", "-MakeTracePoint"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_STREQ(t.classic[i].english_name->data.val, names[i]);
    EXPECT_EQ(t.classic[i].english_name->data.len, static_cast<int32_t>(std::string(names[i]).size() + 1));
    EXPECT_STREQ(t.classic[i]._Unit->data.val, "-StripUnit");
    EXPECT_EQ(t.classic[i]._flags, 0);
    EXPECT_EQ(t.classic[i]._hidden_args, nullptr);
  }
  EXPECT_EQ(t.classic[0].fun_info->explicit_args->arity, 25);
  EXPECT_EQ(t.classic[0].fun_info->flags, 0u);
  EXPECT_EQ(t.classic[1].fun_info, &val_Any_Any_to_APair);
  EXPECT_EQ(t.classic[2].fun_info, &val_Variable_to_List);
}

TEST_F(DoPlotTest, PairBuilders) {
  Anyval* a = number(1);
  Anyval* b = number(2);
  const auto* p = reinterpret_cast<const sPair*>(mkPair_entry(&ctx_, a, b));
  EXPECT_EQ(p->_first, reinterpret_cast<sAnyval*>(a));
  Anyval* args[] = {a, b};
  Anyval* first = MakeTracePoint_entry(&ctx_, 2, args);
  Anyval* swapped[] = {b, a};
  EXPECT_EQ(MakeTracePoint_entry(&ctx_, 2, swapped), first);
  EXPECT_EQ(reinterpret_cast<const sPair*>(first)->_first, reinterpret_cast<sAnyval*>(b));
}

}  // namespace
}  // namespace plot_test
