// Reading a web page back into a worksheet: 1,000 text regions and 100 area pairs written by
// the page export with the worksheet data embedded, then imported; the page size is a counter.
// Run with TESSARY_HOME set to the build home (the import creates the MathML translator).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "htmlwriter/html_export_options.h"
#include "htmlimport/html_reader.h"
#include "sheetcore/document.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "web/web_page_drivers.h"

namespace fs = std::filesystem;

namespace {

// The page of a worksheet of `texts` text regions and `areas` area pairs.
std::string exported_page(int texts, int areas, const fs::path& folder) {
  docDocument doc(false);
  int top = 0;
  for (int i = 0; i < texts; ++i, top += 30) {
    auto* text = RegionObj<TextRegion>::create();
    const shpBox box(10, top, 310, top + 20, 10, top + 16);
    text->Init(doc.page_model(), doc.guiservice(), &doc.text_state(), &box);
    text->insert_text("Region " + std::to_string(i) + ": a line of text with <markup> & \"quotes\"");
    doc.insert_region(text, 1, false, false);
  }
  for (int i = 0; i < areas; ++i, top += 40) {
    for (int kind : {1, 2}) {
      auto* lock = RegionObj<Lock>::create();
      lock->Init(shpBox(0, top + 20 * (kind - 1), 600, top + 20 * (kind - 1) + 8, 0, top + 8), kind);
      lock->set_name("Area " + std::to_string(i));
      doc.insert_region(lock, 1, false, false);
    }
  }
  htmlExportOptions options;
  options.no_template = true;
  options.mathml_output = 1;
  const std::string path = (folder / "bench.htm").string();
  std::string message;
  if (!export_html(doc, path, true, options, &message)) return {};
  return path;
}

void BM_ImportPage(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("html_import_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string path = exported_page(static_cast<int>(state.range(0)), 100, folder);
  if (path.empty()) {
    state.SkipWithError("the page could not be exported");
    return;
  }
  size_t regions = 0;
  for (auto _ : state) {
    docDocument doc(false);
    auto* reader = new HTMLReader;
    reader->AddRef();
    uint8_t mathml = 0;
    if (reader->Import(path.c_str(), path.c_str(), &doc, &mathml) != S_OK) state.SkipWithError("import failed");
    reader->Release();
    regions = 0;
    for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) ++regions;
  }
  state.counters["page_bytes"] = static_cast<double>(fs::file_size(path));
  state.counters["regions"] = static_cast<double>(regions);
  fs::remove_all(folder);
}
BENCHMARK(BM_ImportPage)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
