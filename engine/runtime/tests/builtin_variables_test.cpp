// The built-in variables: a block of definitions at the top of the worksheet, number and
// integer getters, the engine's settings.
#include "engine_fixture.h"

namespace runtime_test {
namespace {

class BuiltinVariables : public EngineTest {};

TEST_F(BuiltinVariables, BlockAtTheTopOfTheWorksheet) {
  const int32_t user = append(evaluation("(-plus TOL 1)"));
  EXPECT_EQ(engine_->put_TOL(0.001), S_OK);
  EXPECT_EQ(engine_->put_CTOL(0.002), S_OK);
  // The block comes before every request, in the order of its definitions.
  const std::vector<int32_t> handles = order();
  ASSERT_EQ(handles.size(), 3u);
  EXPECT_EQ(handles.back(), user);
  EXPECT_EQ(engine_->last_builtin(), engine_->resolve(handles[1]));
  double tol = 0;
  EXPECT_EQ(engine_->get_TOL(&tol), S_OK);
  EXPECT_EQ(tol, 0.001);
  // A user request reads it like any other definition above it.
  sAnyval* seen = nullptr;
  EXPECT_EQ(engine_->GetVariableAt(user, "CTOL", &seen), S_OK);
  EXPECT_EQ(real(seen), 0.002);
}

TEST_F(BuiltinVariables, NumberValuesChangeInPlace) {
  engine_->put_TOL(0.001);
  const size_t count = order().size();
  engine_->put_TOL(0.01);
  EXPECT_EQ(order().size(), count);
  double tol = 0;
  engine_->get_TOL(&tol);
  EXPECT_EQ(tol, 0.01);
  // A string for the same name updates the same request.
  const int32_t handle = order().front();
  engine_->SetVariable("TOL", value_of(aString::mk(gc(), "loose")));
  EXPECT_EQ(order().front(), handle);
  EXPECT_EQ(engine_->get_TOL(&tol), S_FALSE);
  EXPECT_EQ(tol, 0);
}

TEST_F(BuiltinVariables, IntegerRule) {
  struct Case {
    Anyval* value;
    HRESULT answer;
    int32_t expected;
  };
  const Case cases[] = {
      {num(-1), S_OK, -1},         {num(0.5), S_FALSE, 0},      {num(1 + 1e-11), S_OK, 1},
      {num(3e9), S_OK, 0},         {num(2, 1), S_FALSE, 0},     {num(-4.00000000001), S_OK, -4},
      {value_of(aString::mk(gc(), "1")), S_FALSE, 0},
  };
  for (const Case& c : cases) {
    engine_->SetVariable("ORIGIN", c.value);
    int32_t origin = 99;
    EXPECT_EQ(engine_->get_ORIGIN(&origin), c.answer) << text(c.value);
    EXPECT_EQ(origin, c.expected) << text(c.value);
  }
  engine_->put_ORIGIN(-1);
  int32_t origin = 0;
  engine_->get_ORIGIN(&origin);
  EXPECT_EQ(origin, -1);
  engine_->put_PRNCOLWIDTH(8);
  int32_t width = 0;
  EXPECT_EQ(engine_->get_PRNCOLWIDTH(&width), S_OK);
  EXPECT_EQ(width, 8);
}

TEST_F(BuiltinVariables, MissingVariables) {
  sAnyval* v = nullptr;
  EXPECT_EQ(engine_->GetVariable("TOL", &v), E_FAIL);
  double tol = 5;
  EXPECT_EQ(engine_->get_TOL(&tol), S_FALSE);
  EXPECT_EQ(tol, 0);
  int32_t origin = 5;
  EXPECT_EQ(engine_->get_ORIGIN(&origin), S_FALSE);
  EXPECT_EQ(engine_->GetOutput(1, &v), S_FALSE);
  EXPECT_EQ(engine_->RemoveVariable("nothing"), S_OK);
}

TEST_F(BuiltinVariables, InputsOutputsAndRemoval) {
  engine_->SetInput(1, num(4));
  engine_->put_CWD("/tmp/work");
  append(definition("out1", "(-mult in1 2)"));
  sAnyval* v = nullptr;
  ASSERT_EQ(engine_->GetOutput(1, &v), S_OK);
  EXPECT_EQ(real(shown(v)), 8);
  ASSERT_EQ(engine_->GetVariable("CWD", &v), S_OK);
  EXPECT_STREQ(as<sString>(v)->data.val, "/tmp/work");
  // Removing the block's last makes the one before it the last.
  CENode* first = engine_->resolve(order().front());
  EXPECT_EQ(engine_->RemoveVariable("CWD"), S_OK);
  EXPECT_EQ(engine_->last_builtin(), first);
  EXPECT_EQ(engine_->GetVariable("CWD", &v), E_FAIL);
  engine_->DefineSingle("k", num(3));
  ASSERT_EQ(engine_->GetVariable("k", &v), S_OK);
  EXPECT_EQ(real(v), 3);
}

TEST_F(BuiltinVariables, SettingsInvalidateValues) {
  int32_t value = 0;
  engine_->put_Seed(0);
  engine_->get_Seed(&value);
  EXPECT_EQ(value, 1);
  engine_->put_Seed(17);
  engine_->get_Seed(&value);
  EXPECT_EQ(value, 17);
  engine_->get_UnitSystem(&value);
  EXPECT_EQ(value, SI_SYSTEM);

  const int32_t e = append(evaluation("(-plus 1 1)"));
  EXPECT_EQ(number(e), 2);
  client_->log.clear();
  engine_->put_UnitSystem(SI_SYSTEM);  // unchanged: nothing happens
  EXPECT_TRUE(client_->log.empty());
  engine_->put_ExactEquality(0);  // unchanged, and still every value goes
  EXPECT_EQ(client_->log, std::vector<std::string>{std::to_string(e) + ":0"});
  client_->log.clear();
  engine_->put_UnitSystem(MKS_SYSTEM);
  EXPECT_EQ(client_->log, std::vector<std::string>{std::to_string(e) + ":0"});
  engine_->get_UnitSystem(&value);
  EXPECT_EQ(value, MKS_SYSTEM);
  EXPECT_EQ(number(e), 2);
}

}  // namespace
}  // namespace runtime_test
