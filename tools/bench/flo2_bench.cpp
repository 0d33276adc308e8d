// The script language beside python3: a loop of 10^6 iterations, and a 200 x 200 matrix
// product beside numpy. The peers time their own work (interpreter start-up and numpy's first
// product excluded).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "flo2/execute.h"
#include "flo2/module.h"
#include "flo2/parser.h"

namespace {

void compile(CModule& root, const std::string& text) {
  std::istringstream in(text);
  CParser parser(&in, "bench");
  int debug = 0;
  while (parser.lineParse(&root, &debug) == 1) {
  }
}

void run(CModule& root, benchmark::State& state) {
  CExecute exec(&root, nullptr, nullptr);
  while (exec.step()) {
  }
  if (exec.checkErrorState()) state.SkipWithError(exec.getErrorString());
}

// Seconds that python3 reports for its own timed work.
double python_seconds(const char* program) {
  const std::string command = std::string("/usr/bin/python3 -c \"") + program + "\"";
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return -1;
  double seconds = -1;
  if (std::fscanf(p, "%lf", &seconds) != 1) seconds = -1;
  ::pclose(p);
  return seconds;
}

void BM_ScriptLoop(benchmark::State& state) {
  for (auto _ : state) {
    CModule root;
    compile(root, "s = 0;\nfor i in 1:1000000\n s = s + i;\nend\n");
    run(root, state);
  }
}
BENCHMARK(BM_ScriptLoop)->Unit(benchmark::kMillisecond);

void BM_PythonLoop(benchmark::State& state) {
  for (auto _ : state) {
    const double s = python_seconds(
        "import time\nt = time.perf_counter()\ns = 0\nfor i in range(1, 1000001):\n    s = s + i\n"
        "print(time.perf_counter() - t)");
    if (s < 0) state.SkipWithError("python3 did not answer");
    state.SetIterationTime(s);
  }
}
BENCHMARK(BM_PythonLoop)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScriptMatrixProduct200(benchmark::State& state) {
  CModule values;
  compile(values, "A = new(200, 200) + 1.5; B = new(200, 200) - 0.5;\n");
  run(values, state);
  CModule root;
  compile(root, "C = A * B;\n");
  root.setDataValuefromSymbol("A", values.getDataValuefromSymbol("A"));
  root.setDataValuefromSymbol("B", values.getDataValuefromSymbol("B"));
  CExecute exec(&root, nullptr, nullptr);
  for (auto _ : state) {
    exec.reset();
    while (exec.step()) {
    }
  }
  if (exec.checkErrorState()) state.SkipWithError(exec.getErrorString());
}
BENCHMARK(BM_ScriptMatrixProduct200)->Unit(benchmark::kMillisecond);

void BM_NumpyMatrixProduct200(benchmark::State& state) {
  for (auto _ : state) {
    const double s = python_seconds(
        "import time, numpy\nA = numpy.full((200, 200), 1.5)\nB = numpy.full((200, 200), -0.5)\n"
        "C = A @ B\nt = time.perf_counter()\nC = A @ B\nprint(time.perf_counter() - t)");
    if (s < 0) state.SkipWithError("python3 with numpy did not answer");
    state.SetIterationTime(s);
  }
}
BENCHMARK(BM_NumpyMatrixProduct200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
