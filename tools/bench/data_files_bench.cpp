// The data-file functions on large files: READPRN of 10^6 numbers (1000 rows of 1000) and
// READBIN of 100 MB of doubles. data_files_numpy_bench.py times numpy.loadtxt and
// numpy.fromfile on files of the same shape.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_collector.h"
#include "fileexchange/fileexchange.h"
#include "testsupport/value_makers.h"

namespace {

const std::string& folder() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/data_files_benchXXXXXX";
    return std::string(::mkdtemp(pattern));
  }();
  return dir;
}

void make_prn(const std::string& path) {
  std::mt19937 engine(5);
  std::uniform_real_distribution<double> u(-1e3, 1e3);
  FILE* f = std::fopen(path.c_str(), "w");
  for (int i = 0; i < 1000; ++i) {
    for (int j = 0; j < 1000; ++j) std::fprintf(f, "%.17g ", u(engine));
    std::fputc('\n', f);
  }
  std::fclose(f);
}

void make_bin(const std::string& path) {
  std::vector<double> row(1 << 17, 1.25);
  FILE* f = std::fopen(path.c_str(), "wb");
  for (int k = 0; k < 100; ++k) std::fwrite(row.data(), sizeof(double), row.size(), f);  // 100 MiB
  std::fclose(f);
}

void BM_READPRN_million(benchmark::State& state) {
  const std::string name = "million.prn";
  if (!std::filesystem::exists(folder() + "/" + name)) make_prn(folder() + "/" + name);
  ItsAllocator* gc = bench_collector();
  XfnCallContext ctx{gc, nullptr};
  for (auto _ : state) {
    Anyval* r = fileexchange::READPRN_entry(&ctx, ts::testing::str(gc, name.c_str()),
                                            ts::testing::str(gc, folder().c_str()));
    if (!r || r->type != Mat) state.SkipWithError("READPRN failed");
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_READPRN_million)->Unit(benchmark::kMillisecond);

void BM_READBIN_100MB(benchmark::State& state) {
  const std::string name = "hundred.bin";
  if (!std::filesystem::exists(folder() + "/" + name)) make_bin(folder() + "/" + name);
  ItsAllocator* gc = bench_collector();
  XfnCallContext ctx{gc, nullptr};
  for (auto _ : state) {
    Anyval* args[] = {ts::testing::str(gc, name.c_str()), ts::testing::str(gc, "double"),
                      ts::testing::str(gc, folder().c_str())};
    Anyval* r = fileexchange::READBIN_entry(&ctx, 3, args);
    if (!r || r->type != Mat) state.SkipWithError("READBIN failed");
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(state.iterations() * int64_t{100} * (1 << 20));
}
BENCHMARK(BM_READBIN_100MB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::remove_all(folder());
  return 0;
}
