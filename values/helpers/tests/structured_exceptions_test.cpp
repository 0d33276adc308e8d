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

// Whether se_translator throws, for the code, something that is caught as E.
template <class E>
bool caught_as(uint32_t code) {
  try {
    se_translator(code, nullptr);
  } catch (const E& e) {
    return e.code() == code;
  } catch (...) {
  }
  return false;
}

TEST(StructuredExceptions, EveryTableCodeHasItsClass) {
  const struct {
    uint32_t code;
    bool (*caught)(uint32_t);
    bool memory;
  } cases[] = {
      {0xC0000005, caught_as<SE_Access_Exception>, true},
      {0x80000002, caught_as<SE_DataMisalignment_Exception>, true},
      {0xC000008C, caught_as<SE_ArrayBounds_Exception>, true},
      {0xC0000094, caught_as<SE_INTDivByZero_Exception>, false},
      {0xC0000095, caught_as<SE_INTOverflow_Exception>, false},
      {0xC0000096, caught_as<SE_PrivInstruction_Exception>, false},
      {0xC00000FD, caught_as<SE_StackOverflow_Exception>, false},
      {0xC000001D, caught_as<SE_IllegalInstruction_Exception>, false},
      {0xC0000025, caught_as<SE_NonContinuable_Exception>, false},
      {0xC0000026, caught_as<SE_InvalidDisposition_Exception>, false},
      {0xC0000006, caught_as<SE_InPageError_Exception>, false},
      {0x80000003, caught_as<SE_Breakpoint_Exception>, false},
      {0x80000001, caught_as<SE_GuardPage_Exception>, false},
      {0x80000004, caught_as<SE_SingleStep_Exception>, false},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.caught(c.code)) << std::hex << c.code;
    EXPECT_TRUE(caught_as<SE_Exception>(c.code)) << std::hex << c.code;
    EXPECT_EQ(caught_as<SE_Memory_Exception>(c.code), c.memory) << std::hex << c.code;
    EXPECT_FALSE(caught_as<SE_FPE_Exception>(c.code)) << std::hex << c.code;
  }
}

}  // namespace
