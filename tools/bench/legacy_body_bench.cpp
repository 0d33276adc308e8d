// Saving and opening a 10,000-region worksheet in the legacy text body, plain (a memory record
// file) and compressed (a local file). The regions are includes, page breaks and area markers
// in equal parts. The peer writes and reads the same lines through the record file alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "legacytext/legacy_text_body.h"
#include "locators/locator.h"
#include "locators/locator_files.h"
#include "platform/windows_path.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/area_marker_io.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"

namespace {

constexpr int kRegions = 10000;

// The body of the benchmark's worksheet, built once by its reader.
std::string worksheet_text() {
  std::string text = ".TSRY 30402 1 90 0 0\n";
  for (int i = 0; i < kRegions; ++i) {
    const std::string tag = std::to_string(i + 1);
    switch (i % 4) {
      case 0: text += ".INC 3 1 " + tag + " 0 0 0\nlib" + tag + ".tsd\n"; break;
      case 1: text += ".PBK 2 0 " + tag + " 0 1 0\nC x1,1,0,0\n"; break;
      case 2: text += ".LOC 2 0 " + tag + " 0 0 0\n_ 1 0 _\n"; break;
      default: text += ".LOC 2 0 " + tag + " 0 0 1\n_ 0 0 _\n"; break;
    }
  }
  return text;
}

RecordFilePtr memory_file(const std::string& text) {
  RecordFilePtr f = begun_memory_record_file();
  f->write(text.data(), 1, text.size());
  f->close();
  f->position = 0;
  f->status = 0;
  return f;
}

std::unique_ptr<docDocument> read_document(TSRY_FILE* file) {
  auto doc = std::make_unique<docDocument>(false);
  reset_area_marker_pairing();
  if (read_legacy_body(*doc, file).code != 0) std::abort();
  return doc;
}

std::string temp_path() { return "/tmp/legacy_body_bench_" + std::to_string(::getpid()) + ".tsd"; }

void BM_SavePlain(benchmark::State& state) {
  RecordFilePtr source = memory_file(worksheet_text());
  auto doc = read_document(source.get());
  size_t bytes = 0;
  for (auto _ : state) {
    RecordFilePtr out = begun_memory_record_file();
    if (save_legacy_body(*doc, out.get()).code != 0) state.SkipWithError("save failed");
    out->close();
    bytes = out->length;
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_OpenPlain(benchmark::State& state) {
  const std::string text = worksheet_text();
  for (auto _ : state) {
    RecordFilePtr f = memory_file(text);
    auto doc = read_document(f.get());
    // Closing the worksheet is not part of opening it.
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}

void BM_SaveCompressed(benchmark::State& state) {
  RecordFilePtr source = memory_file(worksheet_text());
  auto doc = read_document(source.get());
  const Locator where(ts::posix_to_windows_path(temp_path()));
  for (auto _ : state) {
    TSRY_FILE out;
    if (open_record_file(out, RF_WRITE | RF_COMPRESSED, where) != 1) state.SkipWithError("open failed");
    if (save_legacy_body(*doc, &out).code != 0) state.SkipWithError("save failed");
    out.close();
  }
  std::remove(temp_path().c_str());
}

void BM_OpenCompressed(benchmark::State& state) {
  RecordFilePtr source = memory_file(worksheet_text());
  auto doc = read_document(source.get());
  const Locator where(ts::posix_to_windows_path(temp_path()));
  {
    TSRY_FILE out;
    if (open_record_file(out, RF_WRITE | RF_COMPRESSED, where) != 1) std::abort();
    save_legacy_body(*doc, &out);
    out.close();
  }
  for (auto _ : state) {
    TSRY_FILE in;
    if (open_record_file(in, RF_READ | RF_DETECT, where) != 1) state.SkipWithError("open failed");
    auto doc = read_document(&in);
    in.close();
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  std::remove(temp_path().c_str());
}

// The peer: the same lines written and read by the record file with no worksheet behind them.
void BM_PeerRecordsOnly(benchmark::State& state) {
  const std::string text = worksheet_text();
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  for (auto _ : state) {
    RecordFilePtr out = begun_memory_record_file();
    for (const std::string& line : lines) wrtrec_cstring(out.get(), line);
    out->close();
    out->position = 0;
    out->status = 0;
    char buffer[256];
    while (readrec(out.get(), buffer) == 0) {
    }
  }
}

BENCHMARK(BM_SavePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCompressed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCompressed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerRecordsOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
