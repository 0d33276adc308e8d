// The numeric library's image routines: Canny edges on a 2048 x 2048 u8 image, 8-connected
// labelling and the chessboard distance transform of a 2048 x 2048 blob image, and region
// growing on 512 x 512 (numlib_image_scipy_bench.py times skimage and scipy.ndimage on the
// same images).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "numlib/image_filters.h"
#include "numlib/image_regions.h"
#include "numlib/matrix.h"

namespace {

// Smooth waves with a little deterministic noise, scaled to 0 .. 255.
std::vector<uint8_t> picture(int n) {
  std::vector<uint8_t> v(size_t(n) * size_t(n));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      const double w = std::sin(r / 37.0) * std::cos(c / 23.0);
      const double noise = double((r * 7919 + c * 104729) % 97) / 97.0 - 0.5;
      v[size_t(r) * size_t(n) + size_t(c)] = uint8_t(127.5 + 100 * w + 40 * noise);
    }
  return v;
}

// Blobs: 1 where the picture is above 160.
std::vector<uint8_t> blobs(int n) {
  auto v = picture(n);
  for (auto& x : v) x = x > 160 ? 1 : 0;
  return v;
}

struct Image {
  Image(int n, int32_t type, const std::vector<uint8_t>& px = {}) {
    matuniv_malloc(&m, n, n, type);
    if (!px.empty()) std::copy(px.begin(), px.end(), static_cast<uint8_t*>(m.data));
  }
  ~Image() { matuniv_free(&m); }
  _univ_mat m{};
};

_univ_scalar u8(uint8_t v) {
  _univ_scalar s{};
  s.type = MUTIL_UINT8;
  s.value.u8 = v;
  return s;
}

void BM_canny_2048(benchmark::State& state) {
  Image in(2048, MUTIL_UINT8, picture(2048)), out(2048, MUTIL_UINT8);
  for (auto _ : state)
    benchmark::DoNotOptimize(imguniv_edge_canny(&in.m, 1.0, 10, 20, u8(1), u8(0), nullptr, &out.m));
  state.SetItemsProcessed(state.iterations() * 2048 * 2048);
}

void BM_label_2048(benchmark::State& state) {
  Image in(2048, MUTIL_UINT8, blobs(2048)), out(2048, MUTIL_UINT32);
  uint32_t count = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        imguniv_connected_components(&in.m, 1, u8(1), 1, nullptr, &out.m, &count));
  state.counters["labels"] = count;
  state.SetItemsProcessed(state.iterations() * 2048 * 2048);
}

void BM_chessboard_distance_2048(benchmark::State& state) {
  Image in(2048, MUTIL_UINT8, blobs(2048)), out(2048, MUTIL_DOUBLE);
  for (auto _ : state)
    benchmark::DoNotOptimize(imguniv_transform_distance(&in.m, 2, u8(0), nullptr, &out.m));
  state.SetItemsProcessed(state.iterations() * 2048 * 2048);
}

void BM_region_grow_512(benchmark::State& state) {
  const int block = int(state.range(0)), degree = int(state.range(1));
  Image in(512, MUTIL_UINT8, picture(512)), labels(512, MUTIL_SINT32);
  int32_t regions = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(imguniv_region_grow_klm(&in.m, degree, 0, block, block, 20, 1e12,
                                                     nullptr, nullptr, nullptr, &labels.m,
                                                     nullptr, &regions, nullptr));
  state.counters["regions"] = regions;
}

BENCHMARK(BM_canny_2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_label_2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_chessboard_distance_2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_region_grow_512)->Args({4, 0})->Args({8, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
