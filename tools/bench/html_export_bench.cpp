// A worksheet of 1,000 regions written as a web page with its data: equations (the region
// base's picture and archive until equations write MathML), text regions and pictures, with
// the archives in the page (Base64) and in data files beside it, placed at their positions
// and in the layout table. Reports the page's size and the bytes of data files and pictures.
// The web image writer reduces PNG colours on OpenMP threads: on a shared machine run with
// OMP_NUM_THREADS=1, or the waiting of those threads dominates the time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bitmaps/dibitmap.h"
#include "htmlexport/html_page_export.h"
#include "htmlwriter/html_writer.h"
#include "platform/class_table.h"
#include "sheetcore/document.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sum_definition.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "webimages/write_bitmap.h"

namespace {

// Two columns of regions: every third a text region, every seventh a picture, the rest
// equations.
void fill(docDocument& doc, int regions) {
  for (int k = 0; k < regions; ++k) {
    const int32_t x = k % 2 == 0 ? 0 : 320;
    const int32_t y = 40 + 30 * (k / 2);
    if (k % 3 == 2) {
      auto* text = RegionObj<TextRegion>::create();
      text->Attach(&doc);
      text->setBox(shpBox(x, y, x + 280, y + 16, x, y + 12));
      doc.insert_region(text, 1, false, false);
      text->insert_text("Load case " + std::to_string(k) + ": dead, live and wind loads <combined> & checked");
    } else if (k % 7 == 6) {
      auto* picture = RegionObj<BitmapRegion>::create();
      auto dib = std::make_unique<ts_dibitmap>();
      dib->create24(60, 20);
      const shpBox box(x, y, x + 60, y + 20, x, y + 15);
      picture->Init(std::move(dib), &box, 0);
      picture->setBox(box);
      doc.insert_region(picture, 1, false, false);
    } else {
      auto* eq = RegionObj<eqRegion>::create();
      eq->set_expression(sum_definition(k, 12));
      eq->setBox(shpBox(x, y, x + 200, y + 16, x, y + 12));
      doc.insert_region(eq, 1, false, false);
    }
  }
}

uintmax_t folder_bytes(const std::string& folder) {
  uintmax_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.file_size();
  return n;
}

void BM_ExportPage(benchmark::State& state) {
  const bool embed = state.range(0) != 0;
  const bool table = state.range(1) != 0;
  CTessaryDoc framework;
  docDocument doc(false, &framework);
  fill(doc, 1000);
  ts::ComPtr<IWriteBitmap2> bitmaps;
  if (ts::create_object("Orvantis.WriteBitmap", IWriteBitmap2::iid, reinterpret_cast<void**>(&bitmaps)) != S_OK) {
    state.SkipWithError("no web image writer (run with TESSARY_HOME set to the build home)");
    return;
  }
  char pattern[] = "/tmp/html_export_bench.XXXXXX";
  const std::string dir = mkdtemp(pattern);
  uintmax_t page_bytes = 0, data_bytes = 0, picture_bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir + "/pics");
    std::filesystem::remove_all(dir + "/data");
    std::filesystem::create_directories(dir + "/pics");
    std::filesystem::create_directories(dir + "/data");
    state.ResumeTiming();
    {
      std::ofstream file(dir + "/page.htm", std::ios::binary);
      HTMLFileStream stream(file);
      htmlExportOptions o;
      o.embed_data = embed;
      o.no_template = !table;
      HTMLWriter writer(stream, doc.guiservice(), o, true, 800);
      writer.set_page_folder(dir);
      HtmlRegionContext ctx;
      ctx.bitmaps = bitmaps.Get();
      ctx.image_folder = "pics";
      ctx.data_folder = "data";
      ctx.include_data = true;
      write_worksheet_page(&doc, writer, ctx, "bench");
    }
    page_bytes = std::filesystem::file_size(dir + "/page.htm");
    data_bytes = folder_bytes(dir + "/data");
    picture_bytes = folder_bytes(dir + "/pics");
  }
  state.counters["page_bytes"] = static_cast<double>(page_bytes);
  state.counters["data_file_bytes"] = static_cast<double>(data_bytes);
  state.counters["picture_bytes"] = static_cast<double>(picture_bytes);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExportPage)
    ->ArgNames({"embedded", "table"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
