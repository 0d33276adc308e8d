// The LZSS stream of legacy bodies: compression and decompression in MB/s on 10 MB of
// worksheet-like text and on 10 MB of one repeated byte.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "records/lzss_codec.h"

namespace {

constexpr size_t kSize = 10u << 20;

const std::string& text_body() {
  static const std::string text = [] {
    const char* words[] = {".EQN 120 48 0 0 1 0", "x:=", "1.25", "\n", "define", "(", ")", " ", "matrix", "TOL",
                           "{\\rtf1 region}", "\n", "f(t)", "0.000001", "units", "kg*m/s^2"};
    std::mt19937 rng(5);
    std::string s;
    while (s.size() < kSize) s += words[rng() % std::size(words)];
    s.resize(kSize);
    return s;
  }();
  return text;
}

const std::string& one_byte() {
  static const std::string run(kSize, 'x');
  return run;
}

void compress(benchmark::State& state, const std::string& input) {
  size_t out = 0;
  for (auto _ : state) {
    const std::string stream = lzss_compress(input);
    out = stream.size();
    benchmark::DoNotOptimize(stream.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
  state.counters["ratio"] = static_cast<double>(out) / static_cast<double>(input.size());
}

void decompress(benchmark::State& state, const std::string& input) {
  const std::string stream = lzss_compress(input);
  for (auto _ : state) {
    const std::string back = lzss_decompress(stream);
    if (back.size() != input.size()) state.SkipWithError("round trip lost bytes");
    benchmark::DoNotOptimize(back.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void BM_CompressText(benchmark::State& s) { compress(s, text_body()); }
void BM_DecompressText(benchmark::State& s) { decompress(s, text_body()); }
void BM_CompressOneByte(benchmark::State& s) { compress(s, one_byte()); }
void BM_DecompressOneByte(benchmark::State& s) { decompress(s, one_byte()); }

BENCHMARK(BM_CompressText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompressText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressOneByte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompressOneByte)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
