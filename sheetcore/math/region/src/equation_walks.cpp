#include "sheetmath/equation_walks.h"

#include "sheetmath/eq_region.h"

namespace {

EquationWalks& walks() {
  static EquationWalks installed;
  return installed;
}

}  // namespace

const EquationWalks& equation_walks() { return walks(); }
void set_equation_walks(const EquationWalks& w) { walks() = w; }
void reset_equation_walks() { walks() = EquationWalks{}; }

void eqRegion::pack(dspIC* context) {
  if (equation_walks().layout != nullptr && equation_walks().layout(*this, context)) {
    and_status(~uint32_t{LAID_OUT | LAYOUT_DEFERRED});
    return;
  }
  docRegion::pack(context);
}

void eqRegion::show(dspGraphicsContext* context) {
  if (context == nullptr) return;
  if (equation_walks().draw != nullptr) equation_walks().draw(*this, context);
  show_border(context);
  and_status(~uint32_t{DISPLAY_CHANGED});
}
