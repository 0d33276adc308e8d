// The value, scalar and vector forms of the density built-ins, each the distribution frame
// applied to the family's kernel.
#include "distribution_frame.h"
#include "statistical/densities.h"

STATISTICAL_THREE_ARGUMENT_DENSITIES(STATISTICAL_DEFINE_THREE)
STATISTICAL_TWO_ARGUMENT_DENSITIES(STATISTICAL_DEFINE_TWO)

STATISTICAL_DEFINE_FOUR(dhypergeom)
