// Error values, location codes, number tests and the shared constants.
#include "values/errors.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "testsupport/test_allocator.h"
#include "testsupport/value_cast.h"
#include "values/constants.h"

namespace {

class ErrorsTest : public ::testing::Test {
 protected:
  ts::testing::TestAllocator gc;
  XfnCallContext ctx{&gc, nullptr};
};

std::string key_of(const aError* e) { return e->description->data.val; }

using ts::testing::value;

TEST_F(ErrorsTest, PrefixGivesArgumentNumberOnlyWithoutOne) {
  struct Case {
    const char* key;
    int argno;
    const char* description;
    int param_no;
  };
  const Case cases[] = {
      {"2.must be square", 0, "must be square", 2},
      {"2.must be square", 3, "2.must be square", 3},
      {"12abc", 0, "abc", 12},
      {"7", 0, "", 7},
      {"3..x", 0, ".x", 3},
      {"must be real", 0, "must be real", 0},
      {"99999999999.x", 0, "x", 2147483647},  // saturates instead of overflowing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    aError* e = mkError(&ctx, c.key, c.argno, 5);
    EXPECT_EQ(e->type, Err);
    EXPECT_EQ(key_of(e), c.description);
    EXPECT_EQ(e->param_no, c.param_no);
    EXPECT_EQ(e->_error, 5);
    EXPECT_EQ(e->extended_info, nullptr);
    EXPECT_EQ(e->_next_error, nullptr);
  }
}

TEST_F(ErrorsTest, OtherFormsKeepTheKeyWhole) {
  aError* by_gc = mkError(&gc, "2.must be square", 0, 9);
  EXPECT_EQ(key_of(by_gc), "2.must be square");
  EXPECT_EQ(by_gc->param_no, 0);
  EXPECT_EQ(by_gc->_error, 9);

  aError* three = mkError(&ctx, "2.must be square", 0);
  EXPECT_EQ(key_of(three), "2.must be square");
  EXPECT_EQ(three->_error, 0);

  aString* key = aString::mk(&gc, "1.bad");
  aError* with_string = mkError(&ctx, key, 0, 4);
  EXPECT_EQ(with_string->description, key);
  EXPECT_EQ(with_string->param_no, 0);
  EXPECT_EQ(with_string->_error, 4);
}

TEST_F(ErrorsTest, NullKeyGivesEmptyDescription) {
  aError* e = mkError(&ctx, static_cast<const char*>(nullptr), 0, 0);
  ASSERT_NE(e->description, nullptr);
  EXPECT_STREQ(e->description->data.val, "");
  EXPECT_EQ(e->description->data.len, 1);
}

TEST_F(ErrorsTest, MkError1TakesTheTextOfIdentifiersAndStrings) {
  EXPECT_EQ(key_of(mkError1(&ctx, value(aIdentifier::mk(&gc, "x1")))), "x1");
  EXPECT_EQ(key_of(mkError1(&ctx, reinterpret_cast<Anyval*>(aString::mk(&gc, "3.oops")))),
            "3.oops");
  EXPECT_EQ(key_of(mkError1(&ctx, reinterpret_cast<Anyval*>(sComplexOne))), "unknown error");
  EXPECT_EQ(key_of(mkError1(&ctx, nullptr)), "unknown error");
  aError* e = mkError1(&ctx, value(aIdentifier::mk(&gc, "y")));
  EXPECT_EQ(e->param_no, 0);
  EXPECT_EQ(e->_error, 0);
}

TEST_F(ErrorsTest, PatchErrorReplacesKeyForFunctionsLambdasAndRanges) {
  Anyval* lambda = reinterpret_cast<Anyval*>(
      aLambda::mk(&gc, nullptr, nullptr, nullptr, nullptr, 0, 0, 0u, nullptr));
  Anyval* range = reinterpret_cast<Anyval*>(aRange::mk(&gc, nullptr, nullptr, nullptr));
  Anyval* number = reinterpret_cast<Anyval*>(sComplexTwo);
  EXPECT_EQ(key_of(patch_error(&ctx, "must be real", lambda, 1)), "illegal context");
  EXPECT_EQ(key_of(patch_error(&ctx, "must be real", range, 1)), "illegal context");
  aError* kept = patch_error(&ctx, "must be real", number, 2);
  EXPECT_EQ(key_of(kept), "must be real");
  EXPECT_EQ(kept->param_no, 2);
  EXPECT_EQ(kept->_error, 0);
}

TEST(ErrorNodeTest, PacksTwoBitsPerLevel) {
  EXPECT_EQ(ErrorNode(3, 1, 0, 2), 33);
  EXPECT_EQ(ErrorNode(0), 0);
  EXPECT_EQ(ErrorNode(-2, 1, 1), 0);
  EXPECT_EQ(ErrorNode(1, 3), 3);
  EXPECT_EQ(ErrorNode(2, 0, 3), 12);
  EXPECT_EQ(ErrorNode(1, 5), 5);           // a large index spills into the next level
  EXPECT_EQ(ErrorNode(2, 0, 7), 28);
  // Level 17 shifts by 32, which wraps to 0: it lands on level 1's bits.
  EXPECT_EQ(ErrorNode(17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2), 2);
  EXPECT_EQ(ErrorNode(16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1),
            static_cast<int>(0x40000000u));
}

TEST(NonintTest, Table) {
  struct Case {
    double x;
    int expected;
  };
  const Case cases[] = {
      {0.5, 1},           {2.99999999995, 0}, {0.0, 0},         {3e9, 2},
      {-3e9, 3},          {-0.5, 1},          {1e-11, 1},       {3.00000000005, 0},
      {-2.99999999995, 0}, {2.5, 1},          {2147483647.0, 0}, {-2147483648.0, 0},
      {2147483648.0, 2},  {-2147483649.0, 3}, {7.0, 0},         {-7.0, 0},
      {2.9999999998, 1},  {std::numeric_limits<double>::infinity(), 2},
      {-std::numeric_limits<double>::infinity(), 3},
      {std::numeric_limits<double>::quiet_NaN(), 1},  // never counts as whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(nonint(c.x), c.expected);
  }
}

TEST(NonintTest, ComplexForm) {
  aComplex whole{{Num, {4.0, 0.0}}};
  aComplex half{{Num, {4.5, 0.0}}};
  aComplex imaginary{{Num, {4.0, 1e-300}}};
  EXPECT_EQ(nonint(nullptr, &whole), 0);
  EXPECT_EQ(nonint(nullptr, &half), 1);
  EXPECT_EQ(nonint(nullptr, &imaginary), 1);
}

TEST(NewApproxEqTest, RelativeToleranceAndTinyValues) {
  struct Case {
    double a, b;
    bool expected;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {1e-308, -1e-308, true}, {1.0, 1.0 + 1e-11, false}, {1.0, 1.0 + 1e-13, true},
      {1e20, 1e20 + 1e7, true}, {0.0, 0.0, true},          {0.0, 1e-300, false},
      {-1.0, 1.0, false},      {inf, inf, true},           {inf, -inf, false},
      {nan, nan, false},       {1.0, nan, false},
      {1e308, 1.5e308, false}, {1e308, -1e308, false},     {1.7e308, 1.7e308 * (1 + 1e-13), true},
      // Either side of the tolerance, and just beyond it where only the division decides.
      {1.0, 1.0 + 0.99e-12, true}, {1.0, 1.0 + 1.01e-12, false}, {-3.0, -3.0 * (1 + 1.0005e-12), false},
      {1e-295, 1e-295 * (1 + 0.99e-12), true}, {1e-295, 1e-295 * (1 + 1.01e-12), false},
      // Small magnitudes, where only the division decides.
      {1e-300, 1.1e-300, false}, {1e-300, 1e-300 * (1 + 0.99e-12), true}, {3e-308, 1e-308, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(newApproxEq(c.a, c.b), c.expected);
    EXPECT_EQ(newApproxEq(c.b, c.a), c.expected);
  }
}

TEST(NewApproxEqTest, LargestNumbersRaiseNoOverflow) {
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_FALSE(newApproxEq(1e308, 1.5e308));
  EXPECT_FALSE(newApproxEq(-1.7e308, 1.7e308));
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW), 0);
}

TEST(GcAllocFailureTest, IsBadAllocWithItsText) {
  try {
    throw_gc_alloc_failure();
    FAIL() << "no exception";
  } catch (const std::bad_alloc& e) {
    EXPECT_STREQ(e.what(), "gc: memory allocation failed");
    EXPECT_NE(dynamic_cast<const gc_alloc_failure*>(&e), nullptr);
  }
}

TEST(ConstantsTest, NumbersUnitsAndErrors) {
  const aComplex* numbers[] = {sComplexZero, sComplexOne, sComplexTwo, sComplexThree};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(numbers[k]->type, Num);
    EXPECT_EQ(numbers[k]->data.rp, k);
    EXPECT_EQ(numbers[k]->data.ip, 0.0);
  }

  EXPECT_EQ(sUnitZero->type, Unit);
  EXPECT_EQ(sUnitZero->_delayed, nullptr);
  for (double e : sUnitZero->_powers.dims) EXPECT_EQ(e, 0.0);
  EXPECT_EQ(sIndeterminateUnitZero->type, Unit);
  EXPECT_EQ(sIndeterminateUnitZero->_delayed, reinterpret_cast<sAnyval*>(sComplexZero));

  struct Case {
    const aError* error;
    const char* text;
  };
  const Case errors[] = {{sError_OutOfMemory, "out of memory"},
                         {sError_StackOverflow, "stack overflow"},
                         {sError_Invalid, "invalid"},
                         {sError_Interrupted, "interrupted"}};
  for (const Case& c : errors) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.error->type, Err);
    EXPECT_EQ(c.error->_error, 0);
    EXPECT_EQ(c.error->param_no, 0);
    EXPECT_EQ(c.error->extended_info, nullptr);
    EXPECT_EQ(c.error->_next_error, nullptr);
    ASSERT_NE(c.error->description, nullptr);
    EXPECT_EQ(c.error->description->type, Str);
    EXPECT_STREQ(c.error->description->data.val, c.text);
    EXPECT_EQ(c.error->description->data.len, static_cast<int32_t>(std::strlen(c.text) + 1));
  }
}

}  // namespace
