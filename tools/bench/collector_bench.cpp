// Costs of the allocator's most common requests: a number, a 3 x 3 matrix, a short string.
#include <benchmark/benchmark.h>

#include <gc/gc.h>

#include <cstdio>
#include <cstdlib>

#include "bench_collector.h"
#include "collector/garbage_collector.h"
#include "gcext/gc_containers.h"
#include "platform/class_table.h"
#include "values/allocator.h"
#include "values/views.h"


namespace {

// One collector object for the whole program, made through the module's class factory.
ItsAllocator* allocator() { return bench_collector(); }

void BM_MkComplex(benchmark::State& state) {
  ItsAllocator* gc = allocator();
  for (auto _ : state) {
    sComplex* z = nullptr;
    gc->mkComplex(&z);
    z->type = Num;
    z->data = {1.5, -2.0};
    benchmark::DoNotOptimize(z);
  }
}
BENCHMARK(BM_MkComplex);

// Plane and record through the allocator, as the value constructors make them.
void BM_Matrix3x3Allocator(benchmark::State& state) {
  ItsAllocator* gc = allocator();
  for (auto _ : state) {
    double* re = nullptr;
    gc->mkDblVec(&re, 9);
    sMatrix* m = nullptr;
    gc->mkMatrix(&m, re, nullptr, 3, 3, 72);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_Matrix3x3Allocator);

void BM_Matrix3x3Mk(benchmark::State& state) {
  ItsAllocator* gc = allocator();
  for (auto _ : state) benchmark::DoNotOptimize(aMatrix::mk(gc, 3, 3, nullptr, nullptr));
}
BENCHMARK(BM_Matrix3x3Mk);

void BM_MkString(benchmark::State& state) {
  ItsAllocator* gc = allocator();
  for (auto _ : state) {
    sString* s = nullptr;
    gc->mkString(&s, "velocity");
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_MkString);

// A plain copy of a 3 x 3 complex matrix.
void BM_Cp3x3(benchmark::State& state) {
  ItsAllocator* gc = allocator();
  double *re = nullptr, *im = nullptr;
  gc->mkDblVec(&re, 9);
  gc->mkDblVec(&im, 9);
  sMatrix* m = nullptr;
  gc->mkMatrix(&m, re, im, 3, 3, 72);
  for (auto _ : state) {
    sAnyval* copy = nullptr;
    gc->cp(reinterpret_cast<sAnyval*>(m), &copy, 0);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_Cp3x3);

// A full collection with many large number matrices live: 64 matrices of 256 x 256 (512 KiB
// planes, outside the collector's heap), real or complex.
void BM_CollectLargePlanes(benchmark::State& state) {
  ItsAllocator* gc = allocator();
  const bool complex = state.range(0) != 0;
  constexpr int32_t N = 256;
  constexpr int MATRICES = 64;
  ts::gc_vector<sMatrix*> live;
  for (int k = 0; k < MATRICES; ++k) {
    double *re = nullptr, *im = nullptr;
    gc->mkDblVec(&re, N * N);
    if (complex) gc->mkDblVec(&im, N * N);
    for (int32_t i = 0; i < N * N; ++i) {
      re[i] = 0.5 * i;
      if (im) im[i] = -0.25 * i;
    }
    sMatrix* m = nullptr;
    gc->mkMatrix(&m, re, im, N, N, N * N * 8);
    live.push_back(m);
  }
  for (auto _ : state) GC_gcollect();
  state.counters["planes"] = static_cast<double>(MATRICES * (complex ? 2 : 1));
  benchmark::DoNotOptimize(live.data());
}
BENCHMARK(BM_CollectLargePlanes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
