// Drawing a worksheet: a page of 100 regions redrawn into a 1000 x 1400 image; a worksheet of
// 100 pages printed into a PDF.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "draw/graphics_context.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"

namespace {

// A region that draws a framed word, as a small equation would.
class Word : public docRegion {
 public:
  void show(dspGraphicsContext* gc) override {
    const shpBox b = getBox();
    gc->dspBox(0, 0, b.right() - b.left(), b.bottom() - b.top(), 0);
    gc->dspTextOut(2, 2, text.c_str());
  }
  std::string text;
};

void fill(docDocument& doc, int count, int spacing) {
  for (int i = 0; i < count; ++i) {
    auto* r = RegionObj<Word>::create();
    const int x = 20 + (i % 4) * 240, y = 20 + (i / 4) * spacing;
    r->setBox(shpBox(x, y, x + 200, y + 24, x, y + 16));
    r->text = "x" + std::to_string(i) + " := " + std::to_string(i * 7);
    doc.insert_region(r, 1, false, false);
  }
}

void BM_RedrawPageOf100Regions(benchmark::State& state) {
  docDocument doc(false);
  fill(doc, 100, 54);
  std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(1000, 1400));
  for (auto _ : state) doc.redraw(gc.get(), shpRect(0, 0, 1000, 1400), nullptr, true, false, nullptr, false);
}
BENCHMARK(BM_RedrawPageOf100Regions)->Unit(benchmark::kMillisecond);

void BM_Print100PagesToPdf(benchmark::State& state) {
  docDocument doc(false);
  doc.set_page_model(std::make_unique<tsPageModel>(1000, 1000));
  fill(doc, 100 * 4 * 10, 100);  // ten rows of four regions a page
  doc.initialize_vert_boundary_array(false);
  doc.divide_into_pages(0);
  const std::string path = "/tmp/" + std::to_string(::getpid()) + "_bench.pdf";
  for (auto _ : state) {
    std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_pdf_gc(path, 1000, 1000));
    bool first = true;
    for (const auto& [column, row] : doc.page_list()) {
      if (!first) gc->new_page();
      first = false;
      const int top = static_cast<int>(doc.find_v_dist(row));
      const int left = static_cast<int>(doc.find_h_dist(column));
      gc->dspSetWindowOrg(left, top);
      doc.print_page(gc.get(), shpRect(left, top, left + 1000, static_cast<int>(doc.find_v_dist(row + 1))), 0, false);
    }
    gc->finish();
  }
  state.counters["pages"] = static_cast<double>(doc.page_list().size());
  std::remove(path.c_str());
}
BENCHMARK(BM_Print100PagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
