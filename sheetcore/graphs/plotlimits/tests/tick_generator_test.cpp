// Nice axis scales: the worked cases, the defined scales of degenerate requests, and the scale's
// promises over random ranges of every size and sign.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "graphs/tick_generator.h"

namespace {

struct ScaleCase {
  double lo, hi;
  int ticks;
  double step, nice_lo, nice_hi, first, last;
  int total, inner;
};

TEST(TickGenerator, WorkedScales) {
  const ScaleCase cases[] = {
      {0, 7, 5, 2, 0, 8, 0, 6, 5, 4},
      {0.5, 20, 5, 5, 0, 20, 5, 20, 5, 4},
      {-3, 3, 0, 2, -4, 4, -2, 2, 5, 3},   // 0 ticks asks for 5
      {7, 0, 5, 2, 0, 8, 0, 6, 5, 4},      // reversed range
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
    tick_generator g(c.lo, c.hi, c.ticks);
    g.compute();
    EXPECT_DOUBLE_EQ(g.step, c.step);
    EXPECT_DOUBLE_EQ(g.nice_lo, c.nice_lo);
    EXPECT_DOUBLE_EQ(g.nice_hi, c.nice_hi);
    EXPECT_DOUBLE_EQ(g.first_tick, c.first);
    EXPECT_DOUBLE_EQ(g.last_tick, c.last);
    EXPECT_EQ(g.total_ticks, c.total);
    EXPECT_EQ(g.inner_ticks, c.inner);
  }
}

TEST(TickGenerator, DefaultsBeforeComputing) {
  tick_generator g(1, 2, 0);
  EXPECT_EQ(g.requested_ticks, 5);
  EXPECT_EQ(g.nice_lo, 1e307);
  EXPECT_EQ(g.nice_hi, -1e307);
  EXPECT_EQ(g.first_tick, 1e307);
  EXPECT_EQ(g.last_tick, -1e307);
  EXPECT_EQ(g.step, 0);
}

TEST(TickGenerator, EqualEndsGrowByTheirOwnSize) {
  tick_generator g(3, 3, 5);
  g.compute();
  EXPECT_DOUBLE_EQ(g.hi, 3.00000003);
  EXPECT_NEAR(g.step, 1e-8, 1e-22);
}

TEST(TickGenerator, NiceNumbersAndUpperLimits) {
  EXPECT_DOUBLE_EQ(nice_number(2.5, true), 2);
  EXPECT_DOUBLE_EQ(nice_number(1.5, true), 2);
  EXPECT_DOUBLE_EQ(nice_number(6.99, true), 5);
  EXPECT_DOUBLE_EQ(nice_number(7, true), 10);
  EXPECT_DOUBLE_EQ(nice_number(19.5, false), 20);
  EXPECT_DOUBLE_EQ(nice_number(2, false), 2);
  EXPECT_DOUBLE_EQ(nice_number(0.021, false), 0.05);
  EXPECT_EQ(nice_number(0, true), 0);
  EXPECT_EQ(nice_number(-1, false), 0);
  EXPECT_EQ(power_of_ten(0), 1);
  EXPECT_EQ(power_of_ten(3), 1000);
  EXPECT_DOUBLE_EQ(power_of_ten(-2), 0.01);

  EXPECT_DOUBLE_EQ(nice_upper_limit(3), 3);
  EXPECT_DOUBLE_EQ(nice_upper_limit(3.0003), 4);
  EXPECT_DOUBLE_EQ(nice_upper_limit(1.0001), 1.5);
  EXPECT_EQ(nice_upper_limit(0), 0);
}

// Whether the step is 1, 2 or 5 times a power of ten.
bool is_nice_step(double step) {
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (std::fabs(mantissa - m) < 1e-9 * m) return true;
  return false;
}

bool is_multiple(double v, double step) {
  const double k = v / step;
  return std::fabs(k - std::nearbyint(k)) < 1e-6;
}

void expect_sound_scale(const tick_generator& g, double lo, double hi) {
  ASSERT_TRUE(std::isfinite(g.step) && g.step > 0);
  EXPECT_TRUE(is_nice_step(g.step)) << g.step;
  for (double v : {g.nice_lo, g.nice_hi, g.first_tick, g.last_tick}) {
    ASSERT_TRUE(std::isfinite(v));
    EXPECT_TRUE(is_multiple(v, g.step)) << v << " over " << g.step;
  }
  const double slack = g.step * 1e-6;
  EXPECT_LE(g.nice_lo, lo + slack);
  EXPECT_GE(g.nice_hi, hi - slack);
  EXPECT_GE(g.first_tick, lo - slack);
  EXPECT_LE(g.last_tick, hi + slack);
  EXPECT_GE(g.total_ticks, 2);
  EXPECT_GE(g.inner_ticks, 1);
  EXPECT_LE(g.inner_ticks, g.total_ticks);
}

TEST(TickGenerator, RandomRangesOfEverySizeAndSign) {
  std::mt19937_64 rng(20261214);
  std::uniform_real_distribution<double> exponent(-300, 300);
  std::bernoulli_distribution negative(0.5);
  std::uniform_int_distribution<int> ticks(2, 12);
  auto draw = [&] {
    const double v = std::pow(10.0, exponent(rng));
    return negative(rng) ? -v : v;
  };
  for (int i = 0; i < 20000; ++i) {
    double lo = draw(), hi = draw();
    if (lo > hi) std::swap(lo, hi);
    if (lo == hi) continue;
    const int n = ticks(rng);
    SCOPED_TRACE(testing::Message() << lo << ".." << hi << " ticks " << n);
    tick_generator g(lo, hi, n);
    g.compute();
    expect_sound_scale(g, lo, hi);
    if (HasFailure()) break;
  }
}

TEST(TickGenerator, DegenerateRequestsGiveDefinedScales) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Degenerate {
    double lo, hi;
    int ticks;
  };
  const Degenerate cases[] = {
      {0, 0, 5},         {0, 0, 1},        {2, 5, 1},       {2, 5, -4},
      {nan, 1, 5},       {0, inf, 5},      {-inf, inf, 5},  {nan, nan, 5},
      {4.9e-324, 4.9e-324, 5},             {-1e308, 1e308, 5},
      {1e300, std::nextafter(1e300, 2e300), 5},             {-2.5e-310, 3e-310, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi << " ticks " << c.ticks);
    tick_generator g(c.lo, c.hi, c.ticks);
    g.compute();
    ASSERT_TRUE(std::isfinite(g.step) && g.step > 0) << g.step;
    EXPECT_TRUE(std::isfinite(g.nice_lo) && std::isfinite(g.nice_hi));
    EXPECT_TRUE(std::isfinite(g.first_tick) && std::isfinite(g.last_tick));
    EXPECT_LE(g.nice_lo, g.nice_hi);
    EXPECT_GE(g.total_ticks, 1);
    EXPECT_LE(g.total_ticks, 10001);
  }
  tick_generator zero(0, 0, 5);
  zero.compute();
  EXPECT_EQ(zero.nice_lo, 0);
  EXPECT_EQ(zero.nice_hi, 1);
  tick_generator one_tick(2, 5, 1);
  one_tick.compute();
  EXPECT_DOUBLE_EQ(one_tick.step, 5);
}

}  // namespace
