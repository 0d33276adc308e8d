// Start-up to a first result: tsrycalc running a one-line script beside `python3 -c` and
// `lua5.4 -e` printing the same number. Whole processes, the CPU time (user + system) of each
// from wait4, minor page faults and peak resident set; repetitions interleaved with the order
// turning, medians. One more run of each under the dynamic loader's debugging output counts the
// shared objects it initialises.
//
//   startup_bench [--reps N]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_runs.h"
#include "machine_note.h"

namespace {

namespace fs = std::filesystem;

struct Program {
  const char* name;
  std::vector<std::string> argv;
};

// The shared objects the loader initialised in one run (its "calling init" lines).
int shared_objects(const Program& p, const fs::path& dir) {
  const fs::path debug = dir / "ld";
  setenv("LD_DEBUG", "files", 1);
  setenv("LD_DEBUG_OUTPUT", debug.c_str(), 1);
  const bench::ChildRun run = bench::run_child(p.argv, dir / "out.txt");
  unsetenv("LD_DEBUG");
  unsetenv("LD_DEBUG_OUTPUT");
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind("ld.", 0) != 0) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (line.find("calling init:") != std::string::npos) ++count;
    fs::remove(entry.path());
  }
  return run.cpu < 0 ? -1 : count;
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 21;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc) {
      reps = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: startup_bench [--reps N]\n");
      return 2;
    }
  }
  if (reps < 1) return 2;
  if (std::getenv("TESSARY_HOME") == nullptr) setenv("TESSARY_HOME", TS_BUILD_HOME, 1);
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path dir = fs::temp_directory_path() / ("startup_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "one.req") << "(-EVAL (-plus 1 2))\n";
  const std::vector<Program> programs = {
      {"tsrycalc", {(bin / "tsrycalc").string(), (dir / "one.req").string()}},
      {"python3 -c", {"/usr/bin/python3", "-c", "print(1 + 2)"}},
      {"lua5.4 -e", {"/usr/bin/lua5.4", "-e", "print(1 + 2)"}},
  };
  const size_t n = programs.size();
  std::vector<std::vector<double>> cpu(n), rss(n), faults(n);
  for (int rep = 0; rep < reps; ++rep) {
    for (size_t k = 0; k < n; ++k) {
      const size_t i = (k + static_cast<size_t>(rep)) % n;
      const bench::ChildRun run = bench::run_child(programs[i].argv, dir / "out.txt");
      if (run.cpu < 0 || run.lines.empty() || run.lines.back().find('3') == std::string::npos) {
        std::fprintf(stderr, "%s did not print its result\n", programs[i].name);
        fs::remove_all(dir);
        return 1;
      }
      cpu[i].push_back(run.cpu * 1e3);
      rss[i].push_back(run.rss_mb);
      faults[i].push_back(static_cast<double>(run.faults));
    }
  }
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  std::printf("one-line script, whole processes, %d repetitions interleaved, medians; load %.1f\n",
              reps, load);
  std::printf("%-12s %10s %10s %10s %10s %9s\n", "program", "CPU ms", "faults", "peak MB",
              "objects", "x python");
  const double python = bench::median(cpu[1]);
  for (size_t i = 0; i < n; ++i) {
    std::printf("%-12s %10.2f %10.0f %10.1f %10d %9.2f\n", programs[i].name,
                bench::median(cpu[i]), bench::median(faults[i]), bench::median(rss[i]),
                shared_objects(programs[i], dir), bench::median(cpu[i]) / python);
  }
  fs::remove_all(dir);
  bench::print_machine_note();
  return 0;
}
