// Printing a worksheet of 100 Letter pages into a PDF through the view's print sequence, with
// headers and footers (three parts each, field codes expanded on every page) and without.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "draw/graphics_context.h"
#include "sheetcore/document.h"
#include "sheetcore/page_model.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/view_printing.h"

namespace {

class Word : public docRegion {
 public:
  void show(dspGraphicsContext* gc) override { gc->dspTextOut(2, 2, text.c_str()); }
  std::string text;
};

// Ten regions on each of 100 pages of 864 units.
void fill(docDocument& doc) {
  for (int i = 0; i < 1000; ++i) {
    auto* r = RegionObj<Word>::create();
    const int y = (i / 10) * 864 + (i % 10) * 80 + 20;
    r->setBox(shpBox(40, y, 400, y + 24, 40, y + 16));
    r->text = "x" + std::to_string(i) + " := " + std::to_string(i * 7);
    doc.insert_region(r, 1, false, false);
  }
}

void print_100_pages(benchmark::State& state, bool with_headers) {
  docDocument doc(false);
  fill(doc);
  tsPageModel& model = *doc.page_model();
  if (with_headers) {
    for (int k = 0; k < 2; ++k) {
      model.record(k).plain = 1;
      model.record(k).text = {"{f}", "Page {n} of {nn}", "{d} {t}"};
    }
  }
  PrintRequest request;
  request.pdf_path = "/tmp/" + std::to_string(::getpid()) + "_page_bench.pdf";
  int pages = 0;
  for (auto _ : state) pages = print_document_to_pdf(doc, request);
  state.counters["pages"] = pages;
  std::remove(request.pdf_path.c_str());
}

void BM_Print100PagesWithHeadersAndFooters(benchmark::State& state) { print_100_pages(state, true); }
BENCHMARK(BM_Print100PagesWithHeadersAndFooters)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Print100PagesWithoutHeadersAndFooters(benchmark::State& state) { print_100_pages(state, false); }
BENCHMARK(BM_Print100PagesWithoutHeadersAndFooters)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
