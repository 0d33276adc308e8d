#include "platform/fp_guard.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

using ts::FpFault;
using ts::FpGuard;

// Inputs the optimiser cannot see through, so every operation runs at run time.
volatile double g_zero = 0.0;
volatile double g_one = 1.0;
volatile double g_minus_one = -1.0;
volatile double g_max = DBL_MAX;
volatile double g_big_exponent = 1000.0;

struct OperationCase {
  std::string name;
  std::function<double()> op;
  FpFault expected;
};

class FpGuardOperations : public ::testing::TestWithParam<OperationCase> {};

TEST_P(FpGuardOperations, ReportsTheFaultOfEachOperation) {
  const OperationCase& c = GetParam();
  FpFault seen;
  {
    FpGuard guard;
    double r = c.op();
    ts::fp_barrier(r);
    seen = guard.check();
  }
  EXPECT_EQ(seen, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FpGuardOperations,
    ::testing::Values(
        OperationCase{"one_over_zero", [] { return g_one / g_zero; }, FpFault::divbyzero},
        OperationCase{"zero_over_zero", [] { return g_zero / g_zero; }, FpFault::invalid},
        OperationCase{"sqrt_minus_one", [] { return std::sqrt(g_minus_one); }, FpFault::invalid},
        OperationCase{"max_times_two", [] { return g_max * 2.0; }, FpFault::overflow},
        OperationCase{"log_zero", [] { return std::log(g_zero); }, FpFault::divbyzero},
        OperationCase{"exp_1000", [] { return std::exp(g_big_exponent); }, FpFault::overflow},
        OperationCase{"one_plus_one", [] { return g_one + g_one; }, FpFault::none},
        OperationCase{"inexact_only", [] { return g_one / 3.0; }, FpFault::none},
        OperationCase{"underflow_only", [] { return DBL_MIN * (g_one / 1e10); }, FpFault::none},
        // A fault followed by its consequence names the first one.
        OperationCase{"pole_minus_pole", [] { return g_one / g_zero - g_one / g_zero; },
                      FpFault::divbyzero},
        OperationCase{"overflow_times_zero", [] { return (g_max * 2.0) * g_zero; },
                      FpFault::overflow},
        OperationCase{"overflow_then_pole",
                      [] { return g_one / (g_one / (g_max * 2.0)); }, FpFault::overflow}),
    [](const auto& info) { return info.param.name; });

TEST(FpGuard, CompiledArithmeticBetweenChecksIsNotMoved) {
  // The first check must see only the division; the multiplication after it must not be
  // hoisted above it, nor the division sunk below.
  FpGuard guard;
  double a = g_one, b = g_zero;
  double q = a / b;
  ts::fp_barrier(q);
  EXPECT_EQ(guard.raised(), FpFault::divbyzero);
  guard.clear();
  double m = g_max;
  ts::fp_barrier(m);
  double p = m * 4.0;
  ts::fp_barrier(p);
  EXPECT_EQ(guard.raised(), FpFault::overflow);
  EXPECT_TRUE(std::isinf(q) && std::isinf(p));
}

TEST(FpGuard, RaisedReportsEveryFaultAndCheckPicksOne) {
  FpGuard guard;
  double r = g_zero / g_zero + g_one / g_zero + g_max * 2.0;
  ts::fp_barrier(r);
  EXPECT_EQ(guard.raised(), FpFault::invalid | FpFault::divbyzero | FpFault::overflow);
  EXPECT_EQ(guard.check(), FpFault::overflow);
  guard.clear();
  EXPECT_EQ(guard.check(), FpFault::none);
}

TEST(FpGuard, EntryClearsFlagsAndSetsDefaultModes) {
  std::fesetround(FE_UPWARD);
  double r = g_one / g_zero;
  ts::fp_barrier(r);
  {
    FpGuard guard;
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(guard.check(), FpFault::none);
  }
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(FpGuard, RestoresCallerFlagsAndRoundingAndDropsItsOwn) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_DOWNWARD);
  std::feraiseexcept(FE_UNDERFLOW | FE_INEXACT);
  {
    FpGuard guard;
    double r = g_zero / g_zero;
    ts::fp_barrier(r);
    EXPECT_EQ(guard.check(), FpFault::invalid);
  }
  EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_UNDERFLOW | FE_INEXACT);
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(FpGuard, MasksCallerTrapsAndRestoresThem) {
  // A caller that unmasked a trap gets no SIGFPE inside the guard and its trap back after.
  std::feclearexcept(FE_ALL_EXCEPT);
  ASSERT_NE(feenableexcept(FE_DIVBYZERO), -1);
  {
    FpGuard guard;
    double r = g_one / g_zero;
    ts::fp_barrier(r);
    EXPECT_EQ(guard.check(), FpFault::divbyzero);
  }
  EXPECT_EQ(fegetexcept() & FE_DIVBYZERO, FE_DIVBYZERO);
  fedisableexcept(FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(FpGuard, NestedGuardsAreIndependent) {
  FpGuard outer;
  double r = g_one / g_zero;
  ts::fp_barrier(r);
  {
    FpGuard inner;
    EXPECT_EQ(inner.check(), FpFault::none);
    double s = g_max * 2.0;
    ts::fp_barrier(s);
    EXPECT_EQ(inner.check(), FpFault::overflow);
  }
  EXPECT_EQ(outer.raised(), FpFault::divbyzero);
}

TEST(FpGuard, RestoresEnvironmentWhenLeftByAnException) {
  std::feclearexcept(FE_ALL_EXCEPT);
  std::fesetround(FE_TOWARDZERO);
  EXPECT_THROW(
      {
        FpGuard guard;
        double r = g_zero / g_zero;
        ts::fp_barrier(r);
        if (ts::any_fault(guard.check())) throw std::runtime_error("fault");
      },
      std::runtime_error);
  EXPECT_EQ(std::fegetround(), FE_TOWARDZERO);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  std::fesetround(FE_TONEAREST);
}

// A caller whose x87 unit is in its default state (the common case, taken by a shorter path):
// what the region raises or changes is gone when it is left, however it is left; the caller's
// own SSE flags come back.
TEST(FpGuard, DefaultCallerGetsItsEnvironmentBack) {
  const std::function<void()> changes[] = {
      [] { double r = g_zero / g_zero; ts::fp_barrier(r); },
      [] { std::feraiseexcept(FE_UNDERFLOW | FE_INEXACT); },
      [] { std::fesetround(FE_UPWARD); },
      [] { feenableexcept(FE_OVERFLOW); },
      [] {
        std::fenv_t env;
        std::fegetenv(&env);
        env.__mxcsr |= 0x8040;  // flush-to-zero and denormals-are-zero
        std::fesetenv(&env);
      },
      [] {
        long double r = 1.0L / static_cast<long double>(g_zero);  // an x87 flag
        ts::fp_barrier(r);
      },
  };
  for (size_t k = 0; k < std::size(changes); ++k) {
    for (bool by_exception : {false, true}) {
      std::fesetenv(FE_DFL_ENV);
      double third = g_one / 3.0;  // the caller's own (SSE) inexact flag, which is kept
      ts::fp_barrier(third);
      std::fenv_t expected;
      std::fegetenv(&expected);
      try {
        FpGuard guard;
        changes[k]();
        if (by_exception) throw std::runtime_error("leave");
      } catch (const std::runtime_error&) {
      }
      std::fenv_t now;
      std::fegetenv(&now);
      EXPECT_EQ(now.__mxcsr, expected.__mxcsr) << "change " << k;
      EXPECT_EQ(now.__control_word, expected.__control_word) << "change " << k;
      EXPECT_EQ(now.__status_word & 0x3F, expected.__status_word & 0x3F) << "change " << k;
      EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_INEXACT) << "change " << k;
    }
  }
  std::fesetenv(FE_DFL_ENV);
}

TEST(FpGuard, ClearAndRaisedOutsideAGuard) {
  ts::fp_clear();
  EXPECT_EQ(ts::fp_raised(), FpFault::none);
  std::feraiseexcept(FE_OVERFLOW | FE_INEXACT);
  EXPECT_EQ(ts::fp_raised(), FpFault::overflow);
  ts::fp_clear();
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST(FpFaultCode, WindowsExceptionCodes) {
  struct Row {
    FpFault fault;
    uint32_t code;
  };
  const Row rows[] = {
      {FpFault::none, 0},
      {FpFault::overflow, 0xC0000091u},
      {FpFault::divbyzero, 0xC000008Eu},
      {FpFault::invalid, 0xC0000090u},
      {FpFault::denormal, 0xC000008Du},
      {FpFault::inexact, 0xC000008Fu},
      {FpFault::stack_check, 0xC0000092u},
      {FpFault::underflow, 0xC0000093u},
      {FpFault::invalid | FpFault::overflow, 0xC0000091u},
      {FpFault::invalid | FpFault::divbyzero, 0xC000008Eu},
      {FpFault::inexact | FpFault::underflow, 0},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ts::fp_fault_code(r.fault), r.code) << static_cast<uint32_t>(r.fault);
}

}  // namespace
