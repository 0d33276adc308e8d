// Registers the plain equation region as the one the document starts for typed keys.
#include "sheetcore/equation_maker.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"

namespace {

docRegion* new_plain_equation(const shpBox& box) {
  auto* eq = RegionObj<eqRegion>::create();
  if (eq != nullptr) eq->setBox(box);
  return eq;
}

struct PlainEquationRegistration {
  PlainEquationRegistration() { register_plain_equation_maker(&new_plain_equation); }
};
const PlainEquationRegistration plain_equation_registration;

}  // namespace
