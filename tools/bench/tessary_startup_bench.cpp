// Start-up of the window program beside the command-line worksheet tool on the same file: a
// worksheet of 1,000 math regions (a chain of definitions and evaluations with units, made by
// `tsrycalc --save`), opened by
//  - `tessary FILE` until its worksheet view has painted once (TESSARY_QUIT_AFTER_FIRST_PAINT=1
//    ends the program there), on the offscreen platform unless --display is given;
//  - `tsrysheet FILE`: opened, calculated, its lines printed.
// Whole processes, CPU time (user + system) and peak resident set of each child from wait4
// (through child_usage), repetitions interleaved, medians.
//
//   tessary_startup_bench [--reps N] [--regions N] [--display]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine_note.h"
#include "tessary_sheets.h"

namespace {

namespace fs = std::filesystem;

struct Usage {
  double cpu = -1;  // seconds; below 0: the run failed
  double rss_mb = 0;
};

double median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::string load_average() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

fs::path beside_me(const char* name) { return fs::read_symlink("/proc/self/exe").parent_path() / name; }

// One run of `argv` through child_usage with its output thrown away.
Usage run(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  const fs::path usage_file = tsbench::sheet_folder() / "usage";
  std::vector<std::string> full = {beside_me("child_usage").string(), usage_file.string()};
  full.insert(full.end(), argv.begin(), argv.end());
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0 || ::dup2(null, STDERR_FILENO) < 0) ::_exit(127);
    for (const std::string& e : environment) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : full) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  Usage usage;
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return usage;
  double kilobytes = 0;
  std::ifstream(usage_file) >> usage.cpu >> kilobytes;
  usage.rss_mb = kilobytes / 1024.0;
  return usage;
}

int number_after(int& i, int argc, char** argv) {
  if (i + 1 >= argc) return -1;
  const int n = std::atoi(argv[++i]);
  return n > 0 ? n : -1;
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 5, regions = 1000;
  bool display = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--reps") == 0) {
      reps = number_after(i, argc, argv);
    } else if (std::strcmp(argv[i], "--regions") == 0) {
      regions = number_after(i, argc, argv);
    } else if (std::strcmp(argv[i], "--display") == 0) {
      display = true;
    } else {
      reps = -1;
    }
    if (reps < 0 || regions < 0) {
      std::fprintf(stderr, "usage: tessary_startup_bench [--reps N] [--regions N] [--display]\n");
      return 2;
    }
  }
  std::string problem;
  const fs::path sheet = tsbench::sheet_from_script("startup", tsbench::chain_script(regions), problem);
  if (sheet.empty()) {
    std::fprintf(stderr, "tessary_startup_bench: %s\n", problem.c_str());
    return 1;
  }
  std::vector<std::string> window_environment = {"TESSARY_QUIT_AFTER_FIRST_PAINT=1"};
  if (!display) window_environment.push_back("QT_QPA_PLATFORM=offscreen");
  const struct Side {
    const char* name;
    std::vector<std::string> argv, environment;
  } sides[] = {
      {"tessary to the first paint", {beside_me("tessary").string(), sheet.string()}, window_environment},
      {"tsrysheet: opened, calculated, printed", {beside_me("tsrysheet").string(), sheet.string()}, {}},
  };
  const std::string load_before = load_average();
  std::vector<double> cpu[2], rss[2];
  for (int r = 0; r < reps; ++r) {
    for (int s = 0; s < 2; ++s) {
      const Usage u = run(sides[s].argv, sides[s].environment);
      if (u.cpu < 0) {
        std::fprintf(stderr, "tessary_startup_bench: %s %s failed\n", sides[s].argv[0].c_str(), sheet.c_str());
        return 1;
      }
      cpu[s].push_back(u.cpu);
      rss[s].push_back(u.rss_mb);
    }
  }
  std::printf("worksheet of %d math regions, %d interleaved repetitions, load %s (before) %s (after)\n", regions,
              reps, load_before.c_str(), load_average().c_str());
  std::printf("| whole process | CPU s (median) | CPU s (min..max) | peak RSS MB |\n|---|---|---|---|\n");
  for (int s = 0; s < 2; ++s) {
    const auto [lo, hi] = std::minmax_element(cpu[s].begin(), cpu[s].end());
    std::printf("| %s | %.3f | %.3f..%.3f | %.0f |\n", sides[s].name, median(cpu[s]), *lo, *hi, median(rss[s]));
  }
  std::printf("tessary / tsrysheet: %.2f\n", median(cpu[0]) / median(cpu[1]));
  bench::print_machine_note();
  return 0;
}
