// The compile action's analysis of definitions into one expression, its use of the compiler and
// of "Compile10", and the evaluation action that runs what it compiled.
#include <gc/gc.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/action.h"
#include "compiler/environments.h"
#include "gcext/gc_containers.h"
#include "platform/com_object.h"
#include "deps_fixture.h"
#include "valuehelpers/environment.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/errors.h"
#include "valueops/parse_anyval.h"

namespace {

using namespace deps_test;

Anyval* read(const char* text) { return parseAnyval(gc(), text); }

// Records what it is asked to compile; answers a lambda whose parameters are the names given.
// Asked for the free names alone (a third input), it answers them as a list when `translates`,
// else refuses as a compiler without that mode does.
// Scanned by the collector: it keeps the environment of the last compilation.
class RecordingCompiler final : public ts::ComObject<RecordingCompiler, ITsxComponent>,
                                public ts::gc_scanned {
 public:
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  HRESULT Eval(XfnCallContext*, int32_t arity, sAnyval** inputs, sAnyval** out) override {
    Cons* params = nullptr;
    for (auto it = free.rbegin(); it != free.rend(); ++it)
      params = Cons::mk(gc(), reinterpret_cast<Anyval*>(aIdentifier::mk(gc(), it->c_str())),
                        params);
    if (arity == 3) {
      EXPECT_EQ(inputs[0], nullptr);
      *out = nullptr;
      if (!translates) return S_FALSE;
      translations.push_back(text(inputs[1]));
      *out = reinterpret_cast<sAnyval*>(aList::mk(gc(), params, 0));
      return S_OK;
    }
    EXPECT_EQ(arity, 2);
    sources.push_back(text(inputs[1]));
    with_environment.push_back(inputs[0] != nullptr);
    environment = environment_of(inputs[0]);
    const uint32_t flags = inputs[0] != nullptr ? flags_with_environment : 0u;
    *out = reinterpret_cast<sAnyval*>(aLambda::mk(gc(), params, nullptr, nullptr, nullptr, 0, 0, flags, nullptr));
    return S_OK;
  }
  bool translates = true;
  std::vector<std::string> translations;  // the sources whose free names alone were asked for
  std::vector<std::string> sources;
  std::vector<bool> with_environment;
  std::vector<std::string> free;
  Environment* environment = nullptr;        // of the last compilation
  uint32_t flags_with_environment = 0;       // 0x40: a program run in its environment

};

// Answers the values set by the test, one per evaluation; records the environment it got.
class ScriptedEvaluator final : public ts::ComObject<ScriptedEvaluator, ITsxComponent>,
                                public ts::gc_scanned {
 public:
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  HRESULT Eval(XfnCallContext*, int32_t, sAnyval** inputs, sAnyval** out) override {
    environment = environment_of(inputs[1]);
    *out = answers.empty() ? nullptr : answers[static_cast<size_t>(calls++) % answers.size()];
    return fail ? E_FAIL : S_OK;
  }
  ts::gc_vector<sAnyval*> answers;
  Environment* environment = nullptr;
  int calls = 0;
  bool fail = false;
};

std::string names(Action* action) {
  std::string out;
  for (Cons* c = action->defined_names(); c != nullptr; c = c->tl())
    out += (out.empty() ? "" : " ") + text(c->hd());
  return out;
}

// Scanned by the collector: the global environment lives in a member.
class CompileActionTest : public ::testing::Test, public ts::gc_scanned {
 protected:
  void SetUp() override { ASSERT_NE(gc(), nullptr); }

  // The expression the action compiles when it runs (its used names compile it too).
  std::string compiled(Action* action) {
    Action::Result r{};
    action->execute(&r, nullptr);
    return compiler_->sources.back();
  }
  Action* action(const char* lhs, const char* rhs) {
    return new_compile_action(gc(), compiler_.Get(), evaluator_.Get(), global_,
                              lhs ? read(lhs) : nullptr, read(rhs), false);
  }

  ts::ComPtr<RecordingCompiler> compiler_ = ts::make_com<RecordingCompiler>();
  ts::ComPtr<ScriptedEvaluator> evaluator_ = ts::make_com<ScriptedEvaluator>();
  Environment* global_ = environment_of(make_table_env(
      gc(), Cons::mk(gc(), read("(TOL 0.001)"), nullptr)));
};

TEST_F(CompileActionTest, EvaluationsAndPlainDefinitions) {
  Action* evaluation = action(nullptr, "(f 2)");
  EXPECT_EQ(names(evaluation), "");
  EXPECT_EQ(compiled(evaluation), "(f 2)");
  Action* definition = action("x", "5");
  EXPECT_EQ(names(definition), "x");
  EXPECT_EQ(compiled(definition), "(-RANGE_LOOP_PROTECT () ((-lambda (x) (-mkListOfUV x)) 5))");
  Action* by_name = action("x", "y");
  EXPECT_EQ(compiled(by_name), "(-RANGE_LOOP_PROTECT ((-lambda (x) (-mkListOfUV x)) y))");
}

TEST_F(CompileActionTest, SymbolicDefinitions) {
  Action* self = action("x", "(-SYMBOLIC_EVAL x)");
  EXPECT_EQ(names(self), "x-s-");
  EXPECT_EQ(compiled(self),
            "(-RANGE_LOOP_PROTECT ((-lambda (x) (-mkListOfUV x)) (-SYMBOLIC_EVAL "
            "(-COMPILE_LITERAL x))))");
}

TEST_F(CompileActionTest, IndexedAndMatrixDefinitions) {
  Action* indexed = action("(-SUBSCRIPT x (i))", "i");
  EXPECT_EQ(names(indexed), "x");
  const std::string loop = compiled(indexed);
  EXPECT_NE(loop.find("(-range_loop (-mkListOfUV (-mkListOfUV (-MATRIX_DEF x) (-mkListOfUV i)))"),
            std::string::npos)
      << loop;
  EXPECT_NE(loop.find("x-rhs-"), std::string::npos) << loop;

  Action* matrix = action("(-mkMatrix 2 2 a b c d)", "M");
  EXPECT_EQ(names(matrix), "d c b a");
  const std::string picks = compiled(matrix);
  EXPECT_NE(picks.find("(-lambda (-RHS)"), std::string::npos) << picks;
  for (const char* element : {"(-plus 0 ORIGIN) (-plus 0 ORIGIN)", "(-plus 0 ORIGIN) (-plus 1 ORIGIN)",
                              "(-plus 1 ORIGIN) (-plus 0 ORIGIN)", "(-plus 1 ORIGIN) (-plus 1 ORIGIN)"})
    EXPECT_NE(picks.find(element), std::string::npos) << element;
  EXPECT_EQ(picks.find("(-lambda (-RHS)"), picks.rfind("(-lambda (-RHS)")) << "-RHS bound once";
}

// A column over one range variable gets the right side over the whole range only when it is
// arithmetic of numbers and names: no function called, no read of the column itself.
TEST_F(CompileActionTest, WholeRangeFormOfAColumnDefinition) {
  struct Case {
    const char* left;
    const char* right;
    const char* whole;  // null: the loop gets 0
  };
  const Case cases[] = {
      {"(-SUBSCRIPT x (i))", "(-mult i 0.5)", "(-lambda (i) (-vectorize (-mult i 0.5)))"},
      {"(-SUBSCRIPT x (i))", "(-plus (-POWER i 2) (-div 1 (-sub i 3)))",
       "(-lambda (i) (-vectorize (-plus (-POWER i 2) (-div 1 (-sub i 3)))))"},
      {"(-SUBSCRIPT x (i))", "i", "(-lambda (i) (-vectorize i))"},
      {"(-SUBSCRIPT x (i))", "(-plus i a)", "(-lambda (i) (-vectorize (-plus i a)))"},
      {"(-SUBSCRIPT x (i))", "(-plus x i)", nullptr},
      {"(-SUBSCRIPT x (i))", "(sin i)", nullptr},
      {"(-SUBSCRIPT x (i))", "(-plus (-SUBSCRIPT x ((-sub i 1))) 1)", nullptr},
      {"(-SUBSCRIPT x (i j))", "(-plus i j)", nullptr},
      {"(-SUBSCRIPT x (3))", "(-mult 2 3)", nullptr},
      {"(-SUBSCRIPT x (i))", "(-SYMBOLIC_EVAL (-mult i 2))", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " := " + c.right);
    const std::string loop = compiled(action(c.left, c.right));
    ASSERT_NE(loop.find("(-range_loop "), std::string::npos) << loop;
    if (c.whole != nullptr) {
      EXPECT_NE(loop.find(std::string("ORIGIN ") + c.whole + ")"), std::string::npos) << loop;
    } else {
      EXPECT_EQ(loop.find("-vectorize"), std::string::npos) << loop;
      EXPECT_NE(loop.find("ORIGIN 0)"), std::string::npos) << loop;
    }
  }
}

TEST_F(CompileActionTest, RecursiveFunctionsAndUndefinableTargets) {
  Action* recursive = action("f", "(-lambda (n) (f n))");
  const std::string form = compiled(recursive);
  EXPECT_NE(form.find("(-ts_if (IsLambda f-f-)"), std::string::npos) << form;
  EXPECT_NE(form.find("(-let ((f (-lambda (n) (f n)))) f)"), std::string::npos) << form;
  // The default of the marked name reaches the evaluation action's environment.
  Action::Result r{};
  recursive->execute(&r, nullptr);
  ASSERT_EQ(r.completed, 0);
  Action::Result evaluated{};
  evaluator_->answers.push_back(reinterpret_cast<sAnyval*>(sComplexOne));
  static_cast<Action*>(r.value)->execute(&evaluated, nullptr);
  ASSERT_NE(evaluator_->environment, nullptr);
  EXPECT_EQ(text(evaluator_->environment->lookup("f-f-")), "\"-undefined\"");

  Action* bad = action("(g 2)", "3");
  EXPECT_EQ(names(bad), "");
  EXPECT_EQ(compiled(bad), "(-mkError \"cannot be defined\")");
}

TEST_F(CompileActionTest, GlobalsGoThroughCompile10) {
  compiler_->free = {"TOL", "y"};
  Action* reader = action(nullptr, "(-plus TOL y)");
  Action::Result r{};
  reader->execute(&r, nullptr);
  ASSERT_EQ(compiler_->sources.size(), 1u);
  EXPECT_EQ(compiler_->sources[0],
            "(Compile10 (-mkEnv (-mkListOfUV (-mkListOfUV (-COMPILE_LITERAL TOL) TOL))) "
            "(-COMPILE_LITERAL (-plus TOL y)))");
  EXPECT_TRUE(compiler_->with_environment[0]);
  // Names only the worksheet knows are no globals.
  compiler_->free = {"y"};
  compiler_->sources.clear();
  action(nullptr, "y")->execute(&r, nullptr);
  EXPECT_EQ(compiler_->sources.size(), 1u);
  // The used names are the compiled program's parameters.
  compiler_->free = {"a-r-", "b"};
  Cons* used = action(nullptr, "(-plus a b)")->used_names();
  EXPECT_EQ(text(reinterpret_cast<Anyval*>(aList::mk(gc(), used, 0))), "(b a)");
}

// The free names are found once for the action's life, by translation alone: its used names
// and every run after a reset (a prerequisite changed) share them. The expression is compiled
// alone only when that program is what runs, and then once; the call of "Compile10", which
// carries the globals' current values, is compiled on every run. A compiler that cannot
// translate alone compiles once and that program gives the names.
TEST_F(CompileActionTest, FreeNamesAreFoundOnceWithoutACompile) {
  for (const bool translates : {true, false}) {
    SCOPED_TRACE(translates ? "translating alone" : "compiling for the names");
    compiler_->translates = translates;
    compiler_->sources.clear();
    compiler_->translations.clear();
    Action::Result r{};
    compiler_->free = {"y"};
    Action* plain = action("x", "(-plus y 1)");
    plain->used_names();
    plain->execute(&r, nullptr);
    plain->execute(&r, nullptr);
    EXPECT_EQ(compiler_->sources.size(), 1u);
    EXPECT_EQ(compiler_->translations.size(), translates ? 1u : 0u);
    compiler_->sources.clear();
    compiler_->translations.clear();
    compiler_->free = {"TOL", "y"};
    Action* reader = action(nullptr, "(-plus TOL y)");
    EXPECT_EQ(text(reinterpret_cast<Anyval*>(aList::mk(gc(), reader->used_names(), 0))), "(y TOL)");
    reader->execute(&r, nullptr);
    reader->execute(&r, nullptr);
    const size_t alone = translates ? 0 : 1;
    ASSERT_EQ(compiler_->sources.size(), alone + 2);
    if (translates) EXPECT_EQ(compiler_->translations, std::vector<std::string>{"(-plus TOL y)"});
    else EXPECT_EQ(compiler_->sources[0], "(-plus TOL y)");
    EXPECT_EQ(compiler_->sources[alone], compiler_->sources[alone + 1]);
    EXPECT_NE(compiler_->sources[alone].find("Compile10"), std::string::npos);
  }
}

// Run in a position's environment, the expression is compiled with the globals' values as the
// position sees them, and that program is what the evaluation action runs: no "Compile10"
// program in between. A global the evaluator would not bind as a plain value still goes through
// "Compile10".
TEST_F(CompileActionTest, GlobalsBoundInThePositionsEnvironment) {
  compiler_->free = {"TOL", "y"};
  compiler_->flags_with_environment = 0x40;
  Environment* position = environment_of(make_table_env(
      gc(), cons_list_of(gc(), 2, read("(TOL 0.5)"), read("(y 2)"))));
  Action::Result r{};
  action(nullptr, "(-plus TOL y)")->execute(&r, position);
  ASSERT_EQ(compiler_->sources.size(), 1u);
  EXPECT_EQ(compiler_->sources[0], "(-plus TOL y)");
  ASSERT_NE(compiler_->environment, nullptr);
  EXPECT_EQ(text(compiler_->environment->lookup("TOL")), "0.5");
  EXPECT_EQ(compiler_->environment->lookup("y"), nullptr) << "worksheet names stay free";
  ASSERT_EQ(r.completed, 0);
  evaluator_->answers.push_back(reinterpret_cast<sAnyval*>(sComplexOne));
  Action::Result evaluated{};
  static_cast<Action*>(r.value)->execute(&evaluated, position);
  EXPECT_EQ(evaluated.completed, 1);
  EXPECT_EQ(evaluator_->calls, 1);

  struct Case {
    const char* what;
    Anyval* tol;
    uint32_t flags;
  } fallbacks[] = {{"an error", reinterpret_cast<Anyval*>(mkError(gc(), "bad", 0, 0)), 0x40},
                   {"no program run in its environment", read("0.5"), 0}};
  for (const Case& c : fallbacks) {
    SCOPED_TRACE(c.what);
    compiler_->sources.clear();
    compiler_->flags_with_environment = c.flags;
    Anyval* cell = reinterpret_cast<Anyval*>(
        aList::mk(gc(), cons_list_of(gc(), 2, read("TOL"), c.tol), 0));
    Environment* odd = environment_of(make_table_env(gc(), Cons::mk(gc(), cell, nullptr)));
    action(nullptr, "(-plus TOL y)")->execute(&r, odd);
    ASSERT_FALSE(compiler_->sources.empty());
    EXPECT_NE(compiler_->sources.back().find("Compile10"), std::string::npos);
  }
}

// A program compiled with the globals' values is kept, and the action lets its expression go
// until it compiles again: a run with the same values takes the kept program, one with another
// value (a value read again is another value) compiles the same expression again, built
// afresh from the sides.
TEST_F(CompileActionTest, AKeptProgramsExpressionIsBuiltAgainWhenNeeded) {
  compiler_->free = {"TOL", "y"};
  compiler_->flags_with_environment = 0x40;
  const auto position = [&](const char* tol) {
    return environment_of(make_table_env(
        gc(), cons_list_of(gc(), 2, read(tol), read("(y 2)"))));
  };
  for (const char* lhs : {"x", "(-SUBSCRIPT v (i))"}) {
    SCOPED_TRACE(lhs);
    compiler_->sources.clear();
    Action* definition = action(lhs, "(-plus TOL y)");
    Action::Result r{};
    Environment* same = position("(TOL 0.5)");
    definition->execute(&r, same);
    ASSERT_EQ(compiler_->sources.size(), 1u);
    GC_gcollect();  // the let-go expression is no longer reachable
    definition->execute(&r, same);
    EXPECT_EQ(compiler_->sources.size(), 1u) << "the kept program";
    definition->execute(&r, position("(TOL 0.25)"));
    ASSERT_EQ(compiler_->sources.size(), 2u);
    EXPECT_EQ(compiler_->sources[1], compiler_->sources[0]);
    EXPECT_EQ(names(definition), lhs[0] == 'x' ? "x" : "v");
  }
}

TEST_F(CompileActionTest, EvaluationActions) {
  Anyval* lambda = reinterpret_cast<Anyval*>(
      aLambda::mk(gc(), nullptr, nullptr, nullptr, nullptr, 0, 0, 0u, nullptr));
  // A result lambda marked as a top-level program continues as another evaluation.
  aLambda* next = aLambda::mk(gc(), nullptr, nullptr, nullptr, nullptr, 0, 0, 0x40u, nullptr);
  evaluator_->answers.push_back(reinterpret_cast<sAnyval*>(next));
  Action* first = new_eval_action(gc(), lambda, evaluator_.Get(), nullptr);
  Action::Result r{};
  first->execute(&r, nullptr);
  EXPECT_EQ(r.completed, 0);
  // An interruption is thrown, any other error is a value.
  evaluator_->answers = {reinterpret_cast<sAnyval*>(mkError(gc(), "interrupted", 0, 0))};
  EXPECT_THROW(first->execute(&r, nullptr), aError*);
  evaluator_->answers = {reinterpret_cast<sAnyval*>(mkError(gc(), "other", 0, 0))};
  first->execute(&r, nullptr);
  EXPECT_EQ(r.completed, 1);
  evaluator_->fail = true;
  first->execute(&r, nullptr);
  EXPECT_EQ(r.completed, 1);
  EXPECT_TRUE(is_kind(static_cast<sAnyval*>(r.value), Err));
  // A list keeps its count word and its united matrices become united values.
  Anyval* list = read("(1 2)");
  as<sList>(list)->_error = 7;
  Anyval* mapped = map_value_leaves(gc(), [](ItsAllocator*, Anyval* v) { return v; }, list);
  EXPECT_NE(mapped, list);
  EXPECT_EQ(as<sList>(mapped)->_error, 7);
  EXPECT_EQ(text(mapped), "(1 2)");
}

}  // namespace
