// Pictures of a 2000 x 2000 24-bit bitmap: JPEG at quality 75, PNG as it is and reduced to a
// palette, and octree quantisation of the same pixels. The counters give the file sizes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dib/dib_types.h"
#include "octree_quantizer.h"
#include "web_image_writer.h"

namespace {

constexpr int kSide = 2000;

// A smooth picture with fine texture, bottom row first, as one packed bitmap.
const std::vector<uint8_t>& picture() {
  static const std::vector<uint8_t> bytes = [] {
    const size_t stride = size_t{kSide} * 3;
    std::vector<uint8_t> out(sizeof(BITMAPINFOHEADER) + stride * kSide);
    const BITMAPINFOHEADER h{40, kSide, kSide, 1, 24, BI_RGB, 0, 3780, 3780, 0, 0};
    std::memcpy(out.data(), &h, sizeof h);
    uint8_t* px = out.data() + sizeof h;
    uint32_t noise = 1;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x, px += 3) {
        noise = noise * 214013 + 2531011;
        const double u = double(x) / kSide, v = double(y) / kSide;
        const int grain = static_cast<int>(noise >> 16 & 7);
        px[0] = static_cast<uint8_t>(60 + 150 * u * v + grain);
        px[1] = static_cast<uint8_t>(120 + 90 * std::cos(5 * v - 3 * u) + grain);
        px[2] = static_cast<uint8_t>(120 + 100 * std::sin(6 * u + 2 * v) + grain);
      }
    return out;
  }();
  return bytes;
}

std::string output(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + name)).string();
}

void report_size(benchmark::State& state, const std::string& path) {
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}

void BM_Jpeg(benchmark::State& state) {
  const auto& bm = picture();
  const std::string path = output(".jpg");
  for (auto _ : state)
    if (webimages::write_jpeg(path.c_str(), bm.data(), bm.size(), 75) != 0)
      state.SkipWithError("JPEG failed");
  report_size(state, path);
}

void BM_Png(benchmark::State& state) {
  const auto& bm = picture();
  const bool reduce = state.range(0) != 0;
  const std::string path = output(".png");
  for (auto _ : state)
    if (webimages::write_png(path.c_str(), bm.data(), bm.size(), reduce) != 0)
      state.SkipWithError("PNG failed");
  report_size(state, path);
}

void BM_Octree(benchmark::State& state) {
  const auto& bytes = picture();
  MYBITMAP bm{};
  std::memcpy(&bm.header, bytes.data(), sizeof bm.header);
  bm.bits = bytes.data() + sizeof bm.header;
  for (auto _ : state) {
    octree::OctreeQuantizer tree;
    if (!tree.quantize(bm)) state.SkipWithError("quantisation failed");
    benchmark::DoNotOptimize(tree.palette());
    state.counters["colors"] = tree.leaf_count();
  }
}

BENCHMARK(BM_Jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Png)->Arg(0)->Arg(1)->ArgName("reduced")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Octree)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
