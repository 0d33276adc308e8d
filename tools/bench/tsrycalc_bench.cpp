// Worksheets through tsrycalc beside python3: the engine benchmark's three workloads (the
// recursive fib 20, a loop summing i^2 for i = 1 .. 10^6, a chain of 1,000 definitions
// calculated, changed at its first definition and calculated again) as request scripts, each
// run as a whole program beside an equivalent python3 script run the same way; then the ratio
// tessary/python per workload. Goals: at most 1.0 for fib and the loop. Separately, in process,
// the time to recalculate the chain after its first definition changes (goal: under 50 ms).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine_link.h"
#include "valueops/parse_anyval.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Workload {
  const char* name;
  std::string tessary;  // the request script
  std::string python;   // the equivalent python3 script
};

std::string chain_script() {
  std::ostringstream s;
  s << "(-DEFINE x1 1)\n";
  for (int k = 2; k <= 1000; ++k) s << "(-DEFINE x" << k << " (-plus x" << k - 1 << " 1))\n";
  s << "(-EVAL x1000)\n@print\n@update 1 (-DEFINE x1 2)\n@print\n";
  return s.str();
}

const std::vector<Workload>& workloads() {
  static const std::vector<Workload> list = {
      {"fib20",
       "(-DEFINE fib (-lambda (n) (if (-lthan n 2) n (-plus (fib (-sub n 1)) (fib (-sub n 2))))))\n"
       "(-EVAL (fib 20))\n",
       "def fib(n):\n    return n if n < 2 else fib(n - 1) + fib(n - 2)\nprint(fib(20))\n"},
      {"loop1e6",
       "(-DEFINE sumsq (-lambda (n) (-sequence ((-localassign s 0) (-for i (-range 1 n) "
       "(-localassign s (-plus s (-mult i i)))) s))))\n(-EVAL (sumsq 1000000))\n",
       "s = 0\nfor i in range(1, 1000001):\n    s += i * i\nprint(s)\n"},
      {"chain1000", chain_script(),
       // The same chain as functions of their predecessor, calculated, changed and again.
       "import sys\nsys.setrecursionlimit(10000)\nx = {1: lambda: first}\nfor k in range(2, 1001):\n    x[k] = (lambda p: lambda: x[p]() + 1)(k - 1)\n"
       "first = 1\nprint(x[1000]())\nfirst = 2\nprint(x[1000]())\n"},
  };
  return list;
}

fs::path script_folder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("tsrycalc_bench_" + std::to_string(getpid()));
    fs::create_directories(f);
    for (const Workload& w : workloads()) {
      std::ofstream(f / (std::string(w.name) + ".req")) << w.tessary;
      std::ofstream(f / (std::string(w.name) + ".py")) << w.python;
    }
    return f;
  }();
  return folder;
}

// Wall-clock seconds of one run of the program, its output thrown away; negative on failure.
double run_program(const std::vector<std::string>& argv, bool search_path) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = search_path ? posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ)
                             : posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

std::map<std::string, double>& mean_seconds() {
  static std::map<std::string, double> means;
  return means;
}

void BM_Program(benchmark::State& state, const Workload* w, bool python) {
  const fs::path script = script_folder() / (std::string(w->name) + (python ? ".py" : ".req"));
  const std::string tsrycalc = (fs::read_symlink("/proc/self/exe").parent_path() / "tsrycalc").string();
  double total = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const double seconds = python ? run_program({"python3", script.string()}, true)
                                  : run_program({tsrycalc, script.string()}, false);
    if (seconds < 0) {
      state.SkipWithError(python ? "python3 failed" : "tsrycalc failed");
      return;
    }
    state.SetIterationTime(seconds);
    total += seconds;
    ++runs;
  }
  if (runs > 0)
    mean_seconds()[std::string(w->name) + (python ? "/python" : "/tessary")] = total / runs;
}

// The chain built once; each round changes x1 and reads x1000 again.
void BM_ChainRecalculation(benchmark::State& state) {
  tsrycalc::LinkSettings settings;
  settings.symbolic = false;
  tsrycalc::EngineLink link(settings);
  ItsAllocator* gc = link.allocator();
  auto request = [&](const std::string& text) {
    return ceComputeRequest::mk(gc, _Eval, parseAnyval(gc, text.c_str()), nullptr, nullptr, false);
  };
  const int32_t first = link.add(request("(-DEFINE x1 1)"));
  for (int k = 2; k <= 1000; ++k)
    link.add(request("(-DEFINE x" + std::to_string(k) + " (-plus x" + std::to_string(k - 1) + " 1))"));
  const int32_t reader = link.add(request("(-EVAL x1000)"));
  link.value(reader);
  int round = 0;
  double total = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    link.update(first, request("(-DEFINE x1 " + std::to_string(++round) + ")"));
    Anyval* v = link.value(reader);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!is_pseudo_pointer(v) && v != nullptr && v->type == Err) state.SkipWithError("error value");
    state.SetIterationTime(seconds);
    total += seconds;
    ++runs;
  }
  if (runs > 0) mean_seconds()["chain recalculation"] = total / runs;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("TESSARY_HOME") == nullptr) setenv("TESSARY_HOME", TS_BUILD_HOME, 1);
  for (const Workload& w : workloads()) {
    for (bool python : {false, true})
      benchmark::RegisterBenchmark(
          (std::string("BM_Program/") + w.name + (python ? "/python" : "/tessary")).c_str(),
          [w = &w, python](benchmark::State& s) { BM_Program(s, w, python); })
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_ChainRecalculation", BM_ChainRecalculation)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const auto& means = mean_seconds();
  std::printf("\n%-12s %12s %12s %8s %s\n", "workload", "tessary ms", "python ms", "ratio", "goal");
  for (const Workload& w : workloads()) {
    auto t = means.find(std::string(w.name) + "/tessary");
    auto p = means.find(std::string(w.name) + "/python");
    if (t == means.end() || p == means.end()) continue;
    const bool goal = std::string(w.name) != "chain1000";
    std::printf("%-12s %12.1f %12.1f %8.2f %s\n", w.name, t->second * 1e3, p->second * 1e3,
                t->second / p->second, goal ? (t->second <= p->second ? "<= 1.0 met" : "<= 1.0 MISSED") : "-");
  }
  if (auto c = means.find("chain recalculation"); c != means.end())
    std::printf("chain of 1,000 recalculated after its first definition changed: %.2f ms (goal < 50 ms: %s)\n",
                c->second * 1e3, c->second < 0.05 ? "met" : "MISSED");
  std::error_code ec;
  fs::remove_all(script_folder(), ec);
  return 0;
}
