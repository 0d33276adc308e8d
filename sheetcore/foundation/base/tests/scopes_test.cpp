#include <gtest/gtest.h>

#include <cfenv>
#include <stdexcept>

#include "sheetcore/float_env_scope.h"
#include "sheetcore/raised_flag.h"

namespace {

TEST(RaisedFlag, RaisedForTheScopeAndLoweredOnEveryWayOut) {
  bool flag = false;
  {
    RaisedFlag raised(flag);
    EXPECT_TRUE(flag);
  }
  EXPECT_FALSE(flag);
  EXPECT_THROW(
      {
        RaisedFlag raised(flag);
        throw std::runtime_error("out");
      },
      std::runtime_error);
  EXPECT_FALSE(flag);
}

// Holding clears the caller's flags for the scope; keeping shows them; both give them back.
TEST(FloatEnvScope, TheCallersFlagsAndRoundingComeBack) {
  for (const FloatEnvScope::Entry entry : {FloatEnvScope::kKeep, FloatEnvScope::kHold}) {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_INEXACT);
    std::fesetround(FE_TONEAREST);
    {
      FloatEnvScope scope(entry);
      EXPECT_EQ(std::fetestexcept(FE_INEXACT) != 0, entry == FloatEnvScope::kKeep) << entry;
      std::feraiseexcept(FE_DIVBYZERO);
      std::fesetround(FE_UPWARD);
    }
    EXPECT_NE(std::fetestexcept(FE_INEXACT), 0) << entry;
    EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO), 0) << entry;
    EXPECT_EQ(std::fegetround(), FE_TONEAREST) << entry;
  }
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
