// Marks drawn beside an equation region.
#pragma once

class eqRegion;
class dspGraphicsContext;

namespace calc_region_marks {

// The optimisation mark: a red "*" left of the first line when the region is optimised, a blue
// one when optimisation was asked for and not achieved; nothing otherwise. Region coordinates.
void draw_optimization_mark(eqRegion& region, dspGraphicsContext* gc);

}  // namespace calc_region_marks
