// Compiling and evaluating through the engine's call-back, environments for compilation,
// notifications, the collector's generation and big numbers.
#include <cfenv>
#include <cmath>
#include <functional>
#include <vector>

#include "cengxfn/compile.h"
#include "cengxfn_fixture.h"
#include "entries.h"
#include "platform/com_object.h"
#include "testsupport/fake_engine.h"
#include "valuehelpers/environment.h"
#include "values/constants.h"
#include "values/engine_callback.h"

namespace cengxfn_test {
namespace {

// The engine's call-back with each answer given by a hook; calls are logged.
class HookEngine : public ts::testing::FakeEngine {
 public:
  std::function<HRESULT(sAnyval* env, sAnyval* source, sAnyval** out)> compile;
  std::function<HRESULT(sLambda* f, sAnyval* env, sAnyval** out)> eval_in_env;
  std::function<HRESULT(sLambda* f, sAnyval** out)> eval;
  ts::gc_vector<sAnyval*> environments;  // the environments EvalLambdaInEnv received

  HRESULT Compile(sAnyval* env, sAnyval* source, sAnyval** out) override {
    return compile ? compile(env, source, out) : E_NOTIMPL;
  }
  HRESULT EvalLambdaInEnv(sLambda* f, sAnyval* env, sAnyval** out) override {
    environments.push_back(env);
    return eval_in_env ? eval_in_env(f, env, out) : E_NOTIMPL;
  }
  HRESULT EvalLambda(sLambda* f, sCons*, sAnyval** out) override {
    return eval ? eval(f, out) : E_NOTIMPL;
  }
};

class Evaluation : public CengxfnTest {
 protected:
  XfnCallContext* hooked() {
    hooked_ = {gc(), &hooks_};
    return &hooked_;
  }
  sLambda* program(Anyval* body, uint32_t flags) {
    return as<sLambda>(value(aLambda::mk(gc(), nullptr, body, body, nullptr, 0, 0, flags, nullptr)));
  }
  HookEngine hooks_;
  XfnCallContext hooked_{};
};

TEST_F(Evaluation, CompileTakesThePairsFirstElementOnlyForSourcesThatAreNoPairs) {
  hooks_.compile = [this](sAnyval*, sAnyval* source, sAnyval** out) {
    *out = value(aPair::mk(gc(), static_cast<Anyval*>(source), number(7)));
    return S_OK;
  };
  Anyval* plain = number(3);
  EXPECT_EQ(::Compile(hooked(), nullptr, plain), plain);
  Anyval* pair = value(aPair::mk(gc(), number(1), number(2)));
  Anyval* compiled = ::Compile(hooked(), nullptr, pair);
  ASSERT_TRUE(ts::testing::is_kind(compiled, APair));
  EXPECT_EQ(as<sPair>(compiled)->_first, pair);
}

TEST_F(Evaluation, CompileRunsProgramsInTheirEnvironment) {
  hooks_.compile = [this](sAnyval*, sAnyval* source, sAnyval** out) {
    *out = reinterpret_cast<sAnyval*>(program(static_cast<Anyval*>(source), 0x40));
    return S_OK;
  };
  hooks_.eval_in_env = [](sLambda* f, sAnyval*, sAnyval** out) {
    *out = f->_body;
    return S_OK;
  };
  Anyval* source = number(5);
  EXPECT_EQ(::Compile(hooked(), nullptr, source), source);
  Anyval* numeric_env = number(2);
  EXPECT_EQ(::Compile(hooked(), reinterpret_cast<GlobalList*>(numeric_env), source), source);
  ASSERT_EQ(hooks_.environments.size(), 2u);
  EXPECT_EQ(real_of(hooks_.environments[0]), 1.0);  // not a number: the static environment
  EXPECT_EQ(hooks_.environments[1], numeric_env);

  // Compile10 and CompileSE give the program itself.
  EXPECT_TRUE(ts::testing::is_kind(::Compile10(hooked(), nullptr, source), Lam));
  EXPECT_TRUE(ts::testing::is_kind(::CompileSE(hooked(), nullptr, source), Lam));

  hooks_.eval_in_env = [](sLambda*, sAnyval*, sAnyval**) { return E_FAIL; };
  EXPECT_EQ(key_of(::Compile(hooked(), nullptr, source)), "could not compile");
}

TEST_F(Evaluation, NothingCompiledIsAnError) {
  hooks_.compile = [](sAnyval*, sAnyval*, sAnyval** out) {
    *out = nullptr;
    return E_FAIL;
  };
  for (Anyval* r : {::Compile(hooked(), nullptr, number(1)), ::CompileSE(hooked(), nullptr, number(1)),
                    ::Compile10(hooked(), nullptr, number(1)),
                    ::CompileAndEval(hooked(), nullptr, number(1))}) {
    EXPECT_EQ(key_of(r), "could not compile");
    EXPECT_EQ(argno_of(r), 0);
  }
  XfnCallContext no_engine{gc(), nullptr};
  EXPECT_EQ(key_of(::Compile(&no_engine, nullptr, number(1))), "could not compile");
}

TEST_F(Evaluation, CompileAndEvalRunsInTheSameEnvironment) {
  hooks_.compile = [this](sAnyval*, sAnyval* source, sAnyval** out) {
    *out = reinterpret_cast<sAnyval*>(program(static_cast<Anyval*>(source), 0));
    return S_OK;
  };
  hooks_.eval_in_env = [](sLambda* f, sAnyval*, sAnyval** out) {
    *out = f->_body;
    return S_OK;
  };
  Anyval* env = number(4);
  Anyval* source = number(9);
  EXPECT_EQ(::CompileAndEval(hooked(), env, source), source);
  EXPECT_EQ(hooks_.environments.back(), env);
  hooks_.eval_in_env = [](sLambda*, sAnyval*, sAnyval**) { return E_FAIL; };
  EXPECT_EQ(key_of(::CompileAndEval(hooked(), env, source)), "unknown error");
}

TEST_F(Evaluation, EvaluateWrapsPlainValuesAndRunsPrograms) {
  // Without an answer from the engine, a plain value is its own value.
  Anyval* five = number(5);
  EXPECT_EQ(::Evaluate(hooked(), five), five);
  sLambda* wrapper = nullptr;
  hooks_.eval = [&](sLambda* f, sAnyval** out) {
    wrapper = f;
    *out = value(sComplexTwo);
    return S_OK;
  };
  EXPECT_EQ(::Evaluate(hooked(), five), value(sComplexTwo));
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->_body, five);
  EXPECT_EQ(wrapper->_bvs, nullptr);
  EXPECT_EQ(wrapper->_flags, 0u);

  hooks_.eval_in_env = [](sLambda* f, sAnyval*, sAnyval** out) {
    *out = f->_body;
    return S_OK;
  };
  Anyval* marked = value(program(number(8), 0x40));
  EXPECT_EQ(real_of(::Evaluate(hooked(), marked)), 8.0);
  EXPECT_EQ(real_of(hooks_.environments.back()), 1.0);
  hooks_.eval_in_env = [](sLambda*, sAnyval*, sAnyval**) { return E_FAIL; };
  EXPECT_EQ(key_of(::Evaluate(hooked(), marked)), "unknown error");
}

TEST_F(Evaluation, FloatingPointFaultsInsideEntriesAreErrors) {
  hooks_.eval = [this](sLambda*, sAnyval** out) {
    volatile double big = 1e308;
    *out = number(big * 10.0);  // raises the overflow flag
    return S_OK;
  };
  EXPECT_EQ(key_of(::Evaluate(hooked(), number(1))), "overflow");
  hooks_.eval = [this](sLambda*, sAnyval** out) {
    volatile double zero = 0.0;
    *out = number(1.0 / zero);
    return S_OK;
  };
  EXPECT_EQ(key_of(::Evaluate(hooked(), number(1))), "singularity");
  // The caller's flags are as they were.
  EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_DIVBYZERO), 0);
}

TEST_F(Evaluation, MakeEnvironmentFromNameValuePairs) {
  Anyval* not_list = cengxfn::make_environment(ctx(), number(1));
  EXPECT_EQ(key_of(not_list), "must be list");
  EXPECT_EQ(argno_of(not_list), 1);
  Anyval* bindings = read("((a 1) (\"b\" 2) 7 (c))");
  Anyval* env = cengxfn::make_environment(ctx(), bindings);
  ASSERT_TRUE(ts::testing::is_kind(env, tEnv));
  Environment* e = environment_of(env);
  EXPECT_EQ(real_of(e->lookup("a")), 1.0);
  EXPECT_EQ(real_of(e->lookup("b")), 2.0);
  EXPECT_EQ(e->lookup("c"), nullptr);
}

// A component that records what it is told.
class Recorder : public ts::ComObject<Recorder, ITsxComponent> {
 public:
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  HRESULT Eval(XfnCallContext*, int32_t n, sAnyval** inputs, sAnyval**) override {
    arity = n;
    for (int32_t k = 0; k < n; ++k) received[k] = inputs[k];
    return S_OK;
  }
  int32_t arity = -1;
  sAnyval* received[3] = {};
};

TEST_F(Evaluation, NotifyIntermediateRoundsTheStepHalfUp) {
  auto recorder = ts::make_com<Recorder>();
  Anyval* component = value(aComponent::mk(gc(), recorder.Get(), 0, 0));
  Anyval* v = number(42);
  struct Case {
    double step;
    intptr_t sent;
  };
  for (const Case& c : {Case{2.5, 3}, Case{-2.5, -2}, Case{0.4, 0}, Case{7.0, 7}}) {
    EXPECT_EQ(cengxfn::notify_intermediate(ctx(), component, number(c.step), v), v);
    ASSERT_EQ(recorder->arity, 3);
    EXPECT_EQ(recorder->received[0], value(sComplexTwo));
    EXPECT_EQ(reinterpret_cast<intptr_t>(recorder->received[1]), c.sent) << c.step;
    EXPECT_EQ(recorder->received[2], v);
  }
  // A component without the interface is not told anything; the value comes back.
  Anyval* none = value(aComponent::mk(gc(), nullptr, 0, 0));
  EXPECT_EQ(cengxfn::notify_intermediate(ctx(), none, number(1), v), v);
}

TEST_F(Evaluation, CollectorGenerationIsANumber) {
  EXPECT_TRUE(ts::testing::is_kind(cengxfn::collector_generation(ctx(), number(0)), Num));
}

TEST_F(Evaluation, BigNumbersCutToDoublePrecision) {
  auto big = [](const char* re, const char* im) {
    return value(aBigComplex::mk(gc(), re ? aString::mk(gc(), re) : nullptr,
                                 im ? aString::mk(gc(), im) : nullptr));
  };
  Anyval* z = ConvertBigComplex2ComplexTrunc(ctx(), big("1.5", "-2"));
  EXPECT_EQ(real_of(z), 1.5);
  EXPECT_EQ(imag_of(z), -2.0);
  EXPECT_EQ(key_of(ConvertBigComplex2ComplexTrunc(gc(), big("1e999", nullptr))), "overflow");
  EXPECT_EQ(key_of(ConvertBigComplex2ComplexTrunc(gc(), big("1", "-1e999"))), "overflow");
  Anyval* unreadable = ConvertBigComplex2ComplexTrunc(gc(), big("abc", "3"));
  EXPECT_EQ(real_of(unreadable), 0.0);
  EXPECT_EQ(imag_of(unreadable), 3.0);
}

}  // namespace
}  // namespace cengxfn_test
