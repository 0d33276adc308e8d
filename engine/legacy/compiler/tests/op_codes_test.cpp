// Op codes: the handler family follows the built-in's name and the mode; the name function
// answers by handler.
#include <gtest/gtest.h>

#include <string>

#include "legacy/op_codes.h"
#include "testsupport/test_collector.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"

namespace {

ItsAllocator* gc() { return ts::testing::test_collector(); }

// A built-in function value that carries only its name.
Anyval* builtin(const char* name) {
  sXfnFuncInfo record{};
  record.english_name = aString::mk(gc(), name);
  return value_of(aFunction::mk(gc(), record, nullptr));
}

std::string name_of(const aOpCode* code) {
  const char* name = legacy::op_code_name(code);
  return name != nullptr ? name : "(null)";
}

TEST(OpCodes, NamesFollowTheHandler) {
  Anyval* one = value_of(make_number(gc(), 1, 0));
  struct Case {
    const char* builtin;
    bool two;
    legacy::OpMode mode;
    const char* name;
  } cases[] = {
      {"sin", false, legacy::OpMode::Dispatch, "ApplyBuiltIn_NC"},
      {"sin", false, legacy::OpMode::Direct, "ApplyBuiltIn_NC"},
      {"-plus", true, legacy::OpMode::General, "ApplyBuiltIn_NC_NC"},
      {"-mult", true, legacy::OpMode::Dispatch, "ApplyMultOp"},
      {"-mult", true, legacy::OpMode::Direct, "ApplyMultOp"},
      // The general handler is shared with division, whose test comes first.
      {"-mult", true, legacy::OpMode::General, "ApplyDivOp"},
      {"-div", true, legacy::OpMode::Dispatch, "ApplyDivOp"},
      {"-mult", false, legacy::OpMode::Dispatch, "ApplyBuiltIn_NC"},  // one operand: no product
  };
  for (const Case& c : cases) {
    aOpCode* code = legacy::make_builtin_op(gc(), builtin(c.builtin), one, c.two ? one : nullptr, nullptr, 7, c.mode);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(name_of(code), c.name) << c.builtin << " mode " << static_cast<int>(c.mode);
    EXPECT_EQ(code->iparam1, 7);
  }
  EXPECT_EQ(name_of(legacy::make_conditional_op(gc(), one, one, one, 0)), "(null)");
  EXPECT_EQ(legacy::op_code_name(nullptr), nullptr);
}

}  // namespace
