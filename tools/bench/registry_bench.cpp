// Reading and writing hive texts of the costliest shapes, from small to near the 64 MiB size
// limit and to the 128 MiB a hive is still read at: time, and the memory at the peak per byte
// of text ("peak/byte"). Past the entry limit a read stops and the hive is refused.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

#include "platform/registry_hive.h"
#include "testsupport/counting_allocator.h"
#include "testsupport/hive_shapes.h"

namespace {

// One text per shape and size, made once.
const std::string& text_for(size_t shape, size_t size) {
  static std::map<std::pair<size_t, size_t>, std::string> texts;
  auto [it, added] = texts.try_emplace({shape, size});
  if (added) it->second = ts::testing::hive_shapes()[shape].text(size);
  return it->second;
}

void parse(benchmark::State& state) {
  const auto shape = static_cast<size_t>(state.range(0));
  const std::string& text = text_for(shape, static_cast<size_t>(state.range(1)));
  state.SetLabel(ts::testing::hive_shapes()[shape].name);
  size_t peak = 0;
  for (auto _ : state) {
    peak = ts::testing::allocation_peak_of([&] {
      ts::reg::ParseResult parsed = ts::reg::parse_hive(text);
      benchmark::DoNotOptimize(parsed);
    });
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["peak/byte"] = static_cast<double>(peak) / static_cast<double>(text.size());
}

void write(benchmark::State& state) {
  const auto shape = static_cast<size_t>(state.range(0));
  const std::string& text = text_for(shape, static_cast<size_t>(state.range(1)));
  state.SetLabel(ts::testing::hive_shapes()[shape].name);
  const ts::reg::ParseResult parsed = ts::reg::parse_hive(text);
  size_t peak = 0;
  for (auto _ : state) {
    peak = ts::testing::allocation_peak_of([&] {
      std::string written = ts::reg::write_hive(parsed.tree, "HKEY_CURRENT_USER");
      benchmark::DoNotOptimize(written);
    });
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["peak/byte"] = static_cast<double>(peak) / static_cast<double>(text.size());
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int64_t shape = 0; shape < static_cast<int64_t>(ts::testing::hive_shapes().size()); ++shape)
    for (int64_t size : {int64_t{256} << 10, int64_t{8} << 20, int64_t{62} << 20, int64_t{127} << 20})
      b->Args({shape, size});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(parse)->Apply(sizes);
BENCHMARK(write)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
