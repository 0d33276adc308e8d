// The equation region's component face over any inputs: up to three values the value-text
// reader makes of NUL-separated texts, with the arity from the first byte, handed to Eval on a
// region whose every node has a number. The tree must stay well linked.
// The collector is created through its ProgID: run with TESSARY_HOME set to the build home.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_collector.h"
#include "gcext/gc_containers.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "valueops/parse_anyval.h"

namespace {

tree* op(uint32_t word, tree* l, tree* r) {
  tree* n = buynode(word);
  n->hangLeft(l);
  n->hangRight(r);
  return n;
}

void check_links(const tree* root) {
  std::vector<const tree*> stack{root};
  while (!stack.empty()) {
    const tree* t = stack.back();
    stack.pop_back();
    const bool wrapper = t->NTYPE() == nw::SERROR || t->NTYPE() == nw::NERROR;
    for (const tree* c : {wrapper ? nullptr : t->left, t->right}) {
      if (!c) continue;
      if (c->parent != t) fuzz::fail("child without its parent link");
      stack.push_back(c);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4096) return 0;
  ItsAllocator* gc = fuzz::collector();
  const int arity = data[0] % 5;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  ts::gc_vector<sAnyval*> inputs;
  size_t start = 0;
  for (size_t i = 0; i <= rest.size() && inputs.size() < 3; ++i)
    if (i == rest.size() || rest[i] == '\0') {
      const std::string text = rest.substr(start, i - start);
      inputs.push_back(reinterpret_cast<sAnyval*>(parseAnyval(gc, text.c_str())));
      start = i + 1;
    }
  while (inputs.size() < 3) inputs.push_back(nullptr);

  auto* region = RegionObj<eqRegion>::create();
  // x := odesolve(t, 1) with an integral and a solve block: every kind the face writes into.
  tree* integral = op(nw::INTEGRAL, op(nw::BIND, buyname("0"), buyname("1")), op(nw::BIND, buyname("t"), buyname("t")));
  tree* ode = op(nw::PAIR, buyname("odesolve"), op(CLOSED_PARENS, nullptr, buyname("t")));
  tree* solve = op(nw::SOLVE, buyname("y"), buynullo());
  region->set_expression(op(nw::DEFINE, buyname("x"), op(nw::PLUS, integral, op(nw::PLUS, ode, solve))));
  region->get_eqn()->visit([&](tree* t) {
    region->node_handles().handle_for(t);
    return false;
  });
  region->component_face()->Eval(nullptr, arity, inputs.data(), nullptr);
  check_links(region->get_eqn());
  region->destroy();
  return 0;
}
