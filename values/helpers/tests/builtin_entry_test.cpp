#include "valuehelpers/builtin_entry.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "gcext/gc_containers.h"
#include "testsupport/test_allocator.h"
#include "values/errors.h"

namespace {

using ts::testing::TestAllocator;

volatile double g_big = 1e308;
volatile double g_zero = 0.0;
volatile double g_one = 1.0;
volatile double g_sink = 0.0;

// A number record made the way an overload makes its result.
Anyval* number(ItsAllocator* gc, double re) {
  sComplex* z = nullptr;
  gc->mkComplex(&z);
  z->type = Num;
  z->data = {re, 0};
  return reinterpret_cast<Anyval*>(z);
}

const aError* as_error(const Anyval* v) {
  EXPECT_NE(v, nullptr);
  EXPECT_EQ(v->type, Err);
  return reinterpret_cast<const aError*>(v);
}

std::string key_of(const Anyval* v) { return as_error(v)->description->data.val; }

class BuiltinEntry : public ::testing::Test, public ts::gc_scanned {
 protected:
  TestAllocator alloc_;
  XfnCallContext ctx_{&alloc_, nullptr};
};

TEST_F(BuiltinEntry, CleanBodyGivesItsResult) {
  Anyval* made = nullptr;
  Anyval* result = guarded_entry(&ctx_, [&] { return made = number(&alloc_, 4.0); });
  EXPECT_EQ(result, made);
}

TEST_F(BuiltinEntry, KeyPrefixNamesTheArgument) {
  const struct {
    const char* thrown;
    const char* key;
    int argno;
  } cases[] = {
      {"1.domain error", "domain error", 1},
      {"2.may not be nested", "may not be nested", 2},
      {"array size mismatch", "array size mismatch", 0},
  };
  for (const auto& c : cases) {
    Anyval* r = guarded_entry(&ctx_, [&]() -> Anyval* { throw c.thrown; });
    EXPECT_EQ(key_of(r), c.key) << c.thrown;
    EXPECT_EQ(as_error(r)->param_no, c.argno) << c.thrown;
    EXPECT_EQ(as_error(r)->_error, 0) << c.thrown;
  }
}

TEST_F(BuiltinEntry, AllocatorFormAppliesThePrefixRuleToo) {
  aMatrix* r = guarded_entry(&alloc_, []() -> aMatrix* { throw "2.may not be nested"; });
  EXPECT_EQ(key_of(reinterpret_cast<Anyval*>(r)), "may not be nested");
  EXPECT_EQ(as_error(reinterpret_cast<Anyval*>(r))->param_no, 2);
}

TEST_F(BuiltinEntry, ThrownErrorValueIsTheResult) {
  aError* thrown = mkError(&alloc_, "XfnMustBeScalarOrArray", 1, 0);
  Anyval* r = guarded_entry(&ctx_, [&]() -> Anyval* { throw thrown; });
  EXPECT_EQ(r, reinterpret_cast<Anyval*>(thrown));
}

// Faults raised by the body's last operation, with nothing in the body testing for them.
struct FaultCase {
  const char* name;
  void (*operation)();
  const char* key;
};

const FaultCase kFaults[] = {
    {"overflow", [] { g_sink = g_big * g_big; }, "overflow"},
    {"division by zero", [] { g_sink = g_one / g_zero; }, "singularity"},
    {"invalid", [] { g_sink = g_zero / g_zero; }, "floating point error"},
    {"invalid sqrt", [] { g_sink = std::sqrt(-g_one); }, "floating point error"},
    {"thrown overflow",
     [] { throw SE_FPEOverflow_Exception(STATUS_FLOAT_OVERFLOW, nullptr); }, "overflow"},
};

TEST_F(BuiltinEntry, FloatingPointFaultsBecomeTheirKeys) {
  for (const FaultCase& c : kFaults) {
    Anyval* r = guarded_entry(&ctx_, [&] {
      Anyval* v = number(&alloc_, 1.0);
      c.operation();
      return v;
    });
    EXPECT_EQ(key_of(r), c.key) << c.name;
    EXPECT_EQ(as_error(r)->param_no, 0) << c.name;
  }
}

// The caller's environment: upward rounding and a pending inexact flag.
class CallerEnvironment : public BuiltinEntry {
 protected:
  void SetUp() override {
    std::fegetenv(&saved_);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_UPWARD);
    std::feraiseexcept(FE_INEXACT);
  }
  void TearDown() override { std::fesetenv(&saved_); }

  void expect_caller_environment(const char* what) {
    EXPECT_EQ(std::fegetround(), FE_UPWARD) << what;
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_INEXACT) << what;
  }

  std::fenv_t saved_;
};

TEST_F(CallerEnvironment, RestoredAfterEveryKindOfExit) {
  for (const FaultCase& c : kFaults) {
    guarded_entry(&ctx_, [&] {
      c.operation();
      return number(&alloc_, 0);
    });
    expect_caller_environment(c.name);
  }
  guarded_entry(&ctx_, []() -> Anyval* { throw "1.domain error"; });
  expect_caller_environment("key");
  EXPECT_THROW(guarded_entry(&ctx_, []() -> Anyval* { throw std::runtime_error("x"); }),
               std::runtime_error);
  expect_caller_environment("other exception");
}

TEST_F(CallerEnvironment, NextEntryStartsCleanAfterAnOverflow) {
  guarded_entry(&ctx_, [&] {
    g_sink = g_big * g_big;
    return number(&alloc_, 0);
  });
  int flags_seen = -1;
  int rounding_seen = -1;
  Anyval* r = guarded_entry(&ctx_, [&] {
    flags_seen = std::fetestexcept(FE_ALL_EXCEPT);
    rounding_seen = std::fegetround();
    return number(&alloc_, 1.0);
  });
  EXPECT_EQ(flags_seen, 0);
  EXPECT_EQ(rounding_seen, FE_TONEAREST);
  EXPECT_EQ(r->type, Num);
  expect_caller_environment("after");
}

TEST_F(BuiltinEntry, OtherExceptionsPass) {
  EXPECT_THROW(guarded_entry(&ctx_, []() -> Anyval* { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_THROW(guarded_entry(&ctx_, []() -> Anyval* { throw 7; }), int);
  EXPECT_THROW(guarded_entry(&ctx_, []() -> Anyval* { throw_gc_alloc_failure(); }),
               gc_alloc_failure);
  // Not a floating-point class: an integer division by zero is no concern of the guard.
  EXPECT_THROW(guarded_entry(&ctx_, []() -> Anyval* { se_translator(0xC0000094, nullptr); }),
               SE_INTDivByZero_Exception);
}

TEST_F(BuiltinEntry, NestedEntryFaultStaysInside) {
  std::string inner_key;
  Anyval* r = guarded_entry(&ctx_, [&] {
    Anyval* inner = guarded_entry(&ctx_, [&] {
      g_sink = g_one / g_zero;
      return number(&alloc_, 0);
    });
    inner_key = key_of(inner);
    return number(&alloc_, 2.0);
  });
  EXPECT_EQ(inner_key, "singularity");
  EXPECT_EQ(r->type, Num);
}

TEST_F(BuiltinEntry, OuterFaultSurvivesANestedCleanEntry) {
  Anyval* r = guarded_entry(&ctx_, [&] {
    g_sink = g_big * g_big;
    guarded_entry(&ctx_, [&] { return number(&alloc_, 0); });
    return number(&alloc_, 1.0);
  });
  EXPECT_EQ(key_of(r), "overflow");
}

TEST_F(BuiltinEntry, GuardedFpCatchesFaultsOnly) {
  aComplex* r = guarded_fp(&alloc_, [&] {
    g_sink = g_zero / g_zero;
    return reinterpret_cast<aComplex*>(number(&alloc_, 0));
  });
  EXPECT_EQ(key_of(reinterpret_cast<Anyval*>(r)), "floating point error");
  EXPECT_THROW(guarded_fp(&alloc_, []() -> aComplex* { throw "1.domain error"; }),
               const char*);
  aError* e = mkError(&alloc_, "x", 0, 0);
  EXPECT_THROW(guarded_fp(&alloc_, [&]() -> aComplex* { throw e; }), aError*);
}

}  // namespace
