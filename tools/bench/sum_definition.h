// The equation the worksheet benchmarks fill documents with: a_k := 1 + 2 + ... + terms.
#pragma once

#include <string>

#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

inline tree* sum_definition(int k, int terms) {
  tree* sum = buyname("1");
  for (int i = 2; i <= terms; ++i) {
    tree* plus = buynode(nw::PLUS);
    plus->hangLeft(sum);
    plus->hangRight(buyname(std::to_string(i).c_str()));
    sum = plus;
  }
  tree* define = buynode(nw::DEFINE);
  define->hangLeft(buyname(("a" + std::to_string(k)).c_str()));
  define->hangRight(sum);
  return define;
}
