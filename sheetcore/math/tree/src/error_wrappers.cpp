#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"

tree* skip_error_wrappers(tree* node) {
  for (int guard = 0; node && guard < 100000; ++guard) {
    const uint32_t t = node->NTYPE();
    if (t != nw::SERROR && t != nw::NERROR) return node;
    node = node->right;
  }
  return node;
}
