// The object archive: writing and reading 100,000 small objects, each referring back to an
// earlier one; and the encrypting file's throughput over a memory file, writing and reading.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "sheetcore/archive.h"
#include "sheetcore/encrypting_file.h"

namespace {

class BenchItem : public tsObject {
  TS_DECLARE_SERIAL(BenchItem)

 public:
  void read(tsArchive& ar, uint16_t) override;
  void write(tsArchive& ar, uint16_t) const override;
  int32_t value = 0;
  double weight = 0;
  BenchItem* earlier = nullptr;  // not owned
};
TS_SERIAL_READ_OPERATORS(BenchItem)
TS_IMPLEMENT_SERIAL(BenchItem, tsObject, 0);

void BenchItem::read(tsArchive& ar, uint16_t) {
  ar >> value >> weight;
  ar >> earlier;
}

void BenchItem::write(tsArchive& ar, uint16_t) const {
  ar << value << weight;
  ar << static_cast<const tsObject*>(earlier);
}

constexpr int OBJECTS = 100000;

std::vector<std::unique_ptr<BenchItem>> make_items() {
  std::vector<std::unique_ptr<BenchItem>> items;
  for (int k = 0; k < OBJECTS; ++k) {
    auto item = std::make_unique<BenchItem>();
    item->value = k;
    item->weight = k * 0.5;
    item->earlier = k > 0 ? items[static_cast<size_t>(k) / 2].get() : nullptr;
    items.push_back(std::move(item));
  }
  return items;
}

void write_items(ItsFile* file, const std::vector<std::unique_ptr<BenchItem>>& items) {
  tsArchive ar(file);
  ar.Write_Header(31100);
  for (const auto& item : items) ar << static_cast<const tsObject*>(item.get());
}

void BM_ArchiveWrite(benchmark::State& state) {
  const auto items = make_items();
  size_t bytes = 0;
  for (auto _ : state) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    write_items(file.get(), items);
    bytes = file->Length();
  }
  state.counters["objects/s"] = benchmark::Counter(OBJECTS, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ArchiveWrite)->Unit(benchmark::kMillisecond);

void BM_ArchiveRead(benchmark::State& state) {
  const auto items = make_items();
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  write_items(file.get(), items);
  for (auto _ : state) {
    file->Rewind();
    tsArchive ar(file.get());
    ar.Read_Header();
    std::vector<std::unique_ptr<BenchItem>> read;
    read.reserve(OBJECTS);
    for (int k = 0; k < OBJECTS; ++k) {
      BenchItem* item = nullptr;
      ar >> item;
      read.emplace_back(item);
    }
    benchmark::DoNotOptimize(read.back()->earlier);
  }
  state.counters["objects/s"] = benchmark::Counter(OBJECTS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ArchiveRead)->Unit(benchmark::kMillisecond);

constexpr uint32_t BODY = 16u << 20;

void BM_EncryptingWrite(benchmark::State& state) {
  std::vector<uint8_t> body(BODY);
  for (size_t k = 0; k < body.size(); ++k) body[k] = static_cast<uint8_t>(k * 13);
  // One memory file, rewound: the figure is the cipher's, not the growth of fresh memory.
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  for (auto _ : state) {
    file->Rewind();
    const uint32_t key[2] = {1, 2};
    tsEncryptingFile enc(file.get(), key, true);
    for (uint32_t at = 0; at < BODY; at += 1000)
      enc.Write(body.data() + at, BODY - at < 1000 ? BODY - at : 1000, "");
    enc.Finish();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * BODY);
}
BENCHMARK(BM_EncryptingWrite)->Unit(benchmark::kMillisecond);

void BM_EncryptingRead(benchmark::State& state) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  std::vector<uint8_t> body(BODY, 7);
  file->Write(body.data(), BODY, "");
  for (auto _ : state) {
    file->Rewind();
    const uint32_t key[2] = {1, 2};
    tsEncryptingFile enc(file.get(), key, false);
    uint32_t total = 0;
    for (uint32_t n; (n = enc.Read(body.data(), 1000, "")) > 0;) total += n;
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * BODY);
}
BENCHMARK(BM_EncryptingRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
