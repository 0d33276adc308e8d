// Implicit arguments, the call with its failures turned into error values, and the listing.
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "builtin_call.h"
#include "collector_fixture.h"
#include "implicit_args.h"
#include "testsupport/fake_engine.h"
#include "tool_engine.h"
#include "value_make.h"
#include "value_printer.h"
#include "valuehelpers/exception_names.h"
#include "valuehelpers/structured_exceptions.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/signatures.h"

namespace {

using CallTest = CollectorTest;

sCons cell(aIdentifier* id, sCons* next) { return {reinterpret_cast<sAnyval*>(id), next}; }

TEST_F(CallTest, ImplicitArgumentsInListOrder) {
  sCons cwd = cell(CWD_sUnIdent, nullptr);
  sCons ctol = cell(CTOL_sUnIdent, &cwd);
  sCons origin = cell(ORIGIN_sUnIdent, &ctol);
  sCons tol = cell(TOL_sUnIdent, &origin);
  xfncall::EngineSettings settings;
  settings.cwd = "/some/folder";
  settings.origin = 1;
  const xfncall::Values values = xfncall::implicit_args(gc(), &tol, settings);
  std::vector<std::string> printed;
  for (Anyval* v : values) printed.push_back(xfncall::print_value(v));
  EXPECT_EQ(printed, (std::vector<std::string>{"0.001", "1", "0.001", "\"/some/folder\""}));
  EXPECT_TRUE(xfncall::implicit_args(gc(), nullptr, settings).empty());
}

TEST_F(CallTest, UnknownImplicitArgumentIsRefused) {
  sCons list = cell(PRNPRECISION_sUnIdent, nullptr);
  EXPECT_THROW(xfncall::implicit_args(gc(), &list, {}), xfncall::ImplicitArgError);
  sCons not_identifier = {reinterpret_cast<sAnyval*>(sComplexOne), nullptr};
  EXPECT_THROW(xfncall::implicit_args(gc(), &not_identifier, {}), xfncall::ImplicitArgError);
}

Anyval* throws_key(XfnCallContext*, Anyval*) { throw "3.index out of bounds"; }
Anyval* throws_error(XfnCallContext* ctx, Anyval*) { throw mkError(ctx->gc, "thrown value", 0, 2); }
Anyval* throws_overflow(XfnCallContext*, Anyval*) {
  throw SE_FPEOverflow_Exception(STATUS_FLOAT_OVERFLOW, nullptr);
}
Anyval* throws_bad_alloc(XfnCallContext*, Anyval*) { throw std::bad_alloc(); }
// As "-BogusArraySelect" outside a range loop: a plain value thrown to end the step.
Anyval* throws_value(XfnCallContext*, Anyval* v) { throw v; }
Anyval* add_numbers(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return xfncall::make_number(ctx->gc, as<sComplex>(a)->data.rp + as<sComplex>(b)->data.rp, 0);
}
// A built-in that takes a function: f(2, 3) through the engine's call-back, plus the seed.
Anyval* uses_callback(XfnCallContext* ctx, Anyval* f) {
  int32_t exact = -1, seed = 0;
  ctx->callback->SetSeed(40);
  ctx->callback->GetSeed(&seed);
  ctx->callback->GetExactEquality(&exact);
  sAnyval* out = nullptr;
  ctx->callback->EvalLambda2(as<sLambda>(f), xfncall::make_number(ctx->gc, 2, 0),
                             xfncall::make_number(ctx->gc, 3, 0), &out);
  if (out == nullptr || out->type != Num) return static_cast<Anyval*>(out);
  return xfncall::make_number(ctx->gc, seed + exact + ctx->callback->ContinuingAction(1),
                              as<sComplex>(out)->data.rp);
}

TEST_F(CallTest, FailuresBecomeErrorValues) {
  struct Case {
    Anyval* (*entry)(XfnCallContext*, Anyval*);
    std::string printed;
  };
  const Case cases[] = {
      {throws_key, "error: index out of bounds (argument 3)"},
      {throws_error, "error: thrown value"},
      {throws_overflow, std::string("error: ") + exception_message_key(STATUS_FLOAT_OVERFLOW)},
      {throws_bad_alloc, "error: out of memory"},
      {throws_value, "error: badRangeLoop"},
  };
  ts::testing::FakeEngine callback;
  XfnCallContext ctx{gc(), &callback};
  xfncall::Values args = {xfncall::make_number(gc(), 1, 0)};
  for (const Case& c : cases) {
    const sXfnFuncInfo record = {Any_to_Any,         nullptr, 0, nullptr, nullptr,
                                 xfn_entry(c.entry), nullptr};
    const Anyval* result = xfncall::call_builtin(record, &ctx, args);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->type, Err);
    EXPECT_EQ(xfncall::error_text(as<sError>(result)), c.printed);
  }
}

TEST_F(CallTest, BuiltinsThatTakeFunctionsApplyThem) {
  ts::ComPtr<IGarbageCollector> collector;
  ASSERT_EQ(gc()->QueryInterface(IGarbageCollector::iid, reinterpret_cast<void**>(&collector)),
            S_OK);
  xfncall::ToolEngine engine(collector.Get(), gc(), nullptr);
  XfnCallContext ctx{gc(), engine.callback()};
  using Binary = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);
  const sXfnFuncInfo adder = {Any_Any_to_Any, nullptr, 0, nullptr, nullptr,
                              xfn_entry(static_cast<Binary>(&add_numbers)), nullptr};
  xfncall::Values args = {reinterpret_cast<Anyval*>(aFunction::mk(gc(), adder, nullptr))};
  const sXfnFuncInfo record = {Any_to_Any, nullptr, 0, nullptr, nullptr, xfn_entry(uses_callback),
                               nullptr};
  EXPECT_EQ(xfncall::print_value(xfncall::call_builtin(record, &ctx, args)), "40+5i");
  EXPECT_TRUE(xfncall::ToolEngine::is_function_text("(-lambda (x) x)"));
  EXPECT_FALSE(xfncall::ToolEngine::is_function_text("(1 2)"));
}

Anyval* variadic(XfnCallContext* ctx, int32_t n, Anyval**) {
  return xfncall::make_number(ctx->gc, n, 0);
}

TEST(ListLine, NameArityAndModule) {
  char name_text[] = "count";
  sString name = {Str, {name_text, sizeof name_text}};
  static sXfnFuncInfo records[2];
  records[0] = {Variable_to_Num, nullptr, 0, &name, nullptr, xfn_entry(variadic), nullptr};
  records[1] = {Num_Num_to_Num, nullptr, 0, &name, nullptr, nullptr, nullptr};
  EXPECT_EQ(xfncall::list_line(records[0]), "count                     var  xfncall_support_tests");
  EXPECT_EQ(xfncall::list_line(records[1]), "count                       2  xfncall_support_tests");
}

}  // namespace
