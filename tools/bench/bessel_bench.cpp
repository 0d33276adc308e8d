// The complex Bessel routines over the points of the Bessel pack's reference table (orders
// >= 0, which the routines take directly): time per call of each function, to set beside
// bessel_scipy_bench.py, which times scipy.special on the same points.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bessel/drivers.h"

namespace {

struct Row {
  const char* function;
  double order, zr, zi, ref_r, ref_i, envelope;
  const char* region;
};

const Row kRows[] = {
#include "../../packs/bessel/tests/data/reference.inc"
};

std::vector<const Row*> rows_of(const char* function) {
  std::vector<const Row*> out;
  for (const Row& r : kRows) {
    if (std::strcmp(r.function, function) == 0 && r.order >= 0) out.push_back(&r);
  }
  return out;
}

// One call of the routine behind a table function name.
double call(const std::string& f, const Row& r) {
  using namespace bessel;
  double yr = 0, yi = 0, wr = 0, wi = 0;
  int nz = 0, ierr = 0;
  const int kode = f[0] == 'E' ? 2 : 1;
  const std::string base = kode == 2 ? f.substr(1) : f;
  if (base == "J") ZBESJ(r.zr, r.zi, r.order, kode, 1, &yr, &yi, nz, ierr);
  if (base == "Y") ZBESY(r.zr, r.zi, r.order, kode, 1, &yr, &yi, nz, &wr, &wi, ierr);
  if (base == "I") ZBESI(r.zr, r.zi, r.order, kode, 1, &yr, &yi, nz, ierr);
  if (base == "K") ZBESK(r.zr, r.zi, r.order, kode, 1, &yr, &yi, nz, ierr);
  if (base == "H1") ZBESH(r.zr, r.zi, r.order, kode, 1, 1, &yr, &yi, nz, ierr);
  if (base == "H2") ZBESH(r.zr, r.zi, r.order, kode, 2, 1, &yr, &yi, nz, ierr);
  if (base == "Ai" || base == "dAi") ZAIRY(r.zr, r.zi, base[0] == 'd', kode, yr, yi, nz, ierr);
  if (base == "Bi" || base == "dBi") ZBIRY(r.zr, r.zi, base[0] == 'd', kode, yr, yi, ierr);
  return yr + yi;
}

void BM_Function(benchmark::State& state, const char* function) {
  const std::vector<const Row*> rows = rows_of(function);
  const std::string f = function;
  for (auto _ : state) {
    for (const Row* r : rows) benchmark::DoNotOptimize(call(f, *r));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rows.size()));
  state.counters["points"] = static_cast<double>(rows.size());
  state.counters["ns_per_call"] = benchmark::Counter(
      static_cast<double>(state.iterations() * rows.size()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

#define BESSEL_BENCH(name) BENCHMARK_CAPTURE(BM_Function, name, #name)->Unit(benchmark::kMicrosecond);
BESSEL_BENCH(J)
BESSEL_BENCH(Y)
BESSEL_BENCH(I)
BESSEL_BENCH(K)
BESSEL_BENCH(H1)
BESSEL_BENCH(H2)
BESSEL_BENCH(EJ)
BESSEL_BENCH(EY)
BESSEL_BENCH(EI)
BESSEL_BENCH(EK)
BESSEL_BENCH(EH1)
BESSEL_BENCH(EH2)
BESSEL_BENCH(Ai)
BESSEL_BENCH(dAi)
BESSEL_BENCH(Bi)
BESSEL_BENCH(dBi)
BESSEL_BENCH(EAi)
BESSEL_BENCH(EBi)

}  // namespace

BENCHMARK_MAIN();
