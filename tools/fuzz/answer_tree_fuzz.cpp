// Answers into display trees: any value the value-text reader makes of the input becomes a
// well-linked tree (or null) under several result formats, and is freed again.
// The collector is created through its ProgID: run with TESSARY_HOME set to the build home.
#include <cstddef>
#include <cstdint>
#include <string>

#include "display/numerical_format.h"
#include "fuzz_collector.h"
#include "sheetmath/cell_to_tree.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "valueops/parse_anyval.h"

namespace {

// Every child names its parent; counts nodes without recursion.
void check_links(const tree* root) {
  const tree* stack[4096];
  int depth = 0;
  if (root) stack[depth++] = root;
  while (depth) {
    const tree* t = stack[--depth];
    for (const tree* c : {t->left, t->right}) {
      if (!c) continue;
      if (c->parent != t) fuzz::fail("child without its parent link");
      if (depth == 4096) fuzz::fail("display tree deeper than expected");
      stack[depth++] = c;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ItsAllocator* gc = fuzz::collector();
  Anyval* v = parseAnyval(gc, text.c_str());
  for (int variant = 0; variant < 3; ++variant) {
    NumericalFormat format;
    if (variant == 1) {
      format.SetNotation(6);
      format.SetUseMixedNumbers(1);
    }
    if (variant == 2) {
      format.SetExpandNested(1);
      format.SetFormatUnits(1);
    }
    CellToTreeTranslator* t = CellToTreeTranslator::make(v, 4, gc, nullptr, nullptr);
    if (!t) fuzz::fail("no translator");
    tree* out = t->GetTree(&format);
    if (t->GetLeafCount() < 0) fuzz::fail("negative leaf count");
    t->Release();
    check_links(out);
    selltree(out);
  }
  return 0;
}
