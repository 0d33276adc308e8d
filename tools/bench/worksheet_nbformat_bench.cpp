// A worksheet of N math regions opened, calculated and saved by tsrysheet beside python3's
// nbformat reading and writing a notebook of N cells holding the same text and answers:
//  - whole processes on both sides (start-up included), the CPU time (user + system) of each
//    child from wait4 and its peak resident set, repetitions interleaved, medians;
//  - the peer's own CPU time around its read and write, printed by its script.
// The peer runs by absolute path (/usr/bin/python3) with nbformat's defaults (validation on).
//
//   worksheet_nbformat_bench [--regions N] [--reps R]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_runs.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* PYTHON = "/usr/bin/python3";

// x1 := 1, xk := x(k-1) + 1, and every tenth region evaluates the one before it.
std::string request_script(int regions) {
  std::string s = "(-DEFINE x1 1)\n";
  for (int k = 2; k <= regions; ++k) {
    const std::string prev = "x" + std::to_string(k - 1);
    if (k % 10 == 0) s += "(-EVAL " + prev + ")\n";
    else s += "(-DEFINE x" + std::to_string(k) + " (-plus " + prev + " 1))\n";
  }
  return s;
}

// The same cells as a notebook: sources, and the evaluations' answers as outputs.
std::string notebook_maker(int regions, const fs::path& file) {
  return "import nbformat\nfrom nbformat import v4\nnb = v4.new_notebook()\n"
         "n = " + std::to_string(regions) + "\nvalue = {1: 1}\ncells = [v4.new_code_cell('x1 = 1')]\n"
         "for k in range(2, n + 1):\n"
         "    if k % 10 == 0:\n"
         "        c = v4.new_code_cell('x%d' % (k - 1), execution_count=k)\n"
         "        c.outputs = [v4.new_output('execute_result', {'text/plain': str(k - 1)}, execution_count=k)]\n"
         "    else:\n"
         "        c = v4.new_code_cell('x%d = x%d + 1' % (k, k - 1))\n"
         "    cells.append(c)\n"
         "nb.cells = cells\nnbformat.write(nb, '" + file.string() + "')\n";
}

std::string peer_script(const fs::path& in, const fs::path& out) {
  return "import time\nimport nbformat\nt = time.process_time()\n"
         "nb = nbformat.read('" + in.string() + "', as_version=4)\n"
         "nbformat.write(nb, '" + out.string() + "')\n"
         "print('cpu', time.process_time() - t)\n";
}

bool run_once(const std::vector<std::string>& argv, const fs::path& out) {
  return bench::run_child(argv, out).cpu >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  int regions = 10000, reps = 5;
  for (int i = 1; i < argc; ++i) {
    const bool has_value = i + 1 < argc;
    if (std::strcmp(argv[i], "--regions") == 0 && has_value) regions = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--reps") == 0 && has_value) reps = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: worksheet_nbformat_bench [--regions N] [--reps R]\n");
      return 2;
    }
  }
  if (regions < 10 || reps < 1) return 2;
  if (std::getenv("TESSARY_HOME") == nullptr) setenv("TESSARY_HOME", TS_BUILD_HOME, 1);
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  const std::string tsrysheet = (bin / "tsrysheet").string();
  const fs::path dir = fs::temp_directory_path() / ("worksheet_nbformat_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "sheet.req") << request_script(regions);
  std::ofstream(dir / "make.py") << notebook_maker(regions, dir / "sheet.ipynb");
  std::ofstream(dir / "peer.py") << peer_script(dir / "sheet.ipynb", dir / "out.ipynb");
  if (!run_once({tsrysheet, (dir / "sheet.req").string(), "--from-script", "--save", (dir / "sheet.tsd").string()},
                dir / "log.txt") ||
      !run_once({PYTHON, (dir / "make.py").string()}, dir / "log.txt")) {
    std::fprintf(stderr, "could not make the worksheet or the notebook (tsrysheet, python3-nbformat)\n");
    fs::remove_all(dir);
    return 1;
  }
  std::vector<double> cpu[2], rss[2], inner;
  for (int rep = 0; rep < reps; ++rep) {
    for (int k = 0; k < 2; ++k) {
      const int side = (k + rep) % 2;  // the order turns from one repetition to the next
      const bench::ChildRun run =
          side == 0 ? bench::run_child({tsrysheet, (dir / "sheet.tsd").string(), "--save", (dir / "out.tsd").string()},
                                       dir / "out.txt")
                    : bench::run_child({PYTHON, (dir / "peer.py").string()}, dir / "out.txt");
      if (run.cpu < 0) {
        std::fprintf(stderr, "a run failed (%s)\n", side == 0 ? "tsrysheet" : "python3");
        fs::remove_all(dir);
        return 1;
      }
      cpu[side].push_back(run.cpu);
      rss[side].push_back(run.rss_mb);
      if (side == 1) inner.push_back(std::atof(bench::field(run, "cpu ").c_str()));
    }
  }
  std::printf("%d regions, %d repetitions, medians\n", regions, reps);
  std::printf("%-34s %10s %10s\n", "", "CPU s", "peak MB");
  std::printf("%-34s %10.3f %10.1f\n", "tsrysheet open+calculate+save", bench::median(cpu[0]), bench::median(rss[0]));
  std::printf("%-34s %10.3f %10.1f\n", "python3 nbformat read+write", bench::median(cpu[1]), bench::median(rss[1]));
  std::printf("%-34s %10.3f\n", "  of which read+write itself", bench::median(inner));
  std::printf("ratio (whole processes) %.2fx, against the peer's own time %.2fx\n",
              bench::median(cpu[0]) / bench::median(cpu[1]), bench::median(cpu[0]) / bench::median(inner));
  fs::remove_all(dir);
  return 0;
}
