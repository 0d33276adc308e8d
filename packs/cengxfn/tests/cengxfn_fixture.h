// Shared by the engine pack's tests: the collector of the test program, an interpreting engine
// through which the pack's requests compile and run, value makers and readers, and the
// pack's process-wide state put back after every test.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <memory>
#include <string>

#include "cengxfn/data_files.h"
#include "cengxfn/symbolic.h"
#include "interpreter_engine.h"
#include "range_loop.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_cast.h"
#include "testsupport/value_makers.h"
#include "testsupport/value_text.h"
#include "values/allocator.h"
#include "values/views.h"
#include "xfn/parse_anyval.h"

namespace cengxfn_test {

using ts::testing::error_of;
using ts::testing::show;
using ts::testing::value;

class CengxfnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(gc(), nullptr) << "collector not registered";
    engine_ = std::make_unique<InterpreterEngine>(gc());
    std::feclearexcept(FE_ALL_EXCEPT);
  }
  void TearDown() override {
    reset_read_globals();
    set_the_stupid_until_global(0);
    cengxfn::reset_range_loop_state();
    engine_.reset();
  }

  static ItsAllocator* gc() { return ts::testing::test_collector(); }
  XfnCallContext* ctx() { return engine_->context(); }
  InterpreterEngine& engine() { return *engine_; }

  Anyval* number(double re, double im = 0) { return ts::testing::num(gc(), re, im); }
  Anyval* text(const char* s) { return ts::testing::str(gc(), s); }
  Anyval* name(const char* s) { return value(aIdentifier::mk(gc(), s)); }
  // A value read from the value text form ("(-plus x 1)", "\"abc\"" for a string).
  Anyval* read(const char* s) {
    Anyval* v = parseAnyval(gc(), s);
    EXPECT_NE(v, nullptr) << "unreadable " << s;
    return v;
  }
  // The value the interpreter gives for the form's text.
  Anyval* run(const char* s) { return engine_->evaluate(read(s)); }

  static double real_of(const sAnyval* v) { return ts::testing::number_of(v).rp; }
  static double imag_of(const sAnyval* v) { return ts::testing::number_of(v).ip; }
  static std::string key_of(const void* v) { return error_of(v).key; }
  static int argno_of(const void* v) { return error_of(v).argno; }

 private:
  std::unique_ptr<InterpreterEngine> engine_;
};

}  // namespace cengxfn_test
