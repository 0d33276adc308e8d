#include "sheetcore/equation_maker.h"

namespace {

PlainEquationMaker& registered_equation_maker() {
  static PlainEquationMaker maker = nullptr;
  return maker;
}

}  // namespace

void register_plain_equation_maker(PlainEquationMaker maker) { registered_equation_maker() = maker; }

docRegion* make_plain_equation(const shpBox& box) {
  const PlainEquationMaker maker = registered_equation_maker();
  return maker != nullptr ? maker(box) : nullptr;
}
