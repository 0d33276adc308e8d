// Drawing a worksheet: 1,000 calculated equation regions (evaluations with unit answers, whose
// pictures are cached) redrawn by the document into a 1000 x 1400 screen image, with the
// region picture cache and with caching switched off. Each redraw lays every region out again.
// Run with TESSARY_HOME set to the build home and QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/region_drawing.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr int kWidth = 1000, kHeight = 1400, kColumns = 10, kRows = 100;

tree* op(uint32_t word, tree* l, tree* r) {
  tree* n = buynode(word);
  n->hangLeft(l);
  n->hangRight(r);
  return n;
}

// A screen context on an image: the image's device without the memory flag.
struct ScreenOnImage : winGraphicsContext {
  explicit ScreenOnImage(const winGraphicsContext& image) : winGraphicsContext(image) { set_memory_gc(false); }
};

void place(docDocument& doc, eqRegion* eq, int k) {
  const int x = (k % kColumns) * (kWidth / kColumns) + 4, y = (k / kColumns) * (kHeight / kRows) + 11;
  eq->setBox(shpBox(x, y, x + 10, y + 10, x, y));
  doc.insert_region(eq, 1, true, false);
}

void BM_ThousandRegionsRedrawn(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  docDocument doc(true);
  if (doc.engine() == nullptr) {
    state.SkipWithError("no engine: set TESSARY_HOME to the build home");
    return;
  }
  auto* definition = RegionObj<eqRegion>::create();
  definition->set_expression(op(nw::DEFINE, buyname("x"), buyname("2")));
  place(doc, definition, 0);
  for (int k = 1; k < kColumns * kRows; ++k) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(op(nw::COMPUTE, op(nw::TIMES, buyname("x"), buyname("ft")), buynullo()));
    place(doc, eq, k);
  }
  doc.Recalculate();
  std::unique_ptr<winGraphicsContext> image(winGraphicsContext::create_image_gc(kWidth, kHeight));
  ScreenOnImage screen(*image);
  paint::reset_picture_caching();
  if (!cached) paint::switch_picture_caching_off();
  for (auto _ : state)
    doc.redraw(&screen, shpRect(0, 0, kWidth, kHeight), nullptr, false, false, nullptr, true);
  state.SetItemsProcessed(state.iterations() * kColumns * kRows);
  int pictures = 0;
  std::vector<docRegion*> regions;
  doc.get_all_regions(regions);
  for (docRegion* r : regions)
    if (eqRegion* eq = r->castToEq(); eq != nullptr && eq->has_cached_picture()) ++pictures;
  state.counters["pictures"] = pictures;
  paint::reset_picture_caching();
  doc.delete_regions();
}
BENCHMARK(BM_ThousandRegionsRedrawn)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
