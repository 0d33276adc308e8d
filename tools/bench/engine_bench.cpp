// The engine runtime: a recursive user function (fib 20), a chain of 1,000 definitions
// recomputed after its first definition changes, and a program loop summing i^2 for
// i = 1 .. 10^6.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "collector/garbage_collector.h"
#include "platform/class_table.h"
#include "platform/module.h"
#include "runtime/core_compute_eng.h"
#include "runtime/execute.h"
#include "runtime/instruction_builders.h"
#include "step_compiler.h"
#include "valuehelpers/value_kinds.h"
#include "xfn/parse_anyval.h"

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

void BM_Fib20(benchmark::State& state) {
  Anyval* fib = fib_function();
  int32_t seed = 1;
  for (auto _ : state) {
    Execute e(collector(), allocator(), nullptr, nullptr, nullptr, nullptr, &seed, 0, 4, nullptr,
              nullptr);
    sAnyval* out = nullptr;
    e.EvalLambdaByRef(as<sLambda>(fib), cells({fib, num(20)}), &out);
    if (!is_kind(out, Num) || as<sComplex>(out)->data.rp != 6765) state.SkipWithError("fib 20");
  }
}
BENCHMARK(BM_Fib20)->Unit(benchmark::kMillisecond);

void BM_SumOfSquaresLoop(benchmark::State& state) {
  Anyval* f = sum_of_squares_function();
  Anyval* range = value_of(aRange::mk(allocator(), num(1), num(2), num(1e6)));
  int32_t seed = 1;
  for (auto _ : state) {
    Execute e(collector(), allocator(), nullptr, nullptr, nullptr, nullptr, &seed, 0, 4, nullptr,
              nullptr);
    sAnyval* out = nullptr;
    e.EvalLambdaByRef(as<sLambda>(f), cells({range}), &out);
    if (!is_kind(out, Num)) state.SkipWithError("sum");
  }
}
BENCHMARK(BM_SumOfSquaresLoop)->Unit(benchmark::kMillisecond);

// One evaluator made and destroyed: every evaluation of a request pays this.
void BM_EvaluatorSetUp(benchmark::State& state) {
  int32_t seed = 1;
  for (auto _ : state) {
    Execute e(collector(), allocator(), nullptr, nullptr, nullptr, nullptr, &seed, 0, 4, nullptr,
              nullptr);
    benchmark::DoNotOptimize(e.stack_pointer());
  }
}
BENCHMARK(BM_EvaluatorSetUp);

// x1 := 1, x2 := x1 + 1, ... x1000 := x999 + 1, then an evaluation of x1000: each round
// changes x1 and reads the evaluation again.
void BM_ChainOf1000Recomputed(benchmark::State& state) {
  runtime_test::StepCompiler::Installed compiler;
  ts::ComPtr<CCoreComputeEng> engine = ts::make_com<CCoreComputeEng>();
  engine->Initialize(10, 1, collector(), nullptr, nullptr, nullptr);
  ItsAllocator* gc = allocator();
  const auto define = [&](const std::string& lhs, const std::string& rhs) {
    return ceComputeRequest::mk(gc, Defn::mk(gc, parseAnyval(gc, lhs.c_str()),
                                             parseAnyval(gc, rhs.c_str())),
                                false);
  };
  int32_t first = 0, h = 0;
  engine->addAfter(REQUEST_LAST, define("x1", "1"), &first);
  for (int k = 2; k <= 1000; ++k)
    engine->addAfter(REQUEST_LAST,
                     define("x" + std::to_string(k), "(-plus x" + std::to_string(k - 1) + " 1)"),
                     &h);
  int32_t reader = 0;
  engine->addAfter(REQUEST_LAST,
                   ceComputeRequest::mk(gc, _Eval, parseAnyval(gc, "x1000"), nullptr, nullptr,
                                        false),
                   &reader);
  sAnyval* v = nullptr;
  engine->getValue(reader, &v);
  int round = 0;
  for (auto _ : state) {
    engine->update(first, define("x1", std::to_string(++round)));
    engine->getValue(reader, &v);
  }
  engine->Unload();
}
BENCHMARK(BM_ChainOf1000Recomputed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
