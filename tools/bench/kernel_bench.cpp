// The symbolic kernel's cost per statement: a statement in its own process forked from the
// prepared state, against the same statement evaluated in the kernel process itself (what a
// statement cost before statements had processes of their own), and a typical keyword.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/symbolic_kernel.h"

namespace {

void collect(void* data, int tag, const char* text) {
  if (tag == TS_KERNEL_TEXT_OUTPUT) *static_cast<std::string*>(data) += text;
}

int32_t kernel() {
  static const int32_t k = [] {
    const char* args[] = {"maple", "-b", TS_KERNEL_LIBRARY_FOLDER};
    char message[TS_KERNEL_MESSAGE_SIZE];
    const int32_t started = ts_kernel_start(3, const_cast<char**>(args), message);
    if (started == 0) std::abort();
    TsKernelCallbacks callbacks{};
    callbacks.text = collect;
    std::string out;
    ts_kernel_prepare(started, "readlib(tessary);Digits:=20;", &callbacks, &out);
    if (out.empty()) std::abort();
    return started;
  }();
  return k;
}

void run(benchmark::State& state, const char* statement, bool prepared) {
  TsKernelCallbacks callbacks{};
  callbacks.text = collect;
  const int32_t k = kernel();
  for (auto _ : state) {
    std::string out;
    if (prepared) ts_kernel_prepare(k, statement, &callbacks, &out);
    else ts_kernel_evaluate(k, statement, &callbacks, &out);
    if (out.empty()) state.SkipWithError("no answer");
    benchmark::DoNotOptimize(out);
  }
}

void BM_StatementInItsOwnProcess(benchmark::State& state) { run(state, "1+1;", false); }
void BM_StatementInTheKernelProcess(benchmark::State& state) { run(state, "1+1;", true); }
void BM_SolveKeyword(benchmark::State& state) { run(state, "ts_eval(m*x = 2, solve, [x]);", false); }

BENCHMARK(BM_StatementInItsOwnProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementInTheKernelProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveKeyword)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
