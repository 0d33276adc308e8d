// The engine: requests through the engine object, the compiler and the evaluator (a recursive
// user function fib 20, a chain of 1,000 definitions recomputed after its first definition
// changes, a program loop summing i^2 for i = 1 .. 10^6), the same computations as programs
// built by hand for the interpreter alone, and the set-up of one evaluator. The engine finds
// its compiler and packs through the registry of TESSARY_HOME, the build's home folder unless
// set. A benchmark whose answer is wrong stops with an error naming the value read back.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "collector/garbage_collector.h"
#include "platform/class_table.h"
#include "platform/module.h"
#include "runtime/core_compute_eng.h"
#include "runtime/execute.h"
#include "core/builtin_lookup.h"
#include "core/instruction_builders.h"
#include "testsupport/core_text.h"
#include "testsupport/step_compiler.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/parse_anyval.h"

namespace {

IGarbageCollector* collector() {
  static IGarbageCollector* object = [] {
    using GetClassObject = HRESULT (*)(REFCLSID, REFIID, void**);
    HMODULE module = LoadLibraryA("collector.dll");
    auto get = module ? reinterpret_cast<GetClassObject>(GetProcAddress(module, "DllGetClassObject"))
                      : nullptr;
    ts::ComPtr<IClassFactory> factory;
    void* made = nullptr;
    if (get == nullptr ||
        get(CLSID_GarbageCollector, IClassFactory::iid, reinterpret_cast<void**>(&factory)) != S_OK ||
        factory->CreateInstance(nullptr, IGarbageCollector::iid, &made) != S_OK) {
      std::fprintf(stderr, "engine_bench: cannot create the collector object\n");
      std::exit(1);
    }
    return static_cast<IGarbageCollector*>(made);
  }();
  return object;
}

ItsAllocator* allocator() {
  static ItsAllocator* gc = [] {
    void* made = nullptr;
    collector()->QueryInterface(ItsAllocator::iid, &made);
    return static_cast<ItsAllocator*>(made);
  }();
  return gc;
}

// Stops the benchmark unless `v` (or the value part of a value with units) is the number
// `want`, within `tolerance` relative to it.
void expect_number(benchmark::State& state, const char* what, const sAnyval* v, double want,
                   double tolerance = 0) {
  if (is_kind(v, APair)) v = as<sPair>(v)->_first;
  if (is_kind(v, Num) && std::abs(as<sComplex>(v)->data.rp - want) <= tolerance * std::abs(want))
    return;
  char expected[32];
  std::snprintf(expected, sizeof expected, "%.17g", want);
  state.SkipWithError(
      (std::string(what) + ": read back " + ts::testing::core_text(v) + ", expected " + expected)
          .c_str());
}

// Sum of i^2 for i = 1 .. 10^6; summed term by term in doubles, so compared within the
// rounding of 10^6 additions.
constexpr double kSumOfSquares = 1e6 * (1e6 + 1) * (2e6 + 1) / 6;
constexpr double kSumTolerance = 1e-9;

Anyval* num(double x) { return value_of(make_number(allocator(), x, 0)); }
Anyval* reg(intptr_t r) { return operand_word(r); }
Anyval* local(const char* name, int16_t slot) {
  return value_of(aIdentifier::mk(allocator(), name, sLocalDef{slot, 0}));
}
Cons* cells(std::initializer_list<Anyval*> values) {
  Cons* chain = nullptr;
  for (auto it = std::rbegin(values); it != std::rend(values); ++it)
    chain = Cons::mk(allocator(), *it, chain);
  return chain;
}
Anyval* step(int32_t opcode, Anyval* a, Anyval* b = nullptr, Anyval* d = nullptr) {
  aOpCode* op = make_operator_instruction(allocator(), opcode, nullptr, d, 0);
  op->Params[0] = a;
  op->Params[1] = b;
  return value_of(op);
}
Anyval* lambda(int arity, int locals, Anyval* body) {
  Cons* params = nullptr;
  for (int k = arity - 1; k >= 0; --k)
    params = Cons::mk(allocator(), local("p", static_cast<int16_t>(locals + 2 + k)), params);
  return value_of(aLambda::mk(allocator(), params, body, nullptr, nullptr, arity + locals, 0, 0u,
                              nullptr));
}

// fib(self, n): n for n < 2, else self(self, n - 1) + self(self, n - 2). Registers: t1 .. t5,
// self 7, n 8.
Anyval* fib_function() {
  ItsAllocator* gc = allocator();
  Anyval* self = local("self", 7);
  Anyval* body = make_program_vector(
      gc, cells({step(OP_TEST_NOT, num(8), reg(8)),
                 step(OP_MINUS, reg(8), num(1), reg(1)),
                 step(OP_TEST_NOT, num(8), reg(1)),
                 make_call_instruction(gc, self, cells({self, reg(1)}), reg(2), 0, 0, 0, 0),
                 step(OP_MINUS, reg(8), num(2), reg(3)),
                 make_call_instruction(gc, self, cells({self, reg(3)}), reg(4), 0, 0, 0, 0),
                 step(OP_PLUS, reg(2), reg(4), reg(5)),
                 step(OP_RETURN, reg(5)),
                 step(OP_RETURN, reg(8))}));
  return lambda(2, 5, body);
}

// sum of i^2 for i = 1 .. n (register 6).
Anyval* sum_of_squares_function() {
  Anyval* body = make_program_vector(
      allocator(), cells({step(OP_MOVE_LIT, num(0), nullptr, reg(1)),
                          step(OP_ITERATOR, reg(6), num(1), reg(4)),
                          step(OP_FIRST, reg(4), nullptr, reg(2)),
                          step(OP_TIMES, reg(2), reg(2), reg(3)),
                          step(OP_PLUS, reg(1), reg(3), reg(1)),
                          step(OP_ITERATE, num(3), reg(4), reg(2)),
                          step(OP_RETURN, reg(1))}));
  return lambda(1, 4, body);
}

void BM_Fib20ProgramBuiltByHand(benchmark::State& state) {
  Anyval* fib = fib_function();
  int32_t seed = 1;
  for (auto _ : state) {
    Execute e(collector(), allocator(), nullptr, nullptr, nullptr, &seed, 0, 4, nullptr,
              nullptr);
    sAnyval* out = nullptr;
    e.EvalLambdaByRef(as<sLambda>(fib), cells({fib, num(20)}), &out);
    expect_number(state, "fib 20", out, 6765);
  }
}
BENCHMARK(BM_Fib20ProgramBuiltByHand)->Unit(benchmark::kMillisecond);

void BM_SumOfSquaresLoopBuiltByHand(benchmark::State& state) {
  Anyval* f = sum_of_squares_function();
  Anyval* range = value_of(aRange::mk(allocator(), num(1), num(2), num(1e6)));
  int32_t seed = 1;
  for (auto _ : state) {
    Execute e(collector(), allocator(), nullptr, nullptr, nullptr, &seed, 0, 4, nullptr,
              nullptr);
    sAnyval* out = nullptr;
    e.EvalLambdaByRef(as<sLambda>(f), cells({range}), &out);
    expect_number(state, "sum", out, kSumOfSquares, kSumTolerance);
  }
}
BENCHMARK(BM_SumOfSquaresLoopBuiltByHand)->Unit(benchmark::kMillisecond);

// One evaluator made and destroyed: every evaluation of a request pays this.
void BM_EvaluatorSetUp(benchmark::State& state) {
  int32_t seed = 1;
  for (auto _ : state) {
    Execute e(collector(), allocator(), nullptr, nullptr, nullptr, &seed, 0, 4, nullptr,
              nullptr);
    benchmark::DoNotOptimize(e.stack_pointer());
  }
}
BENCHMARK(BM_EvaluatorSetUp);

// An engine over the packs of the build registry (TESSARY_HOME), with the real compiler.
class Worksheet {
 public:
  explicit Worksheet(IGarbageCollector* collector)
      : engine_(ts::make_com<CCoreComputeEng>()), gc_(allocator()) {
    engine_->Initialize(10, 1, collector, nullptr, nullptr, nullptr);
    engine_->put_ORIGIN(0);
  }
  ~Worksheet() { engine_->Unload(); }
  int32_t define(const std::string& lhs, const std::string& rhs) {
    int32_t h = 0;
    engine_->addAfter(REQUEST_LAST,
                      ceComputeRequest::mk(gc_, Defn::mk(gc_, parseAnyval(gc_, lhs.c_str()),
                                                         parseAnyval(gc_, rhs.c_str())),
                                           false),
                      &h);
    return h;
  }
  sceComputeRequest* evaluation(const char* text) {
    return ceComputeRequest::mk(gc_, _Eval, parseAnyval(gc_, text), nullptr, nullptr, false);
  }
  int32_t evaluate(const char* text) {
    int32_t h = 0;
    engine_->addAfter(REQUEST_LAST, evaluation(text), &h);
    return h;
  }
  sAnyval* value(int32_t h) {
    sAnyval* v = nullptr;
    engine_->getValue(h, &v);
    return v;
  }
  CCoreComputeEng* engine() { return engine_.Get(); }

 private:
  ts::ComPtr<CCoreComputeEng> engine_;
  ItsAllocator* gc_;
};

// fib := (-lambda (n) ...) defined once; the evaluation fib(20) is updated and read again.
void BM_Fib20AsRequests(benchmark::State& state) {
  Worksheet sheet(collector());
  sheet.define("fib", "(-lambda (n) (if (-lthan n 2) n (-plus (fib (-sub n 1)) (fib (-sub n 2)))))");
  const int32_t e = sheet.evaluate("(fib 20)");
  for (auto _ : state) {
    sheet.engine()->update(e, sheet.evaluation("(fib 20)"));
    expect_number(state, "fib 20", sheet.value(e), 6765);
  }
}
BENCHMARK(BM_Fib20AsRequests)->Unit(benchmark::kMillisecond);

// s := a program with a for loop over 1 .. n; s(10^6) evaluated again each round.
void BM_SumOfSquaresLoopAsRequests(benchmark::State& state) {
  Worksheet sheet(collector());
  sheet.define("s", "(-lambda (n) (-sequence ((-localassign acc 0) "
                    "(-for i (-range 1 n) (-localassign acc (-plus acc (-mult i i)))) acc)))");
  const int32_t e = sheet.evaluate("(s 1000000)");
  for (auto _ : state) {
    sheet.engine()->update(e, sheet.evaluation("(s 1000000)"));
    expect_number(state, "sum", sheet.value(e), kSumOfSquares, kSumTolerance);
  }
}
BENCHMARK(BM_SumOfSquaresLoopAsRequests)->Unit(benchmark::kMillisecond);

// x1 := 1, x2 := x1 + 1, ... x1000 := x999 + 1 and an evaluation of x1000: each round
// changes x1 and reads the evaluation again, which recompiles and recomputes the chain.
void BM_ChainOf1000Recomputed(benchmark::State& state) {
  Worksheet sheet(collector());
  const int32_t first = sheet.define("x1", "1");
  for (int k = 2; k <= 1000; ++k)
    sheet.define("x" + std::to_string(k), "(-plus x" + std::to_string(k - 1) + " 1)");
  const int32_t reader = sheet.evaluate("x1000");
  sheet.value(reader);
  int round = 0;
  for (auto _ : state) {
    ++round;
    sheet.engine()->update(first, ceComputeRequest::mk(allocator(),
                                                       Defn::mk(allocator(),
                                                                parseAnyval(allocator(), "x1"),
                                                                num(round)),
                                                       false));
    expect_number(state, "chain", sheet.value(reader), round + 999);
  }
}
BENCHMARK(BM_ChainOf1000Recomputed)->Unit(benchmark::kMillisecond);

// The same chain with the stand-in compiler: the engine and the dependency manager alone.
void BM_ChainOf1000RecomputedStandInCompiler(benchmark::State& state) {
  ts::testing::StepCompiler::Installed compiler;
  Worksheet sheet(collector());
  const int32_t first = sheet.define("x1", "1");
  for (int k = 2; k <= 1000; ++k)
    sheet.define("x" + std::to_string(k), "(-plus x" + std::to_string(k - 1) + " 1)");
  const int32_t reader = sheet.evaluate("x1000");
  sheet.value(reader);
  int round = 0;
  for (auto _ : state) {
    ++round;
    sheet.engine()->update(first, ceComputeRequest::mk(allocator(),
                                                       Defn::mk(allocator(),
                                                                parseAnyval(allocator(), "x1"),
                                                                num(round)),
                                                       false));
    expect_number(state, "chain", sheet.value(reader), round + 999);
  }
}
BENCHMARK(BM_ChainOf1000RecomputedStandInCompiler)->Unit(benchmark::kMillisecond);

// v[i := i / 2 over 10^6 elements defined once; each round evaluates the last element of
// vectorize(v * v + 1) again.
void BM_VectorSquarePlusOneAsRequests(benchmark::State& state) {
  constexpr int kLast = 999999;
  constexpr const char* kRead = "(-SUBSCRIPT (-vectorize (-plus (-mult v v) 1)) (999999))";
  Worksheet sheet(collector());
  sheet.define("i", "(-range 0 999999)");
  sheet.define("(-SUBSCRIPT v (i))", "(-mult i 0.5)");
  const int32_t e = sheet.evaluate(kRead);
  sheet.value(e);
  for (auto _ : state) {
    sheet.engine()->update(e, sheet.evaluation(kRead));
    expect_number(state, "w", sheet.value(e), 0.25 * kLast * kLast + 1);
  }
  state.SetItemsProcessed(state.iterations() * (kLast + 1));
}
BENCHMARK(BM_VectorSquarePlusOneAsRequests)->Unit(benchmark::kMillisecond);

// An elementary built-in applied element by element (the vectorize operator) to a real vector
// of 10^6 elements in (offset, offset + 1): one call of its vector form, over the real plane
// where every answer is real, else over both planes (square roots and logarithms of negatives).
void BM_VectorisedElementaryFunction(benchmark::State& state, const char* name, double offset) {
  constexpr int32_t kElements = 1000000;
  sXfnFuncInfo* record = nullptr;
  if (FAILED(lookup_function_info(nullptr, name, &record)) || record == nullptr) {
    state.SkipWithError("no such built-in");
    return;
  }
  Anyval* f = value_of(aFunction::mk(allocator(), *record, nullptr));
  aMatrix* v = aMatrix::mk(allocator(), kElements, 1, nullptr, nullptr);
  for (int32_t k = 0; k < kElements; ++k) v->data.rvp[k] = offset + (k + 0.5) / kElements;
  int32_t seed = 1;
  for (auto _ : state) {
    Execute e(collector(), allocator(), nullptr, nullptr, nullptr, &seed, 0, 4, nullptr,
              nullptr);
    Execute::Word args[1] = {value_of(v)};
    Anyval* out = e.apply_vectorised(f, args, 1);
    if (!is_kind(out, Mat) || as<sMatrix>(out)->data.dims[0] != kElements) {
      state.SkipWithError("the answer is no vector of 10^6 elements");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK_CAPTURE(BM_VectorisedElementaryFunction, sin, "sin", 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VectorisedElementaryFunction, exp, "exp", 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VectorisedElementaryFunction, ln, "ln", 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VectorisedElementaryFunction, sqrt, "-sqrt", 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VectorisedElementaryFunction, sqrt_of_negatives, "-sqrt", -1.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VectorisedElementaryFunction, ln_of_negatives, "ln", -1.0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("TESSARY_HOME", TS_BUILD_HOME, 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
