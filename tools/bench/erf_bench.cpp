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
#include "testsupport/fake_engine.h"
#include "values/views.h"
#include "xfn/erf.h"
#include "xfn/trig.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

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

double process_cpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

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

struct Run {
  double cpu = -1, inner = -1;
  std::string check;
};

Run run_child(const std::vector<std::string>& argv, const fs::path& out) {
  static const std::string launcher =
      (fs::read_symlink("/proc/self/exe").parent_path() / "child_usage").string();
  const fs::path usage_file = out.string() + ".usage";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> full = {launcher, usage_file.string()};
  full.insert(full.end(), argv.begin(), argv.end());
  std::vector<char*> args;
  for (const std::string& a : full) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Run run;
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
  double kilobytes = 0;
  std::ifstream(usage_file) >> run.cpu >> kilobytes;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("cpu ", 0) == 0) run.inner = std::atof(line.c_str() + 4);
    if (line.rfind("check ", 0) == 0) run.check = line.substr(6);
  }
  return run;
}

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// CPU microseconds for the first touch of one page of fresh anonymous memory.
double fresh_page_us() {
  constexpr size_t kBytes = size_t{256} << 20;
  const long page = sysconf(_SC_PAGESIZE);
  void* p = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return -1;
  const double start = process_cpu();
  for (size_t at = 0; at < kBytes; at += static_cast<size_t>(page)) static_cast<volatile char*>(p)[at] = 1;
  const double cpu = process_cpu() - start;
  munmap(p, kBytes);
  return cpu * 1e6 / (static_cast<double>(kBytes) / static_cast<double>(page));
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
      const Run a = run_child({self, "--run", function, n}, dir / "ours.out");
      const Run b = run_child({kPython, (dir / "scipy_run.py").string(), function, n}, dir / "scipy.out");
      if (a.cpu < 0 || b.cpu < 0) {
        std::fprintf(stderr, "a run of %s failed\n", function);
        fs::remove_all(dir);
        return 1;
      }
      if (k == 0 && a.check != b.check)
        std::printf("note: %s at element n/3: pack %s, scipy %s\n", function, a.check.c_str(), b.check.c_str());
      ours.push_back(a.cpu), theirs.push_back(b.cpu);
      ours_inner.push_back(a.inner), theirs_inner.push_back(b.inner);
    }
    const double per = 1e9 / static_cast<double>(count);
    std::printf("%-8s %12.3f %12.3f %12.1f %12.1f %8.2f\n", function, median(ours), median(theirs),
                median(ours_inner) * per, median(theirs_inner) * per, median(ours_inner) / median(theirs_inner));
  }
  std::printf("s: whole processes; ns/el: the call alone; ratio: pack / scipy for the call\n");
  fs::remove_all(dir);
  return 0;
}
