// The data-file functions on large files: READPRN of 10^6 numbers (1000 rows of 1000),
// READBIN of 100 MB of doubles and READ_RGB of a 4000 x 3000 JPEG picture.
// data_files_numpy_bench.py times numpy.loadtxt, numpy.fromfile and Pillow on files of the
// same shape.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_collector.h"
#include "fileexchange/fileexchange.h"
#include "platform/registry.h"
#include "testsupport/scoped_home.h"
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

// A 4000 x 3000 colour gradient, JFIF quality 90.
void make_jpeg(const std::string& path) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  FILE* f = std::fopen(path.c_str(), "wb");
  jpeg_stdio_dest(&info, f);
  info.image_width = 4000;
  info.image_height = 3000;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(4000 * 3);
  while (info.next_scanline < info.image_height) {
    const unsigned r = info.next_scanline;
    for (unsigned c = 0; c < 4000; ++c) {
      row[3 * c] = static_cast<JSAMPLE>(c * 255 / 3999);
      row[3 * c + 1] = static_cast<JSAMPLE>(r * 255 / 2999);
      row[3 * c + 2] = static_cast<JSAMPLE>((r + c) % 256);
    }
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&info, &p, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(f);
}

void BM_READ_RGB_jpeg_4000x3000(benchmark::State& state) {
  const std::string name = "picture.jpg";
  if (!std::filesystem::exists(folder() + "/" + name)) make_jpeg(folder() + "/" + name);
  ItsAllocator* gc = bench_collector();
  XfnCallContext ctx{gc, nullptr};
  for (auto _ : state) {
    Anyval* r = fileexchange::READRGB_entry(&ctx, ts::testing::str(gc, name.c_str()),
                                            ts::testing::str(gc, folder().c_str()));
    if (!r || r->type != Mat)
      state.SkipWithError(r && r->type == Err ? reinterpret_cast<sError*>(r)->description->data.val : "READ_RGB failed");
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * 12000000);
}
BENCHMARK(BM_READ_RGB_jpeg_4000x3000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A home of its own whose planes may hold a 4000 x 3000 colour picture (36 Mi elements).
  ts::testing::ScopedHome home;
  HKEY key = nullptr;
  const DWORD units = 64;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary\\Preferences", 0, nullptr, 0, KEY_WRITE,
                      nullptr, &key, nullptr) == ERROR_SUCCESS) {
    RegSetValueExA(key, "MaxArraySize", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&units), sizeof units);
    RegCloseKey(key);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::remove_all(folder());
  return 0;
}
