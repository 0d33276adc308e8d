// The worksheet document: insertion walks the region list; recalculation through the real
// engine; page division.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

tree* define(const std::string& name, tree* value) {
  tree* d = buynode(nw::DEFINE);
  d->hangLeft(buyname(name.c_str()));
  d->hangRight(value);
  return d;
}

tree* plus_one(const std::string& name) {
  tree* p = buynode(nw::PLUS);
  p->hangLeft(buyname(name.c_str()));
  p->hangRight(buyname("1"));
  return p;
}

docRegion* region_at(int y) {
  auto* r = RegionObj<docRegion>::create();
  r->setBox(shpBox(0, y, 100, y + 10, 0, y));
  return r;
}

void BM_InsertInReadingOrder(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    docDocument doc(false);
    for (int i = 0; i < n; ++i) doc.insert_region(region_at(i * 20), 1, false, false);
    benchmark::DoNotOptimize(doc.kidCount());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_InsertInReadingOrder)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_InsertInReverse(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    docDocument doc(false);
    for (int i = n; i-- > 0;) doc.insert_region(region_at(i * 20), 1, false, false);
    benchmark::DoNotOptimize(doc.kidCount());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_InsertInReverse)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Recalculate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  docDocument doc(true);
  if (doc.engine() == nullptr) {
    state.SkipWithError("no engine: set TESSARY_HOME to the build home");
    return;
  }
  std::vector<eqRegion*> regions;
  for (int i = 0; i < n; ++i) {
    auto* eq = RegionObj<eqRegion>::create();
    const std::string name = "v" + std::to_string(i);
    eq->set_expression(i == 0 ? define(name, buyname("1")) : define(name, plus_one("v" + std::to_string(i - 1))));
    eq->setBox(shpBox(0, i * 20, 100, i * 20 + 10, 0, i * 20));
    doc.insert_region(eq, 1, true, false);
    regions.push_back(eq);
  }
  int round = 0;
  for (auto _ : state) {
    // A change of the first definition: every later one depends on it.
    regions[0]->set_expression(define("v0", buyname(std::to_string(++round).c_str())));
    regions[0]->UpdateToComputeEngine(doc.engine());
    doc.Recalculate();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Recalculate)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PageDivision(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  docDocument doc(false);
  doc.set_page_model(std::make_unique<tsPageModel>(600, 900));
  // Five regions a page and a page break every tenth page.
  for (int p = 0; p < pages; ++p) {
    for (int k = 0; k < 5; ++k) doc.insert_region(region_at(p * 900 + k * 170), 1, false, false);
    if (p % 10 == 9) {
      auto* pb = RegionObj<PageBreak>::create();
      pb->setBox(shpBox(0, p * 900 + 890, 600, p * 900 + 892, 0, p * 900 + 890));
      doc.insert_region(pb, 1, false, false);
    }
  }
  const bool smart = state.range(1) != 0;
  for (auto _ : state) {
    doc.initialize_vert_boundary_array(smart);
    doc.divide_into_pages(0);
    benchmark::DoNotOptimize(doc.page_list().size());
  }
}
BENCHMARK(BM_PageDivision)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
