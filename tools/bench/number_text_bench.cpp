// Number texts of results: 10^6 doubles (the elements of a large matrix result: magnitudes
// from 1e-12 to 1e12, both signs) through format_number_parts for each notation style and
// radix. One iteration formats all 10^6, so its time in milliseconds is the time per number
// in nanoseconds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "display/number_text.h"
#include "display/numerical_format.h"

namespace {

constexpr size_t kCount = 1000000;

const std::vector<double>& numbers() {
  static const std::vector<double> xs = [] {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> exponent(-12, 12), mantissa(-1, 1);
    std::vector<double> v(kCount);
    for (double& x : v) x = mantissa(rng) * std::pow(10.0, exponent(rng));
    return v;
  }();
  return xs;
}

void BM_NumberText(benchmark::State& state) {
  NumericalFormat f;
  f.SetNotation(static_cast<uint16_t>(state.range(0)));
  f.SetRadix("bodh"[state.range(1)]);
  f.SetDisplayPrecision(6);
  const std::vector<double>& xs = numbers();
  NumberParts parts;
  for (auto _ : state) {
    for (const double x : xs) {
      format_number_parts(parts, &f, x);
      benchmark::DoNotOptimize(parts.mantissa[0]);
    }
  }
}

}  // namespace

// Styles 0-7 x radices binary, octal, decimal, hexadecimal.
BENCHMARK(BM_NumberText)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3}})
    ->ArgNames({"style", "radix"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
