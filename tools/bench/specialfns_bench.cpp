// Time per call of each special function's kernel, over the points of its accuracy table
// (tools/testsupport/include/testsupport/reference); items_per_second counts table rows.
//
// Recorded (dev preset, one core of the shared build machine, December 2026), per call:
// complex Gamma 1.1 us, real Gamma 0.24 us, ln Gamma 0.08 us, P(a, x) 0.26 us, Gamma(a, x)
// 0.36 us, ibeta 1.0 us, fhyper 1.2 us, mhyper 1.1 us, ber + bei 3.5 us, js 1.2 us, ys 0.7 us,
// Ai + Bi 3.2 us.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "testsupport/reference/specialfns_cases.h"
#include "specialfns/kernels.h"

namespace {

using namespace specialfns_reference;
using specialfns::ld;

// Runs `call` on every row of `table` per iteration; the rate is calls per second.
template <class Row, std::size_t N, class Call>
void over_table(benchmark::State& state, const Row (&table)[N], Call call) {
  for (auto _ : state) {
    for (const Row& r : table) {
      ld v = call(r);
      benchmark::DoNotOptimize(v);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * N);
}

void BM_complexGamma(benchmark::State& s) {
  over_table(s, GAMMA_CASES, [](const GammaCase& r) {
    return static_cast<ld>(specialfns::complexGamma({r.x, r.y}).rp);
  });
}
void BM_lnGamma(benchmark::State& s) {
  over_table(s, LN_GAMMA_CASES, [](const RealCase& r) {
    ld v = 0;
    specialfns::lnGammaReal(r.x, &v);
    return v;
  });
}
void BM_realGamma(benchmark::State& s) {
  over_table(s, REAL_GAMMA_CASES, [](const RealCase& r) { return specialfns::realGamma(r.x); });
}
void BM_igamma(benchmark::State& s) {
  over_table(s, LOWER_GAMMA_CASES, [](const PairCase& r) {
    ld v = 0;
    specialfns::lowerGammaRatio(r.a, r.x, &v);
    return v;
  });
}
void BM_upperGamma(benchmark::State& s) {
  over_table(s, UPPER_GAMMA_CASES, [](const PairCase& r) { return specialfns::upperGamma(r.a, r.x); });
}
void BM_ibeta(benchmark::State& s) {
  over_table(s, IBETA_CASES, [](const TripleCase& r) {
    ld v = 0;
    specialfns::betaRatio(r.p, r.q, r.r, &v);
    return v;
  });
}
void BM_fhyper(benchmark::State& s) {
  over_table(s, FHYPER_CASES, [](const QuadCase& r) {
    ld v = 0;
    specialfns::gaussHyperKernel(r.a, r.b, r.c, r.x, 0, &v);
    return v;
  });
}
void BM_mhyper(benchmark::State& s) {
  over_table(s, MHYPER_CASES, [](const TripleCase& r) {
    ld v = 0;
    specialfns::kummerFunction(r.p, r.q, r.r, &v);
    return v;
  });
}
// x from -21 to -1000: Kummer's transformation, with MPFR where its first terms cancel.
void BM_mhyper_negative(benchmark::State& s) {
  over_table(s, MHYPER_NEGATIVE_CASES, [](const TripleCase& r) {
    ld v = 0;
    specialfns::kummerFunction(r.p, r.q, r.r, &v);
    return v;
  });
}
void BM_ber_bei(benchmark::State& s) {
  over_table(s, KELVIN_CASES, [](const KelvinCase& r) {
    ld a = 0, b = 0;
    specialfns::berKernel(r.n, r.x, &a);
    specialfns::beiKernel(r.n, r.x, &b);
    return a + b;
  });
}
void BM_js(benchmark::State& s) {
  over_table(s, JS_CASES, [](const SphericalCase& r) {
    ld v = 0;
    specialfns::jsKernel(r.n, r.x, &v);
    return v;
  });
}
void BM_ys(benchmark::State& s) {
  over_table(s, YS_CASES, [](const SphericalCase& r) {
    ld v = 0;
    specialfns::ysKernel(r.n, r.x, &v);
    return v;
  });
}
void BM_airy(benchmark::State& s) {
  over_table(s, AIRY_CASES, [](const AiryCase& r) {
    ld a = 0, b = 0;
    specialfns::airyPair(r.x, &a, &b);
    return a + b;
  });
}

}  // namespace

BENCHMARK(BM_complexGamma);
BENCHMARK(BM_realGamma);
BENCHMARK(BM_lnGamma);
BENCHMARK(BM_igamma);
BENCHMARK(BM_upperGamma);
BENCHMARK(BM_ibeta);
BENCHMARK(BM_fhyper);
BENCHMARK(BM_mhyper);
BENCHMARK(BM_mhyper_negative);
BENCHMARK(BM_ber_bei);
BENCHMARK(BM_js);
BENCHMARK(BM_ys);
BENCHMARK(BM_airy);
BENCHMARK_MAIN();
