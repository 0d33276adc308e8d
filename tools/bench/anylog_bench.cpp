// The rule engine: naive reverse of a 30-element list (496 logical inferences a run), the
// classic measure of logical inferences per second; queries and engine construction.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "collector/garbage_collector.h"
#include "platform/class_table.h"
#include "rules/anylog.h"
#include "valuetemplates/template_reader.h"

// The collector module's class factory entry (linked directly).
extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object);

namespace {

constexpr double INFERENCES_PER_RUN = 496;  // naive reverse of 30 elements

const std::vector<const char*> NREV = {
    "((app () $l $l))",
    "((app ($h | $t) $l ($h | $r)) (app $t $l $r))",
    "((nrev () ()))",
    "((nrev ($h | $t) $r) (nrev $t $rt) (app $rt ($h) $r))",
    // $n runs of nrev driven by backtracking: each run fails at (no 2), so the heap is
    // taken back every time; the second clause answers when the runs are done.
    "((bench $n $l) (rep $n) (nrev $l $r) (no 2))",
    "((bench $n $l))",
    "((rep $n) (> $n 0))",
    "((rep $n) (> $n 1) (incr $m $n) (rep $m))",
    "((no 1))",
};

// Engines find the collector by its ProgID: put the class into this process's table.
void register_collector() {
  static const bool done = [] {
    ts::ComPtr<IClassFactory> factory;
    if (DllGetClassObject(CLSID_GarbageCollector, IClassFactory::iid,
                          reinterpret_cast<void**>(&factory)) != S_OK ||
        FAILED(ts::register_class(CLSID_GarbageCollector, "Orvantis.GarbageCollector11",
                                  factory.Get()))) {
      std::fprintf(stderr, "anylog_bench: cannot register the collector\n");
      std::exit(1);
    }
    return true;
  }();
  (void)done;
}

std::unique_ptr<AnyLog> engine(const std::vector<const char*>& rules) {
  register_collector();
  std::vector<const char*> table(rules);
  table.push_back(nullptr);
  return std::make_unique<AnyLog>(table.data(), 0, nullptr);
}

std::string list_text(int n) {
  std::string text = "(";
  for (int i = 1; i <= n; ++i) text += std::to_string(i) + (i < n ? " " : ")");
  return text;
}

// Runs of naive reverse inside one query, as a Prolog system would time them.
void BM_NaiveReverse30(benchmark::State& state) {
  auto e = engine(NREV);
  const int runs = static_cast<int>(state.range(0));
  Anyval* goal = anyval_format(e->allocator(),
                               ("(bench " + std::to_string(runs) + " " + list_text(30) + ")").c_str());
  for (auto _ : state) {
    const QueryResult r = e->query(goal);
    if (!r.success) state.SkipWithError("the benchmark query failed");
  }
  state.counters["LIPS"] = benchmark::Counter(INFERENCES_PER_RUN * runs * state.iterations(),
                                              benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NaiveReverse30)->Arg(1000)->Unit(benchmark::kMillisecond);

// One query a run: the goal's compilation and the answer's building included.
void BM_NaiveReverse30Query(benchmark::State& state) {
  auto e = engine(NREV);
  Anyval* goal = anyval_format(e->allocator(), ("(nrev " + list_text(30) + " $r)").c_str());
  for (auto _ : state) {
    const QueryResult r = e->query(goal);
    if (!r.success) state.SkipWithError("the benchmark query failed");
    benchmark::DoNotOptimize(r.bindings.begin()->second);
  }
  state.counters["LIPS"] =
      benchmark::Counter(INFERENCES_PER_RUN * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NaiveReverse30Query)->Unit(benchmark::kMicrosecond);

// Building an engine: its own collector instance, reading and compiling the rules.
void BM_EngineConstruction(benchmark::State& state) {
  register_collector();
  for (auto _ : state) benchmark::DoNotOptimize(engine(NREV));
}
BENCHMARK(BM_EngineConstruction)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
