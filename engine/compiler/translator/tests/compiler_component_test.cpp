// The compiler component: Eval's contract, the top-level program, local frames, failures and
// the state a compilation leaves behind.
#include <gc/gc.h>

#include "translator_fixture.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"

namespace translator_test {
namespace {

using ComponentTest = TranslatorTest;

TEST_F(ComponentTest, MisuseAnswersOneWithANullOutput) {
  XfnCallContext ctx{gc(), nullptr};
  sAnyval* x = request("x");
  sAnyval* inputs[2] = {nullptr, x};
  sAnyval* out = x;
  EXPECT_EQ(compiler_->Eval(&ctx, 1, inputs, &out), S_FALSE);
  EXPECT_EQ(out, nullptr);
  out = x;
  inputs[1] = nullptr;
  EXPECT_EQ(compiler_->Eval(&ctx, 2, inputs, &out), S_FALSE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(compiler_->Eval(&ctx, 2, nullptr, &out), S_FALSE);
}

TEST_F(ComponentTest, CreatedThroughTheRegistryByItsProgId) {
  CLSID clsid{};
  ASSERT_EQ(ts::clsid_from_progid(PROGID_Compiler, &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_Compiler);
  void* object = nullptr;
  ASSERT_EQ(ts::create_object(PROGID_Compiler, ITsxComponent::iid, &object), S_OK);
  auto* component = static_cast<ITsxComponent*>(object);
  EXPECT_EQ(component->Initialize(gc()), S_OK);
  XfnCallContext ctx{gc(), nullptr};
  sAnyval* inputs[2] = {nullptr, request("(f x)")};
  sAnyval* out = nullptr;
  EXPECT_EQ(component->Eval(&ctx, 2, inputs, &out), S_OK);
  EXPECT_EQ(ts::testing::core_text(out), "(%lambda (x f-f-) (%apply f-f- x) :flags 0x40)");
  component->Release();
}

TEST_F(ComponentTest, InitializeNeedsAnAllocatorAndTheUnitsObject) {
  ts::ComPtr<Compiler> fresh = ts::make_com<Compiler>();
  EXPECT_EQ(fresh->Initialize(nullptr), S_FALSE);
  ts::ComPtr<Compiler> other = ts::make_com<Compiler>();
  EXPECT_EQ(fresh->Initialize(other.Get()), S_FALSE) << "no allocator behind it";
  // A units class that cannot be created stands in front of the module's.
  const auto refuse = [](IUnknown*, REFIID, void** object) -> HRESULT {
    *object = nullptr;
    return E_FAIL;
  };
  ASSERT_EQ(ts::register_class(CLSID_CoreUnits, "", +refuse), S_OK);
  EXPECT_EQ(fresh->Initialize(gc()), S_FALSE) << "no units class";
  ts::unregister_class(CLSID_CoreUnits);
  EXPECT_EQ(fresh->Initialize(gc()), S_OK);
  EXPECT_NE(fresh->units(), nullptr);
}

TEST_F(ComponentTest, TopLevelProgramIsALambdaOfTheFreeNames) {
  Anyval* program = compiled(request("(f x)"));
  ASSERT_EQ(program->type, Lam);
  const sLambda* l = as<sLambda>(program);
  EXPECT_EQ(l->_flags, LAMBDA_TOP_LEVEL_PROGRAM);
  EXPECT_EQ(l->_size, 2);
  EXPECT_EQ(l->_level, 0);
  EXPECT_EQ(l->_uncompiled_body, nullptr);
  EXPECT_EQ(l->_local_vars, nullptr);
  EXPECT_EQ(ts::testing::core_text(program), "(%lambda (x f-f-) (%apply f-f- x) :flags 0x40)");

  // Without free names the program is still a lambda, of no parameters.
  EXPECT_EQ(ts::testing::core_text(compiled(request("(-lambda (y) y)"))),
            "(%lambda () (%lambda (y) y) :flags 0x40)");
  EXPECT_EQ(ts::testing::core_text(compiled(request("3"))), "(%lambda () 3 :flags 0x40)");
}

// Asked for the names alone, the component translates and answers the parameters the compiled
// program would have, in the same order; a failed translation has none. Its state is left as
// a compilation leaves it.
TEST_F(ComponentTest, NamesAloneAreTheProgramsParameters) {
  const char* sources[] = {
      "(f x)",
      "(-plus x1 1)",
      "(-RANGE_LOOP_PROTECT ((-lambda (x2) (-mkListOfUV x2)) (-plus x1 1)))",
      "(-RANGE_LOOP_PROTECT (i) (-plus i (g j)))",
      "(-lambda (p q) (-let ((a (f p))) (-plus a q r)))",
      "(-sequence (x (-SYMBOLIC_EVAL x)))",
      "(-RAW_ERROR (-MATRIX_DEF (-plus a b)))",
      "(if a b)",
      "3",
  };
  XfnCallContext ctx{gc(), nullptr};
  for (const char* text : sources) {
    SCOPED_TRACE(text);
    const std::string expected = free_names(text);
    sAnyval* inputs[3] = {nullptr, request(text), value(sComplexOne)};
    sAnyval* out = nullptr;
    ASSERT_EQ(compiler_->Eval(&ctx, 3, inputs, &out), S_OK);
    ASSERT_TRUE(is_kind(out, List));
    std::string names = ts::testing::core_text(static_cast<Anyval*>(out));
    EXPECT_EQ(names.substr(1, names.size() - 2), expected == "not a lambda" ? "" : expected);
    EXPECT_EQ(compiler_->free_names(), nullptr);
    EXPECT_EQ(ScopeStack::current().size(), 0);
  }
  // A null third input is a plain compilation.
  sAnyval* inputs[3] = {nullptr, request("(f x)"), nullptr};
  sAnyval* out = nullptr;
  ASSERT_EQ(compiler_->Eval(&ctx, 3, inputs, &out), S_OK);
  EXPECT_EQ(ts::testing::core_text(static_cast<Anyval*>(out)),
            "(%lambda (x f-f-) (%apply f-f- x) :flags 0x40)");
}

TEST_F(ComponentTest, TopLevelLocalsGetAFrameOfTheirOwn) {
  Anyval* program =
      compiled(request("(-sequence ((-localassign a 1) (-localassign b (-plus a 1)) b))"));
  const sApply* frame_call = as<sApply>(as<sLambda>(program)->_body);
  ASSERT_EQ(frame_call->type, App);
  EXPECT_EQ(frame_call->_a, nullptr);
  EXPECT_EQ(frame_call->_error, 0);
  const sLambda* frame = as<sLambda>(frame_call->_f);
  EXPECT_EQ(frame->_bvs, nullptr);
  EXPECT_EQ(frame->_size, 2);
  EXPECT_EQ(frame->_body, frame->_uncompiled_body);
  ASSERT_EQ(list_length(frame->_local_vars), 2);
  EXPECT_STREQ(as<aIdentifier>(frame->_local_vars->_hd)->name(), "a") << "oldest first";
  EXPECT_STREQ(as<aIdentifier>(frame->_local_vars->_tl->_hd)->name(), "b");
}

TEST_F(ComponentTest, CompileErrorBecomesAProgramThatYieldsIt) {
  Anyval* program = compiled(request("(if a b)"));
  ASSERT_EQ(program->type, Lam);
  const sLambda* l = as<sLambda>(program);
  EXPECT_EQ(l->_bvs, nullptr);
  EXPECT_EQ(l->_size, 0);
  EXPECT_EQ(l->_body, l->_uncompiled_body);
  EXPECT_EQ(l->_flags, LAMBDA_TOP_LEVEL_PROGRAM);
  EXPECT_EQ(ts::testing::core_text(l->_body), "<too few arguments>");
}

TEST_F(ComponentTest, FailuresLeaveNoScopeEntriesOrFreeNames) {
  compiled(request("(-lambda (p q) (-let ((a (f p))) (-sequence ((-localassign z a) (if z)))))"));
  EXPECT_EQ(ScopeStack::current().size(), 0);
  EXPECT_EQ(&ScopeStack::current(), &ScopeStack::process_stack());
  EXPECT_EQ(compiler_->free_names(), nullptr);
  EXPECT_EQ(compiler_->environment(), nullptr);
  EXPECT_EQ(free_names("(g p)"), "p g-f-") << "nothing of the failed compilation is seen";
  EXPECT_EQ(body("(-sequence (x (-SYMBOLIC_EVAL x)))"), "(%sequence x (%symeval 1 x-s-))");

  // Flags set by forms are restored when their operand raises.
  compiled(request("(-RAW_ERROR (-MATRIX_DEF (-RANGE_LOOP_PROTECT (i) (-vectorize (-SYMBOLIC_EVAL (if a))))))"));
  EXPECT_EQ(body("(-and a b)"), "(%apply -and_op-f- a (%lambda (-foobarvar) b))");
  EXPECT_EQ(body("(f x)"), "(%apply f-f- x)");
}

TEST_F(ComponentTest, EvalKeepsTheCallersEnvironmentAndAllocator) {
  bind("x", value(aString::mk(gc(), "bound")));
  EXPECT_EQ(body("x"), "\"bound\"");
  EXPECT_EQ(compiler_->environment(), nullptr);
  EXPECT_EQ(compiler_->allocator(), gc());
}

TEST_F(ComponentTest, NestedCompilationsSaveAndRestoreTheirState) {
  // A unit rule translated while a compilation runs: the engine is not initialised, so the
  // rule is translated on the current scope stack alone.
  Anyval* out = nullptr;
  EXPECT_EQ(Compiler::translate_for_unit_rule(compiler_.Get(), 0, request("(f u)"), &out), 1);
  EXPECT_EQ(ts::testing::core_text(out), "(%apply f-f- u)");
  EXPECT_EQ(Compiler::translate_for_unit_rule(compiler_.Get(), 0, request("(if u)"), &out), 0);
  EXPECT_EQ(out, nullptr);
  // A rule that fails inside a lambda leaves its parameters off the shared stack.
  EXPECT_EQ(Compiler::translate_for_unit_rule(compiler_.Get(), 0,
                                              request("(-lambda (u) (-let ((w 1)) (if u)))"), &out),
            0);
  EXPECT_EQ(ScopeStack::current().size(), 0);
  EXPECT_EQ(Compiler::translate_for_unit_rule(compiler_.Get(), 0, request("u"), &out), 1);
  EXPECT_EQ(ts::testing::core_text(out), "u");

  // Once the engine is initialised, a unit rule is compiled (no top-level lambda without free
  // names).
  set_engine_initialised(true);
  EXPECT_EQ(Compiler::translate_for_unit_rule(compiler_.Get(), 0, request("3"), &out), 1);
  EXPECT_EQ(ts::testing::core_text(out), "3");
  EXPECT_EQ(Compiler::translate_for_unit_rule(compiler_.Get(), 0, request("(f u)"), &out), 1);
  EXPECT_EQ(ts::testing::core_text(out), "(%lambda (u f-f-) (%apply f-f- u))");
  EXPECT_EQ(Compiler::translate_for_unit_rule(compiler_.Get(), 0, request("(if u)"), &out), 1);
  EXPECT_EQ(ts::testing::core_text(out), "(%lambda () <too few arguments>)");
}

TEST_F(ComponentTest, ProgramsSurviveCollections) {
  Anyval* program = compiled(request(
      "(-lambda (x) (-let ((a (f x)) (b (g a))) (-sequence ((-localassign c (-plus a b)) c))))"));
  for (int k = 0; k < 3; ++k) {
    for (int n = 0; n < 20000; ++n) aString::mk(gc(), "churn");
    GC_gcollect();
  }
  EXPECT_EQ(ts::testing::core_text(program),
            "(%lambda (-plus-f- g-f- f-f-) (%lambda (x) (%let ((a (%apply f-f- x)) (b (%apply "
            "g-f- a))) (%sequence (%localassign c (%apply -plus-f- a b)) c) :envsize 4)) :flags "
            "0x40)");
}

}  // namespace
}  // namespace translator_test
