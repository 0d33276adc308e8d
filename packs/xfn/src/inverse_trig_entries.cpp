// Value entries and typed overloads of the inverse circular and hyperbolic functions, the
// argument and the angle.
#include "elementwise_entries.h"
#include "xfn/inverse_trig.h"

XFN_INVERSE_TRIG_FUNCTIONS(XFN_DEFINE_ELEMENTWISE_WITH)

XFN_DEFINE_PAIRWISE(atan2)
XFN_DEFINE_PAIRWISE(angle)
