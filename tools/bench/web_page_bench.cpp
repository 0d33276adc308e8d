// A worksheet of 1,000 regions (text regions, area markers and one picture in ten) written
// as a web page with its data embedded in the page and in data files beside it, then read back
// as a worksheet. Reports the page's size, the data files' bytes and the regions read back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bitmaps/dibitmap.h"
#include "htmlimport/web_page_import.h"
#include "htmlwriter/html_export_options.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/text_region.h"
#include "web/web_page_drivers.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRegions = 1000;

std::unique_ptr<docDocument> worksheet() {
  auto doc = std::make_unique<docDocument>(false);
  for (int i = 0; i < kRegions; ++i) {
    const int top = 24 * i;
    if (i % 10 == 5) {
      auto* picture = new BitmapRegion;
      auto dib = std::make_unique<ts_dibitmap>();
      if (!dib->create24(30, 20)) std::abort();
      const shpBox box(300, top, 330, top + 20, 300, top + 20);
      picture->Init(std::move(dib), &box, 0);
      picture->setBox(box);
      doc->insert_region(picture, i + 1, false, false);
    } else if (i % 2 == 0) {
      auto* text = new TextRegion;
      text->setBox(shpBox(8, top, 400, top + 16, 8, top + 12));
      doc->insert_region(text, i + 1, false, false);
      text->insert_text("Region " + std::to_string(i) + ": a line of text with <markup> & \"quotes\"");
    } else {
      auto* marker = new Lock;
      marker->set_name("Area " + std::to_string(i));
      marker->setBox(shpBox(0, top, 600, top + 8, 0, top + 8));
      doc->insert_region(marker, i + 1, false, false);
    }
  }
  return doc;
}

uintmax_t folder_bytes(const fs::path& folder) {
  uintmax_t n = 0;
  if (!fs::exists(folder)) return 0;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) n += e.file_size();
  return n;
}

void BM_ExportPage(benchmark::State& state) {
  const bool data_files = state.range(0) != 0;
  char pattern[] = "/tmp/web_page_bench.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  const fs::path folder = pattern;
  const std::string page = (folder / "sheet.htm").string();
  auto doc = worksheet();
  htmlExportOptions options;
  options.embed_data = !data_files;
  for (auto _ : state) {
    std::string message;
    if (!export_html(*doc, page, true, options, &message)) state.SkipWithError(message.c_str());
  }
  state.counters["page_bytes"] = static_cast<double>(fs::file_size(page));
  state.counters["data_file_bytes"] = static_cast<double>(folder_bytes(folder / "sheet_data"));
  state.counters["picture_bytes"] = static_cast<double>(folder_bytes(folder / "sheet_images"));
  state.counters["regions"] = kRegions;
  fs::remove_all(folder);
}
BENCHMARK(BM_ExportPage)->ArgName("data_files")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ImportPage(benchmark::State& state) {
  const bool data_files = state.range(0) != 0;
  char pattern[] = "/tmp/web_page_bench.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  const fs::path folder = pattern;
  const std::string page = (folder / "sheet.htm").string();
  htmlExportOptions options;
  options.embed_data = !data_files;
  std::string message;
  {
    auto doc = worksheet();
    if (!export_html(*doc, page, true, options, &message)) state.SkipWithError(message.c_str());
  }
  size_t regions = 0;
  for (auto _ : state) {
    auto doc = std::make_unique<docDocument>(false);
    WebPageImport import;
    bool has_data = false;
    if (!import.import_html(*doc, page, {}, &has_data, false, &message)) {
      state.SkipWithError(message.c_str());
      break;
    }
    regions = static_cast<size_t>(doc->kidCount());
  }
  state.counters["page_bytes"] = static_cast<double>(fs::file_size(page));
  state.counters["regions_read"] = static_cast<double>(regions);
  fs::remove_all(folder);
}
BENCHMARK(BM_ImportPage)->ArgName("data_files")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
