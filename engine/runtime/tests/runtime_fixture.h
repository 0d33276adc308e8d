// Values for the runtime's tests: the test collector, numbers, identifiers of locals and
// function values over stand-in pack records.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <string>

#include "testsupport/core_text.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_makers.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"

namespace runtime_test {

inline ItsAllocator* gc() { return ts::testing::test_collector(); }

inline Anyval* num(double re, double im = 0) { return ts::testing::num(gc(), re, im); }

inline Anyval* id(const char* name) { return value_of(aIdentifier::mk(gc(), name)); }

// A local of the frame `chain` static links up, in slot `slot`.
inline Anyval* local(const char* name, int16_t slot, int16_t chain = 0) {
  return value_of(aIdentifier::mk(gc(), name, sLocalDef{slot, chain}));
}

// A chain of the values, in order.
inline Cons* cells(std::initializer_list<Anyval*> values) {
  Cons* chain = nullptr;
  for (auto it = std::rbegin(values); it != std::rend(values); ++it)
    chain = Cons::mk(gc(), *it, chain);
  return chain;
}

inline std::string text(const sAnyval* v) { return ts::testing::core_text(v); }

// The real part of a number; NaN for any other value.
inline double real(const sAnyval* v) { return ts::testing::number_of(v).rp; }

// The message key of an error value; "" for any other value.
inline std::string message(const sAnyval* v) {
  return is_kind(v, Err) && as<sError>(v)->description != nullptr
             ? as<sError>(v)->description->data.val
             : "";
}

// A built-in function value named `name` whose entry is `entry` (an XfnEntryPoint made with
// xfn_entry) taking `arity` arguments (0: the argument count, then the arguments).
inline Anyval* function(const char* name, int32_t arity, XfnEntryPoint entry = nullptr) {
  sXfnFuncInfo record{};
  record.english_name = aString::mk(gc(), name);
  record.Execute = entry;
  aFunction* f = aFunction::mk(gc(), record, nullptr);
  f->_arity = arity;
  return value_of(f);
}

// Each test starts from the default floating-point state.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(gc(), nullptr);
    std::feclearexcept(FE_ALL_EXCEPT);
  }
};

}  // namespace runtime_test
