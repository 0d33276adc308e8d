// RTF export and import of a text region of 1 MB in many runs (a property change every few
// words, a paragraph every few hundred characters), in MB/s of text; import of many empty
// paragraphs and of many separately formatted ones, whose time must grow linearly.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "rtf/character_stream.h"
#include "rtf/text_region_rtf.h"
#include "sheetcore/document.h"
#include "sheetcore/text_region.h"

namespace {

constexpr int32_t kSize = 1 << 20;

struct Sample {
  docDocument doc{false};
  std::unique_ptr<TextRegion> region;
  std::string rtf;
  Sample() {
    region = std::make_unique<TextRegion>();
    region->Attach(&doc);
    const char* words[] = {"value ", "of ", "the ", "tolerance ", "matrix ", "units ", "kg ", "caf\xe9 ", "\r"};
    std::mt19937 rng(7);
    std::string text;
    while (static_cast<int32_t>(text.size()) < kSize) text += words[rng() % std::size(words)];
    text.resize(kSize);
    region->insert_text(text);
    const int kinds[3][9] = {{0, 0, 0, 1, -1, -1, -1, -1, 0}, {0, 0, 0, -1, 1, 1, -1, -1, 0},
                             {0, 12, 0, -1, -1, -1, -1, 2, 0}};
    for (int32_t at = 0; at + 40 < kSize; at += 40 + static_cast<int32_t>(rng() % 40))
      region->set_chrprop(at, at + 10, kinds[rng() % 3]);
    MemoryStream out;
    extract_rtf(*region, 0, region->get_size(), out);
    rtf = out.written();
  }
};

Sample& sample() {
  static Sample s;
  return s;
}

void BM_ExportRtf(benchmark::State& state) {
  Sample& s = sample();
  for (auto _ : state) {
    MemoryStream out;
    extract_rtf(*s.region, 0, s.region->get_size(), out);
    benchmark::DoNotOptimize(out.written().size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}
BENCHMARK(BM_ExportRtf)->Unit(benchmark::kMillisecond);

void BM_ImportRtf(benchmark::State& state) {
  Sample& s = sample();
  for (auto _ : state) {
    TextRegion target;
    target.Attach(&s.doc);
    MemoryStream in(s.rtf.data(), static_cast<long>(s.rtf.size()));
    benchmark::DoNotOptimize(insert_rtf(target, 0, in));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}
BENCHMARK(BM_ImportRtf)->Unit(benchmark::kMillisecond);

// Import of N paragraphs of one RTF piece each: the time per paragraph should stay flat as N
// grows. Empty paragraphs (\par) make one run; paragraphs with their own properties
// (\pard\b a\par) one run each.
void import_paragraphs(benchmark::State& state, const char* piece) {
  Sample& s = sample();
  const auto n = static_cast<size_t>(state.range(0));
  std::string rtf = "{\\rtf1\\ansi ";
  for (size_t k = 0; k < n; ++k) rtf += piece;
  rtf += "}";
  for (auto _ : state) {
    TextRegion target;
    target.Attach(&s.doc);
    MemoryStream in(rtf.data(), static_cast<long>(rtf.size()));
    benchmark::DoNotOptimize(insert_rtf(target, 0, in));
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_ImportRtfEmptyParagraphs(benchmark::State& state) { import_paragraphs(state, "\\par "); }
BENCHMARK(BM_ImportRtfEmptyParagraphs)->RangeMultiplier(4)->Range(1 << 14, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ImportRtfParagraphRuns(benchmark::State& state) { import_paragraphs(state, "\\pard\\b a\\par "); }
BENCHMARK(BM_ImportRtfParagraphRuns)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
