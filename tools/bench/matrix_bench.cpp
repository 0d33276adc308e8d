// The matrix library against reference LAPACK and single-threaded OpenBLAS: LU, inverse,
// solve, determinant, eigenvalues (symmetric and general), eigenvectors (symmetric and
// general) and singular values at n = 50 to 1000 (the general eigen and singular value
// routines up to 500), each operation timed on every side, then two tables of the time ratios
// product / reference.
//
// Benchmarks are named <operation>/<n>/<side> (side: product, lapack or openblas), so
// --benchmark_filter=/200/ runs one order. With --benchmark_repetitions=N the tables use the
// median of the N runs. OpenBLAS is loaded only when installed (libopenblas64-0-serial).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench_collector.h"
#include "collector/garbage_collector.h"
#include "matrix_bench_cases.h"
#include "matrix_bench_lapack.h"
#include "platform/class_table.h"
#include "platform/unknown.h"
#include "values/allocator.h"


namespace {

using namespace matrix_bench;

constexpr int ORDERS[] = {50, 100, 200, 400, 500, 1000};
constexpr int GOAL_ORDER = 200;
constexpr int OPENBLAS_GOAL_ORDERS[] = {500, 1000};
enum SideKind { PRODUCT, LAPACK, OPENBLAS };
constexpr const char* SIDES[3] = {"product", "lapack", "openblas"};

// One collector object for the whole program, made through the module's class factory.
ItsAllocator* allocator() { return bench_collector(); }

XfnCallContext* context() {
  static XfnCallContext ctx{allocator(), nullptr};
  return &ctx;
}

std::string key(const std::string& op, int n, const std::string& side) {
  return op + "/" + std::to_string(n) + "/" + side;
}

// The largest result difference per operation and order, measured once before the first
// timing of the product side.
std::map<std::string, double>& differences() {
  static std::map<std::string, double> d;
  return d;
}

void check_once(const Operation& op, int n, Side& product) {
  const std::string k = key(op.name, n, "");
  if (op.compare == Compare::Timing || differences().count(k)) return;
  auto reference = op.reference(problem(n));
  const char* failed = product.run();
  if (!failed) failed = reference->run();
  differences()[k] = failed ? NAN : difference(op, product.result(), reference->result());
}

void run_side(benchmark::State& state, const Operation& op, int n, SideKind kind) {
  const Problem& p = problem(n);
  std::unique_ptr<Side> side = kind == PRODUCT  ? op.product(context(), p)
                               : kind == LAPACK ? op.reference(p)
                                                : op.openblas(p);
  if (!side) {
    state.SkipWithError("not available");
    return;
  }
  const bool is_product = kind == PRODUCT;
  if (is_product) check_once(op, n, *side);
  for (auto _ : state) {
    if (const char* failed = side->run()) {
      state.SkipWithError(failed);
      break;
    }
  }
}

// The console output as usual, and the CPU time per iteration of every run kept by name.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Iteration)
        times_[name].push_back(seconds);
      else if (run.aggregate_name == "median")
        medians_[name] = seconds;
    }
  }

  // The median CPU time of the runs of `name`; NaN when it did not run.
  double time(const std::string& name) const {
    auto it = times_.find(name);
    if (it != times_.end() && !it->second.empty()) {
      std::vector<double> t = it->second;
      std::sort(t.begin(), t.end());
      const size_t h = t.size() / 2;
      return t.size() % 2 ? t[h] : 0.5 * (t[h - 1] + t[h]);
    }
    auto m = medians_.find(name);
    return m != medians_.end() ? m->second : NAN;
  }

  size_t runs(const std::string& name) const {
    auto it = times_.find(name);
    return it != times_.end() ? it->second.size() : 0;
  }

 private:
  std::map<std::string, std::vector<double>> times_;
  std::map<std::string, double> medians_;
};

// One table of ratios product / `side`; the verdict compares the largest ratio at the goal
// orders with the goal.
void print_ratio_table(const RatioReporter& reporter, const char* side, const char* title,
                       const std::vector<int>& goal_orders, double Operation::*goal) {
  size_t repeats = 0;
  for (const Operation& op : operations())
    for (int n : ORDERS) repeats = std::max(repeats, reporter.runs(key(op.name, n, "product")));
  std::printf("\nTime ratio product / %s (CPU time per call, median of %zu run%s)\n", title,
              repeats, repeats == 1 ? "" : "s");
  std::printf("%-22s", "operation");
  for (int n : ORDERS) std::printf("  n=%-5d", n);
  std::printf("  goal    result   max difference\n");
  for (const Operation& op : operations()) {
    std::printf("%-22s", op.name);
    double at_goal = NAN;
    double diff = -1.0;
    for (int n : ORDERS) {
      const double ratio =
          reporter.time(key(op.name, n, "product")) / reporter.time(key(op.name, n, side));
      if (std::isnan(ratio))
        std::printf("  %-7s", "-");
      else
        std::printf("  %-7.2f", ratio);
      if (std::find(goal_orders.begin(), goal_orders.end(), n) != goal_orders.end() &&
          !std::isnan(ratio))
        at_goal = std::isnan(at_goal) ? ratio : std::max(at_goal, ratio);
      auto d = differences().find(key(op.name, n, ""));
      if (d != differences().end()) diff = std::isnan(d->second) ? NAN : std::max(diff, d->second);
    }
    const double wanted = op.*goal;
    const char* verdict = std::isnan(at_goal) || std::isnan(wanted) ? "-"
                          : at_goal <= wanted                       ? "met"
                                                                    : "MISSED";
    if (std::isnan(wanted))
      std::printf("  %-6s  %-7s", "-", verdict);
    else
      std::printf("  %-6.1f  %-7s", wanted, verdict);
    if (diff < 0)
      std::printf("  -\n");
    else
      std::printf("  %.1e\n", diff);
  }
}

void print_ratios(const RatioReporter& reporter) {
  print_ratio_table(reporter, "lapack", "reference LAPACK", {GOAL_ORDER}, &Operation::goal);
  print_ratio_table(reporter, "openblas", "OpenBLAS, one thread",
                    {std::begin(OPENBLAS_GOAL_ORDERS), std::end(OPENBLAS_GOAL_ORDERS)},
                    &Operation::openblas_goal);
  std::printf(
      "goal: the largest ratio accepted at n = %d (reference LAPACK) and at n = 500 and 1000\n"
      "(OpenBLAS). max difference: largest |product - reference LAPACK| relative to the largest\n"
      "reference value (eigenvectors: also the largest component difference, each vector\n"
      "scaled to a largest component of 1).\n",
      GOAL_ORDER);
}

// The file that the reference routines were loaded from, so the run shows which LAPACK it is.
void print_reference_library() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(reference_lapack().getrf), &info) == 0 || info.dli_fname == nullptr) return;
  char* real = realpath(info.dli_fname, nullptr);
  std::printf("Reference LAPACK: %s\n", real != nullptr ? real : info.dli_fname);
  std::free(real);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  print_reference_library();
  if (openblas_path() != nullptr) std::printf("OpenBLAS: %s\n", openblas_path());
  for (const Operation& op : operations()) {
    for (int n : ORDERS) {
      if (n > op.largest_order) continue;
      for (SideKind kind : {PRODUCT, LAPACK, OPENBLAS}) {
        if (kind == OPENBLAS && openblas() == nullptr) continue;
        benchmark::RegisterBenchmark(key(op.name, n, SIDES[kind]).c_str(),
                                     [&op, n, kind](benchmark::State& state) {
                                       run_side(state, op, n, kind);
                                     })
            ->Unit(benchmark::kMicrosecond);
      }
    }
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  print_ratios(reporter);
  benchmark::Shutdown();
  return 0;
}
