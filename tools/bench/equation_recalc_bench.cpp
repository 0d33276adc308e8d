// Recalculation after an edit: a worksheet of 1,000 equations (a chain of 500 definitions, each
// followed by its evaluation), the first definition's value retyped through the document's
// keys, the equation left, and every answer fetched again; the time from the first key to the
// last answer. Headless: the answers are fetched as the view would fetch them, nothing is drawn.
// Run with TESSARY_HOME set to the build home.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/key_entry.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

tree* recalc_op(uint32_t word, tree* l, tree* r) {
  tree* n = buynode(word);
  n->hangLeft(l);
  n->hangRight(r);
  return n;
}

// The displayed answer of an evaluation, or "".
std::string recalc_answer(eqRegion* eq) {
  const tree* top = eq->topNode();
  const tree* ovalue = top != nullptr ? top->right : nullptr;
  const tree* display = ovalue != nullptr && ovalue->NTYPE() == nw::OVALUE ? ovalue->left : nullptr;
  const tree* shown = display != nullptr ? display->left : nullptr;
  return shown != nullptr ? shown->text_or_empty() : "";
}

void BM_RecalculationAfterEditingTheFirstDefinition(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  docDocument doc(true);
  if (doc.engine() == nullptr) {
    state.SkipWithError("no engine: set TESSARY_HOME to the build home");
    return;
  }
  std::vector<eqRegion*> regions;
  for (int i = 0; i < n; ++i) {
    auto* eq = RegionObj<eqRegion>::create();
    const std::string name = "w" + std::to_string(i / 2);
    if (i % 2 == 0) {
      tree* value = i == 0 ? buyname("1")
                           : recalc_op(nw::PLUS, buyname(("w" + std::to_string(i / 2 - 1)).c_str()), buyname("1"));
      eq->set_expression(recalc_op(nw::DEFINE, buyname(name.c_str()), value));
    } else {
      eq->set_expression(recalc_op(nw::COMPUTE, buyname(name.c_str()), buynullo()));
    }
    eq->setBox(shpBox(0, i * 20, 100, i * 20 + 10, 0, i * 20));
    doc.insert_region(eq, 1, true, false);
    regions.push_back(eq);
  }
  doc.Recalculate();
  eqRegion* first = regions.front();
  eqRegion* last = regions.back();
  char modifiers[] = "0 0 0";
  int value = 1;
  for (auto _ : state) {
    value = value == 9 ? 1 : value + 1;
    // The cursor at the right end of the first definition's value.
    doc.enter_region(first);
    tree* leaf = first->topNode()->right;
    first->setCurrentNode(leaf);
    leaf->position = POS_RIGHT_END;
    first->cursor_stream().rebuild(first->get_eqn(), leaf);
    doc.key(KEY_BACKSPACE, modifiers);
    doc.key('0' + value, modifiers);
    doc.go_into_limbo();
    doc.Recalculate();
    if (recalc_answer(last) != std::to_string(value + n / 2 - 1)) {
      state.SkipWithError(("the last answer is " + recalc_answer(last)).c_str());
      break;
    }
  }
  doc.delete_regions();
}
BENCHMARK(BM_RecalculationAfterEditingTheFirstDefinition)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
