// Saving and reading back 10,000 stored pictures (a 32 x 32 bitmap and a locator each, every
// tenth bitmap shared with the one before) in generation 31100 and in the enciphered 31005,
// through memory files. Reports the bytes written and the process's peak resident size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/dibitmap.h"
#include "sheetcore/encrypting_file.h"
#include "sheetcore/picture_serial.h"

namespace {

constexpr int kPictures = 10000;

struct Sheet {
  std::vector<std::unique_ptr<SerialBitmap>> bitmaps;
  std::vector<const SerialBitmap*> uses;
  std::vector<SerialLocator> places;
};

Sheet make_sheet() {
  Sheet s;
  for (int k = 0; k < kPictures; ++k) {
    if (k % 10 != 9) {
      ts_dibitmap b;
      b.create24(32, 32);
      auto stored = std::make_unique<SerialBitmap>();
      stored->assign(b);
      s.bitmaps.push_back(std::move(stored));
    }
    s.uses.push_back(s.bitmaps.back().get());
    s.places.emplace_back(Locator(std::string("pictures/p") + std::to_string(k) + ".bmp"), 1);
  }
  return s;
}

void save(ItsFile* file, const Sheet& s, uint16_t generation) {
  ItsArchiveFile* target = wrap_encrypting_writer(file, generation);
  {
    tsArchive ar(target);
    ar.Write_Header(generation);
    for (int k = 0; k < kPictures; ++k) {
      ar << static_cast<const tsObject*>(s.uses[static_cast<size_t>(k)]);
      ar << static_cast<const tsObject&>(s.places[static_cast<size_t>(k)]);
    }
  }
  if (target != file) {
    static_cast<tsEncryptingFile*>(target)->Finish();
    delete target;
  }
}

size_t load(ItsFile* file) {
  file->Rewind();
  ItsArchiveFile* source = wrap_encrypting_reader(file);
  std::unique_ptr<ItsArchiveFile> owned(source != file ? source : nullptr);
  tsArchive ar(source);
  ar.Read_Header();
  std::vector<std::unique_ptr<SerialBitmap>> read;
  SerialBitmap* last = nullptr;
  SerialLocator place;
  for (int k = 0; k < kPictures; ++k) {
    SerialBitmap* b = nullptr;
    ar >> b >> place;
    if (b != last) read.emplace_back(b);
    last = b;
  }
  return read.size();
}

double peak_megabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_SaveAndRead(benchmark::State& state) {
  const auto generation = static_cast<uint16_t>(state.range(0));
  const Sheet sheet = make_sheet();
  size_t bytes = 0;
  for (auto _ : state) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    save(file.get(), sheet, generation);
    bytes = file->Length();
    benchmark::DoNotOptimize(load(file.get()));
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["peak_MB"] = peak_megabytes();
}
BENCHMARK(BM_SaveAndRead)->Arg(31100)->Arg(31005)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
