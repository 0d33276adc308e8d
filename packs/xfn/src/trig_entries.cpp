// Value entries and typed overloads of the circular and hyperbolic functions.
#include "elementwise_entries.h"
#include "xfn/trig.h"

XFN_TRIG_FUNCTIONS(XFN_DEFINE_ELEMENTWISE)
