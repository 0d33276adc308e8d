// A 100,000 x 4 text file read into a worksheet matrix by the file read component (stepped by
// the worksheet adapter, as a worksheet steps it) beside numpy.loadtxt reading the same file:
// whole processes on both sides (start-up included), CPU time (user + system) of each child
// from wait4 through child_usage, repetitions interleaved, medians; besides, the CPU time each
// side spends around the read alone, as it prints it.
//
//   fileio_read_bench [--reps N] [--rows N]
//   fileio_read_bench --read FILE        (the component's side, one read)
//
// numpy runs as /usr/bin/python3 (python3-numpy), never through PATH.
#include "bench_collector.h"
#include "fileio/file_components.h"
#include "fileio/format_types.h"
#include "platform/class_table.h"
#include "testsupport/fake_engine.h"
#include "values/engine_callback.h"
#include "values/views.h"

// After the project's headers: <fcntl.h> defines LOCK_WRITE, a name of the COM stream header.
#include "child_runs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench::median;
using bench::process_cpu;

constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kNumpyRead =
    "import sys, time\n"
    "import numpy as np\n"
    "t = time.process_time()\n"
    "a = np.loadtxt(sys.argv[1])\n"
    "print('cpu %.6f' % (time.process_time() - t))\n"
    "print('shape %d %d' % a.shape)\n";

// The component's side: one read of `file` through the adapter.
int read_once(const std::string& file) {
  ItsAllocator* gc = bench_collector();
  ts::testing::FakeEngine engine;
  XfnCallContext ctx{gc, &engine};
  CLSID tsx{};
  ts::ComPtr<ITsxComponent2> adapter;
  if (CLSIDFromProgID(u"TsxComponent.TsxComponent11", &tsx) != S_OK ||
      CoCreateInstance(tsx, nullptr, CLSCTX_INPROC_SERVER, ITsxComponent2::iid,
                       reinterpret_cast<void**>(&adapter)) != S_OK) {
    std::fprintf(stderr, "error: no worksheet adapter (TESSARY_HOME?)\n");
    return 1;
  }
  auto* control = new fileio::CFileIOReadCtrl;
  ts::ComPtr<ILWObjectExec> exec;
  control->QueryInterface(ILWObjectExec::iid, reinterpret_cast<void**>(&exec));
  control->filter().format_type = fileio::kTypeBlankText;
  control->filter().file_name = file;
  control->filter().decimal_comma = false;
  adapter->Initialize(exec.Get());
  const double start = process_cpu();
  sAnyval* out = nullptr;
  adapter->Eval(&ctx, 0, nullptr, &out);
  const double cpu = process_cpu() - start;
  if (out == nullptr || out->type != Mat) {
    std::fprintf(stderr, "error: the component read no matrix\n");
    return 1;
  }
  const auto* m = reinterpret_cast<const sMatrix*>(out);
  std::printf("cpu %.6f\nshape %d %d\n", cpu, m->data.dims[0], m->data.dims[1]);
  adapter->Initialize(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 5;
  int rows = 100000;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--read" && i + 1 < argc) return read_once(argv[i + 1]);
    if (a == "--reps" && i + 1 < argc) reps = std::max(1, std::atoi(argv[++i]));
    else if (a == "--rows" && i + 1 < argc) rows = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "usage: fileio_read_bench [--reps N] [--rows N] | --read FILE\n");
      return 2;
    }
  }
  if (std::getenv("TESSARY_HOME") == nullptr) setenv("TESSARY_HOME", TS_BUILD_HOME, 1);
  char pattern[] = "/tmp/fileio_read_benchXXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path dir = pattern;
  // The file numpy.savetxt writes by default: blank-separated, %.18e.
  const std::string file = (dir / "table.txt").string();
  {
    std::mt19937_64 engine(11);
    std::normal_distribution<double> normal(0, 1000);
    std::FILE* f = std::fopen(file.c_str(), "w");
    for (int r = 0; r < rows; ++r)
      std::fprintf(f, "%.18e %.18e %.18e %.18e\n", normal(engine), normal(engine), normal(engine), normal(engine));
    std::fclose(f);
  }
  std::ofstream(dir / "read.py") << kNumpyRead;
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  std::vector<double> ours, theirs, ours_inner, theirs_inner, ours_rss, theirs_rss;
  std::string shapes;
  for (int k = 0; k < reps; ++k) {
    const bench::ChildRun a = bench::run_child({self, "--read", file}, dir / "ours.out");
    const bench::ChildRun b = bench::run_child({kPython, (dir / "read.py").string(), file}, dir / "numpy.out");
    const std::string ours_shape = bench::field(a, "shape "), theirs_shape = bench::field(b, "shape ");
    if (a.cpu < 0 || b.cpu < 0 || ours_shape != theirs_shape) {
      std::fprintf(stderr, "a run failed or the shapes differ (%s / %s)\n", ours_shape.c_str(), theirs_shape.c_str());
      fs::remove_all(dir);
      return 1;
    }
    shapes = ours_shape;
    ours.push_back(a.cpu), theirs.push_back(b.cpu);
    ours_inner.push_back(std::atof(bench::field(a, "cpu ").c_str()));
    theirs_inner.push_back(std::atof(bench::field(b, "cpu ").c_str()));
    ours_rss.push_back(a.rss_mb), theirs_rss.push_back(b.rss_mb);
  }
  std::printf("%d x 4 text file (%s), %d interleaved repetitions, medians of CPU seconds\n", rows, shapes.c_str(), reps);
  std::printf("%-28s %10s %10s %10s\n", "", "process", "read only", "peak MB");
  std::printf("%-28s %10.3f %10.3f %10.1f\n", "file read component", median(ours), median(ours_inner), median(ours_rss));
  std::printf("%-28s %10.3f %10.3f %10.1f\n", "numpy.loadtxt", median(theirs), median(theirs_inner), median(theirs_rss));
  fs::remove_all(dir);
  return 0;
}
