#include "valuehelpers/structured_exceptions.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdio>
#include <string>

namespace {

// Which of the seven predicates answer 1, as a string of digits in slot order.
std::string predicates(const SE_FPE_Exception& e) {
  return std::to_string(e.is_overflow()) + std::to_string(e.is_denormal()) +
         std::to_string(e.is_div_by_zero()) + std::to_string(e.is_inexact_result()) +
         std::to_string(e.is_invalid_operation()) + std::to_string(e.is_stack_check()) +
         std::to_string(e.is_underflow());
}

struct FpeCase {
  uint32_t code;
  const char* predicates;
};

class FpeTranslation : public ::testing::TestWithParam<FpeCase> {};

TEST_P(FpeTranslation, CaughtAsFpeWithItsOwnPredicateOnly) {
  const FpeCase c = GetParam();
  try {
    se_translator(c.code, nullptr);
    FAIL() << "se_translator returned";
  } catch (const SE_FPE_Exception& e) {
    EXPECT_EQ(e.code(), c.code);
    EXPECT_EQ(predicates(e), c.predicates);
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllCodes, FpeTranslation,
    ::testing::Values(FpeCase{0xC0000091, "1000000"}, FpeCase{0xC000008D, "0100000"},
                      FpeCase{0xC000008E, "0010000"}, FpeCase{0xC000008F, "0001000"},
                      FpeCase{0xC0000090, "0000100"}, FpeCase{0xC0000092, "0000010"},
                      FpeCase{0xC0000093, "0000001"}),
    [](const ::testing::TestParamInfo<FpeCase>& info) {
      char name[16];
      std::snprintf(name, sizeof name, "Code%08X", info.param.code);
      return std::string(name);
    });

TEST(StructuredExceptions, AccessViolationIsAMemoryException) {
  try {
    se_translator(0xC0000005, nullptr);
  } catch (SE_Memory_Exception& e) {
    EXPECT_EQ(e.as_access_exception(), &e);
    return;
  }
  FAIL();
}

TEST(StructuredExceptions, MisalignmentIsNotAnAccessViolation) {
  try {
    se_translator(0x80000002, nullptr);
  } catch (SE_Memory_Exception& e) {
    EXPECT_EQ(e.as_access_exception(), nullptr);
    return;
  }
  FAIL();
}

TEST(StructuredExceptions, UnknownCodeArrivesAsPlainBase) {
  try {
    se_translator(0xC0000135, nullptr);
  } catch (const SE_FPE_Exception&) {
    FAIL() << "not a floating-point code";
  } catch (const SE_Exception& e) {
    EXPECT_EQ(e.code(), 0xC0000135u);
  }
}

TEST(StructuredExceptions, StackOverflowCaughtByItsClass) {
  EXPECT_THROW(se_translator(0xC00000FD, nullptr), SE_StackOverflow_Exception);
}

TEST(StructuredExceptions, GuardedDivisionByZeroBecomesDivByZeroException) {
  volatile double zero = 0.0;
  try {
    ts::FpGuard guard;
    volatile double r = 1.0 / zero;
    (void)r;
    throw_if_fp_fault(guard);
    FAIL() << "no fault seen";
  } catch (const SE_FPE_Exception& e) {
    EXPECT_EQ(e.code(), STATUS_FLOAT_DIVIDE_BY_ZERO);
    EXPECT_EQ(e.is_div_by_zero(), 1);
    EXPECT_EQ(e.is_overflow(), 0);
  }
}

TEST(StructuredExceptions, ConstructionClearsPendingFlags) {
  std::feraiseexcept(FE_OVERFLOW);
  SE_FPEOverflow_Exception e(STATUS_FLOAT_OVERFLOW, nullptr);
  EXPECT_TRUE(e.status() & FE_OVERFLOW);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST(StructuredExceptions, CleanGuardDoesNotThrow) {
  ts::FpGuard guard;
  volatile double r = 1.0 + 1.0;
  (void)r;
  EXPECT_NO_THROW(throw_if_fp_fault(guard));
}

}  // namespace
