// The matrix library against reference LAPACK and single-threaded OpenBLAS: LU, inverse,
// solve, determinant, eigenvalues (symmetric and general), eigenvectors (symmetric and
// general) and singular values at n = 50 to 1000 (the general eigenvalues and singular values
// up to 500; the built-in eigenvals and the general eigenvectors up to 1000), each operation
// timed on every side, then two tables of the time ratios product / reference.
//
// Benchmarks are named <operation>/<n>/<side> (side: product, lapack, openblas with the kernels
// OpenBLAS chooses, openblas_forced with those OPENBLAS_CORETYPE forces when it is set; further
// drivers of the same job add lapack_<driver>, openblas_<driver>...), so
// --benchmark_filter=/200/ runs one order. With --benchmark_repetitions=N the tables use the
// median of the N runs. OpenBLAS is loaded only when installed (libopenblas64-0-serial).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench_collector.h"
#include "machine_note.h"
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

// Makes one side of an operation at one order; null when that side is not available.
using SideMaker = std::function<std::unique_ptr<Side>(const Problem&)>;

// The sides of `op` other than the product's, by side name: reference LAPACK, OpenBLAS with its
// own and (when forced) the environment's kernels, then each further driver on each of them.
std::vector<std::pair<std::string, SideMaker>> reference_sides(const Operation& op) {
  std::vector<std::pair<std::string, SideMaker>> sides;
  const auto add = [&sides](const std::string& suffix, auto reference, auto optimised) {
    sides.emplace_back("lapack" + suffix, [reference](const Problem& p) { return reference(p); });
    for (const auto& copy : {std::pair{"openblas", openblas()},
                             std::pair{"openblas_forced", openblas_forced()}}) {
      const Lapack<int64_t>* api = copy.second;
      if (api != nullptr)
        sides.emplace_back(copy.first + suffix,
                           [optimised, api](const Problem& p) { return optimised(*api, p); });
    }
  };
  add("", op.reference, op.openblas);
  for (const Peer& peer : op.peers)
    add(std::string("_") + peer.driver, peer.reference, peer.openblas);
  return sides;
}

// One collector object for the whole program, made through the module's class factory.
ItsAllocator* allocator() { return bench_collector(); }

XfnCallContext* context() {
  static XfnCallContext ctx{allocator(), nullptr};
  return &ctx;
}

std::string key(const std::string& op, int n, const std::string& side) {
  return op + "/" + std::to_string(n) + "/" + side;
}

// The largest result difference from reference LAPACK per operation, order and side, measured
// once before the first timing of the side (the product's under the side name "").
std::map<std::string, double>& differences() {
  static std::map<std::string, double> d;
  return d;
}

void check_once(const Operation& op, int n, const std::string& side_name, Side& side) {
  const std::string k = key(op.name, n, side_name);
  if (op.compare == Compare::Timing || differences().count(k)) return;
  auto reference = op.reference(problem(n));
  const char* failed = side.run();
  if (!failed) failed = reference->run();
  differences()[k] = failed ? NAN : difference(op, side.result(), reference->result());
}

// Times one side; `side_name` is "" for the product. Besides the product's, only the sides of
// operations with further drivers are compared (their table shows it), and reference LAPACK's
// own driver never with itself.
void run_side(benchmark::State& state, const Operation& op, int n, const std::string& side_name,
              const SideMaker& make) {
  std::unique_ptr<Side> side = make(problem(n));
  if (!side) {
    state.SkipWithError("not available");
    return;
  }
  if (side_name.empty() || (!op.peers.empty() && side_name != "lapack"))
    check_once(op, n, side_name, *side);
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
      auto d = differences().find(key(op.name, n, ""));  // the product's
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

// The product beside every side of the operations with further drivers: ratios product / side
// and each side's largest difference from reference LAPACK's own driver.
void print_peer_table(const RatioReporter& reporter) {
  for (const Operation& op : operations()) {
    if (op.peers.empty()) continue;
    std::printf("\n%s: time ratio product / side (CPU time per call)\n", op.name);
    std::printf("%-26s", "side");
    for (int n : ORDERS) std::printf("  n=%-5d", n);
    std::printf("  max difference\n");
    for (const auto& entry : reference_sides(op)) {
      const std::string& side = entry.first;
      std::printf("%-26s", side.c_str());
      double diff = -1.0;
      for (int n : ORDERS) {
        const double ratio =
            reporter.time(key(op.name, n, "product")) / reporter.time(key(op.name, n, side));
        if (std::isnan(ratio))
          std::printf("  %-7s", "-");
        else
          std::printf("  %-7.2f", ratio);
        auto d = differences().find(key(op.name, n, side));
        if (d != differences().end())
          diff = std::isnan(d->second) ? NAN : std::max(diff, d->second);
      }
      if (diff < 0)
        std::printf("  -\n");
      else
        std::printf("  %.1e\n", diff);
    }
  }
}

void print_ratios(const RatioReporter& reporter) {
  const std::vector<int> openblas_orders{std::begin(OPENBLAS_GOAL_ORDERS),
                                         std::end(OPENBLAS_GOAL_ORDERS)};
  print_ratio_table(reporter, "lapack", "reference LAPACK", {GOAL_ORDER}, &Operation::goal);
  const std::string own = std::string("OpenBLAS, one thread, its own kernels (") +
                          (openblas_core() != nullptr ? openblas_core() : "-") + ")";
  print_ratio_table(reporter, "openblas", own.c_str(), openblas_orders, &Operation::openblas_goal);
  if (openblas_forced() != nullptr) {
    const std::string forced =
        std::string("OpenBLAS, one thread, kernels forced by OPENBLAS_CORETYPE (") +
        openblas_forced_core() + ")";
    print_ratio_table(reporter, "openblas_forced", forced.c_str(), openblas_orders,
                      &Operation::openblas_goal);
  }
  print_peer_table(reporter);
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
  bench::print_machine_note();
  print_reference_library();
  if (openblas_path() != nullptr)
    std::printf("OpenBLAS: %s, its own kernels: %s\n", openblas_path(), openblas_core());
  if (openblas_forced() != nullptr)
    std::printf("OpenBLAS with OPENBLAS_CORETYPE's kernels: %s\n", openblas_forced_core());
  else if (const char* forced = std::getenv("OPENBLAS_CORETYPE"); forced && *forced)
    std::printf("OpenBLAS with OPENBLAS_CORETYPE=%s: could not be loaded\n", forced);
  for (const Operation& op : operations()) {
    std::vector<std::pair<std::string, SideMaker>> sides;
    const Operation* o = &op;
    sides.emplace_back("product", [o](const Problem& p) { return o->product(context(), p); });
    for (auto& side : reference_sides(op)) sides.push_back(std::move(side));
    for (int n : ORDERS) {
      if (n > op.largest_order) continue;
      for (const auto& side : sides) {
        const std::string& name = side.first;
        const SideMaker& make = side.second;
        const std::string checked = name == "product" ? "" : name;
        benchmark::RegisterBenchmark(key(op.name, n, name).c_str(),
                                     [o, n, checked, make](benchmark::State& state) {
                                       run_side(state, *o, n, checked, make);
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
