// Request-script lines as the trees of worksheet regions: any value the value-text reader makes
// of the input becomes a well-linked tree or a stated reason why it has none, also as the
// evaluation's unit, and the tree is freed again.
// The collector is created through its ProgID: run with TESSARY_HOME set to the build home.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_collector.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tsrysheet/request_trees.h"
#include "valueops/parse_anyval.h"

namespace {

void check_links(const tree* root) {
  std::vector<const tree*> stack;
  if (root) stack.push_back(root);
  while (!stack.empty()) {
    const tree* t = stack.back();
    stack.pop_back();
    for (const tree* c : {t->left, t->right}) {
      if (!c) continue;
      if (c->parent != t) fuzz::fail("child without its parent link");
      stack.push_back(c);
    }
  }
}

void check(const tsrysheet::RequestTree& made) {
  if ((made.top == nullptr) == made.problem.empty()) fuzz::fail("a tree and a problem", made.problem);
  check_links(made.top);
  selltree(made.top);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ItsAllocator* gc = fuzz::collector();
  Anyval* v = parseAnyval(gc, text.c_str());
  if (v == nullptr) return 0;
  check(tsrysheet::request_tree(v, nullptr, gc));
  Anyval* evaluation = parseAnyval(gc, ("(-EVAL " + text + ")").c_str());
  if (evaluation != nullptr) check(tsrysheet::request_tree(evaluation, v, gc));
  return 0;
}
