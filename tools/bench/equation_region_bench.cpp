// Equation regions through the real engine: a worksheet of 1,000 regions (a chain of
// definitions, each followed by its evaluation) built, sent, calculated and answered into
// display trees; the time per region. Run with TESSARY_HOME set to the build home.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

tree* op(uint32_t word, tree* l, tree* r) {
  tree* n = buynode(word);
  n->hangLeft(l);
  n->hangRight(r);
  return n;
}

void BM_EquationRegionsCalculated(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    docDocument doc(true);
    if (doc.engine() == nullptr) {
      state.SkipWithError("no engine: set TESSARY_HOME to the build home");
      return;
    }
    int answered = 0;
    for (int i = 0; i < n; ++i) {
      auto* eq = RegionObj<eqRegion>::create();
      const std::string name = "w" + std::to_string(i / 2);
      if (i % 2 == 0) {
        tree* value = i == 0 ? buyname("1") : op(nw::PLUS, buyname(("w" + std::to_string(i / 2 - 1)).c_str()), buyname("1"));
        eq->set_expression(op(nw::DEFINE, buyname(name.c_str()), value));
      } else {
        eq->set_expression(op(nw::COMPUTE, buyname(name.c_str()), buynullo()));
      }
      eq->setBox(shpBox(0, i * 20, 100, i * 20 + 10, 0, i * 20));
      doc.insert_region(eq, 1, true, false);
    }
    doc.Recalculate();
    std::vector<docRegion*> regions;
    doc.get_all_regions(regions);
    for (docRegion* r : regions)
      if (eqRegion* eq = r->castToEq(); eq != nullptr && eq->topNode()->right != nullptr &&
                                        eq->topNode()->right->NTYPE() == nw::OVALUE)
        ++answered;
    if (answered != n / 2) state.SkipWithError("not every evaluation was answered");
    doc.delete_regions();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EquationRegionsCalculated)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
