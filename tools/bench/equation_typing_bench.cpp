// Typing into one equation: 10,000 keys ("a1+b2*c3-" over and over, a sum of products that grows
// to some 3,000 nodes) through the editor's interpreter. The time per key with the equation laid
// out again after every key, as the window does, and without it: their difference is the
// relayout cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "draw/graphics_context.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/equation_commands.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr int kKeys = 10000;
constexpr std::string_view kPattern = "a1+b2*c3-";

// A document without an engine holding one new empty equation, current.
struct Sheet {
  CTessaryDoc framework;
  docDocument doc{false, &framework};
  eqRegion* region = RegionObj<eqRegion>::create();
  Sheet() {
    region->setBox(shpBox(64, 96, 64, 96, 64, 96));
    doc.insert_region(region, 1, false, false);
    doc.set_current_region(region);
  }
};

void type_keys_into_one_equation(benchmark::State& state, bool relayout) {
  std::unique_ptr<dspGraphicsContext> screen(winGraphicsContext::CreateScreenMemoryGC());
  for (auto _ : state) {
    state.PauseTiming();
    auto sheet = std::make_unique<Sheet>();
    state.ResumeTiming();
    eqRegion* region = sheet->region;
    for (int i = 0; i < kKeys; ++i) {
      region->key(static_cast<unsigned char>(kPattern[static_cast<size_t>(i) % kPattern.size()]), NO_MODIFIERS);
      if (relayout) region->pack(screen.get());
    }
    benchmark::DoNotOptimize(region->get_eqn());
    state.PauseTiming();
    sheet.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_TypingWithRelayout(benchmark::State& state) { type_keys_into_one_equation(state, true); }
void BM_TypingWithoutRelayout(benchmark::State& state) { type_keys_into_one_equation(state, false); }

BENCHMARK(BM_TypingWithRelayout)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_TypingWithoutRelayout)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
