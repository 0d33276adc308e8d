// The worksheet view: painting the visible part of a 10,000-region worksheet into a 1920 x 1080
// client image at zooms 100 and 50, the answer refresh after 1,000 equations changed, and a
// band dragged over 10,000 regions.
#include <benchmark/benchmark.h>

#include <string>

#include "app/busy_section.h"
#include "draw/graphics_context.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/region_selection.h"
#include "sheetmath/eq_region.h"
#include "sheetcore/tessary_doc.h"

namespace {

constexpr int kRegions = 10000;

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

// An equation whose answer arrives without an engine; it is laid out again when shown.
class ChangedEq : public eqRegion {
 public:
  void GetAnswerFromComputeEngine(ICEngServer2*) override { and_status(~uint32_t{ANSWER_DUE}); }
};

shpBox place(int i) {
  const int x = 20 + (i % 8) * 240, y = 20 + (i / 8) * 40;
  return shpBox(x, y, x + 200, y + 24, x, y + 16);
}

void fill(docDocument& doc, int count) {
  for (int i = 0; i < count; ++i) {
    auto* r = RegionObj<Word>::create();
    r->setBox(place(i));
    r->text = "x" + std::to_string(i) + " := " + std::to_string(i * 7);
    doc.insert_region(r, 1, false, false);
  }
}

void BM_PaintVisiblePart(benchmark::State& state) {
  CTessaryDoc framework;
  docDocument doc(false, &framework);
  fill(doc, kRegions);
  docDocumentView view(&doc);
  view.set_zoom(static_cast<int>(state.range(0)));
  view.on_size({1920, 1080});
  view.set_scroll_offset({0, 20000});
  for (auto _ : state) benchmark::DoNotOptimize(view.paint_client());
}
BENCHMARK(BM_PaintVisiblePart)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_RefreshAfter1000ChangedEquations(benchmark::State& state) {
  CTessaryDoc framework;
  docDocument doc(false, &framework);
  std::vector<eqRegion*> changed;
  for (int i = 0; i < 1000; ++i) {
    auto* eq = RegionObj<ChangedEq>::create();
    const int x = 20 + (i % 4) * 240, y = 20 + (i / 4) * 40;
    eq->setBox(shpBox(x, y, x + 200, y + 24, x, y + 16));
    doc.insert_region(eq, 1, false, false);
    changed.push_back(eq);
  }
  docDocumentView view(&doc);
  view.on_size({1920, 12000});  // all of them shown
  for (auto _ : state) {
    state.PauseTiming();
    for (eqRegion* eq : changed) eq->or_status(eqRegion::ANSWER_DUE | eqRegion::DISPLAY_CHANGED);
    framework.hints().clear();
    state.ResumeTiming();
    doc.UpdateAllViews(HINT_RESULTS);
    view.pump_messages();
  }
}
BENCHMARK(BM_RefreshAfter1000ChangedEquations)->Unit(benchmark::kMillisecond);

void BM_BandOver10000Regions(benchmark::State& state) {
  CTessaryDoc framework;
  docDocument doc(false, &framework);
  fill(doc, kRegions);
  docDocumentView view(&doc);
  view.on_size({1920, 1080});
  view.mouse_down({4, 4});
  for (auto _ : state) {
    view.drag_select_move({1900, 1000});
    view.drag_select_move({900, 500});
  }
  benchmark::DoNotOptimize(doc.selection().marked_count());
  reset_drag_state();
}
BENCHMARK(BM_BandOver10000Regions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
