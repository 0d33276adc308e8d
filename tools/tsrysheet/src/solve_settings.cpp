#include "tsrysheet/solve_settings.h"

#include <vector>

#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"

namespace tsrysheet {
namespace {

// The bits of the option word the solver reads: method, fixed method and advanced settings.
constexpr unsigned kSolverBits = 0x7FFF;

}  // namespace

int solve_blocks_with_own_settings(docDocument& doc) {
  int count = 0;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    const eqRegion* eq = r->castToEq();
    if (eq == nullptr) continue;
    std::vector<const tree*> pending{eq->expression()};
    while (!pending.empty()) {
      const tree* t = pending.back();
      pending.pop_back();
      if (t == nullptr) continue;
      if (t->has_solve_options() && (static_cast<unsigned>(t->options) & kSolverBits) != kOldSolveOptions) ++count;
      pending.push_back(t->left);
      pending.push_back(t->right);
    }
  }
  return count;
}

}  // namespace tsrysheet
