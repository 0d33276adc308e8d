// The closure compiler: compile time of a small program with a loop, branches and a lambda,
// and the run time of a loop summing k^2 for k = 1 .. 10^5 compiled with the optimiser on and
// off. Run with TESSARY_HOME set to the build home (the packs and the collector are found
// through its registry).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "closure/closure_state.h"
#include "compiler/compiler.h"
#include "compiler/environments.h"
#include "platform/class_table.h"
#include "runtime/execute.h"
#include "valuehelpers/environment.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"
#include "valueops/parse_anyval.h"

namespace {

struct Setup {
  ItsAllocator* gc = nullptr;
  IFunctionManager* functions = nullptr;
  Compiler* compiler = nullptr;
};

Setup& setup() {
  static Setup s = [] {
    Setup made;
    void* object = nullptr;
    if (FAILED(ts::create_object("Orvantis.GarbageCollector11", ItsAllocator::iid, &object))) {
      std::fprintf(stderr, "closure_bench: no collector (is TESSARY_HOME the build home?)\n");
      std::exit(1);
    }
    made.gc = static_cast<ItsAllocator*>(object);
    if (FAILED(ts::create_object(PROGID_FunctionManager, IFunctionManager::iid, &object))) {
      std::fprintf(stderr, "closure_bench: no function manager\n");
      std::exit(1);
    }
    made.functions = static_cast<IFunctionManager*>(object);
    int32_t count = 0;
    made.functions->LoadAllFunctions(&count);
    if (FAILED(ts::create_object(PROGID_Compiler, ITsxComponent::iid, &object))) {
      std::fprintf(stderr, "closure_bench: no compiler component\n");
      std::exit(1);
    }
    made.compiler = static_cast<Compiler*>(static_cast<ITsxComponent*>(object));
    made.compiler->Initialize(made.gc);
    return made;
  }();
  return s;
}

// The compiled program of a request, its built-ins found through the registered packs.
Anyval* compile(const char* request) {
  Setup& s = setup();
  static const int32_t unit_system = 4;
  Anyval* environment =
      make_env_value(s.gc, new_built_in_env(s.gc, s.functions, nullptr, &unit_system));
  XfnCallContext ctx{s.gc, nullptr};
  sAnyval* inputs[2] = {environment, parseAnyval(s.gc, request)};
  sAnyval* out = nullptr;
  s.compiler->Eval(&ctx, 2, inputs, &out);
  return static_cast<Anyval*>(out);
}

constexpr const char* PROGRAM =
    "(-let ((f (-lambda (a b) (-plus (-mult a a) b)))) (-sequence ((-localassign s 0) "
    "(-for k (-range 1 n) (-localassign s (if (-lthan k 10) (f k s) (-plus s (-mult c c))))) "
    "(-onerror (-div s n) 0))))";

void BM_CompileProgram(benchmark::State& state) {
  set_closure_optimizer_enabled(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(compile(PROGRAM));
  set_closure_optimizer_enabled(true);
}
BENCHMARK(BM_CompileProgram)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_RunLoop(benchmark::State& state) {
  set_closure_optimizer_enabled(state.range(0) != 0);
  Anyval* program = compile(
      "(-sequence ((-localassign s 0) (-for k (-range 1 100000) (-localassign s (-plus s (-mult "
      "k k)))) s))");
  set_closure_optimizer_enabled(true);
  Setup& s = setup();
  Environment* environment = environment_of(make_table_env(s.gc, nullptr));
  int32_t seed = 1;
  Execute evaluator(nullptr, s.gc, nullptr, nullptr, nullptr, &seed, 0, 4, environment,
                    environment);
  Anyval* application = value_of(aApply::mk(s.gc, program, nullptr, 0));
  Anyval* sum = evaluator.evaluate(application);
  if (!is_kind(sum, Num) || as<sComplex>(sum)->data.rp != 333338333350000.0) {
    state.SkipWithError("the loop gave a wrong sum");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(evaluator.evaluate(application));
}
BENCHMARK(BM_RunLoop)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
