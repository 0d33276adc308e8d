// erf and erfc of 10^7 real numbers through the pack's value entries (a one-column matrix in,
// a new matrix out, as a worksheet calls them) beside scipy.special.erf and erfc on the same
// numbers in a numpy array; sin on both sides as the yardstick. Whole processes on both sides
// (start-up and the making of the numbers included), CPU time (user + system) of each child
// from wait4 through child_usage, repetitions interleaved, medians; besides, the CPU time each
// side spends in the call alone, as it prints it, in ns per element. The header names the
// machine: its cores and the CPU cost of a page touched for the first time.
//
//   erf_bench [--reps N] [--count N]
//   erf_bench --run erf|erfc|sin COUNT        (the pack's side, one call)
//
// scipy runs as /usr/bin/python3 (python3-scipy), never through PATH.
#include "bench_collector.h"
#include "child_runs.h"
#include "testsupport/fake_engine.h"
#include "values/views.h"
#include "xfn/erf.h"
#include "xfn/trig.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench::median;
using bench::fresh_page_us;
using bench::process_cpu;

constexpr const char* kPython = "/usr/bin/python3";
// The numbers: evenly spread over [-6, 27.3), where neither function is constant, made by the
// same double operations on both sides.
constexpr double kFrom = -6, kSpan = 33.3;
constexpr const char* kScipyRun =
    "import sys, time\n"
    "import numpy as np\n"
    "import scipy.special as sp\n"
    "n = int(sys.argv[2])\n"
    "x = -6.0 + 33.3 * np.arange(n, dtype=np.float64) / n\n"
    "f = {'erf': sp.erf, 'erfc': sp.erfc, 'sin': np.sin}[sys.argv[1]]\n"
    "t = time.process_time()\n"
    "y = f(x)\n"
    "print('cpu %.6f' % (time.process_time() - t))\n"
    "print('check %.17g' % y[n // 3])\n";

// The pack's side: one call of the entry on COUNT numbers.
int run_once(const std::string& function, long count) {
  using Entry = Anyval* (*)(XfnCallContext*, Anyval*);
  const Entry entry = function == "erf"    ? static_cast<Entry>(&Cerf)
                      : function == "erfc" ? static_cast<Entry>(&erfc)
                      : function == "sin"  ? static_cast<Entry>(&sin)
                                           : nullptr;
  if (entry == nullptr || count < 1 || count > 100'000'000) return 2;
  ItsAllocator* gc = bench_collector();
  ts::testing::FakeEngine engine;
  XfnCallContext ctx{gc, &engine};
  const int n = static_cast<int>(count);
  aMatrix* m = aMatrix::mk(gc, n, 1, nullptr, nullptr);
  for (int i = 0; i < n; ++i) m->data.rvp[i] = kFrom + kSpan * i / n;
  const double start = process_cpu();
  Anyval* out = entry(&ctx, reinterpret_cast<Anyval*>(m));
  const double cpu = process_cpu() - start;
  if (out == nullptr || out->type != Mat) {
    std::fprintf(stderr, "error: the entry answered no matrix\n");
    return 1;
  }
  std::printf("cpu %.6f\ncheck %.17g\n", cpu, reinterpret_cast<const sMatrix*>(out)->data.rvp[n / 3]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 5;
  long count = 10'000'000;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--run" && i + 2 < argc) return run_once(argv[i + 1], std::atol(argv[i + 2]));
    if (a == "--reps" && i + 1 < argc) {
      reps = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--count" && i + 1 < argc) {
      count = std::clamp(std::atol(argv[++i]), 1L, 100'000'000L);
    } else {
      std::fprintf(stderr, "usage: erf_bench [--reps N] [--count N] | --run erf|erfc|sin COUNT\n");
      return 2;
    }
  }
  char pattern[] = "/tmp/erf_benchXXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path dir = pattern;
  std::ofstream(dir / "scipy_run.py") << kScipyRun;
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  std::printf("%ld numbers over [-6, 27.3); %d interleaved repetitions, medians of CPU time; %u cores, "
              "%.2f us CPU per fresh page\n",
              count, reps, std::thread::hardware_concurrency(), fresh_page_us());
  std::printf("%-8s %12s %12s %12s %12s %8s\n", "", "pack s", "scipy s", "pack ns/el", "scipy ns/el",
              "ratio");
  const std::string n = std::to_string(count);
  for (const char* function : {"erfc", "erf", "sin"}) {
    std::vector<double> ours, theirs, ours_inner, theirs_inner;
    for (int k = 0; k < reps; ++k) {
      const bench::ChildRun a = bench::run_child({self, "--run", function, n}, dir / "ours.out");
      const bench::ChildRun b =
          bench::run_child({kPython, (dir / "scipy_run.py").string(), function, n}, dir / "scipy.out");
      if (a.cpu < 0 || b.cpu < 0) {
        std::fprintf(stderr, "a run of %s failed\n", function);
        fs::remove_all(dir);
        return 1;
      }
      const std::string ours_check = bench::field(a, "check "), theirs_check = bench::field(b, "check ");
      if (k == 0 && ours_check != theirs_check)
        std::printf("note: %s at element n/3: pack %s, scipy %s\n", function, ours_check.c_str(),
                    theirs_check.c_str());
      ours.push_back(a.cpu), theirs.push_back(b.cpu);
      ours_inner.push_back(std::atof(bench::field(a, "cpu ").c_str()));
      theirs_inner.push_back(std::atof(bench::field(b, "cpu ").c_str()));
    }
    const double per = 1e9 / static_cast<double>(count);
    std::printf("%-8s %12.3f %12.3f %12.1f %12.1f %8.2f\n", function, median(ours), median(theirs),
                median(ours_inner) * per, median(theirs_inner) * per, median(ours_inner) / median(theirs_inner));
  }
  std::printf("s: whole processes; ns/el: the call alone; ratio: pack / scipy for the call\n");
  fs::remove_all(dir);
  return 0;
}
