// The fixture of the value writer's tests: a writer over a call context with the shared test
// engine, and the key of the refusal a value meets.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "anyval_to_str.h"
#include "bridge_fixture.h"
#include "testsupport/thrown.h"

namespace symbridge::testing {

class WriterTest : public ::testing::Test {
 protected:
  WriterTest() {
    ctx_ = context(&engine_);
    writer_.set_context(&ctx_);
  }

  // The key the writer throws for v; "(no refusal)" when it writes v.
  std::string refusal(const sAnyval* v) {
    return ts::testing::thrown_key([&] { writer_.translate_value(v, false); }, "(no refusal)");
  }

  ts::testing::LambdaEngine engine_{gc()};
  XfnCallContext ctx_{};
  CAnyvalToStr writer_;
};

}  // namespace symbridge::testing
