// The double-double window passes on two-double vectors, products split by Dekker's method
// (the processors without fused multiply-adds).
#include "double_double.h"

#define TS_DD_W 2
#define TS_DD_PRODUCT dd_detail::DekkerProduct
#define TS_DD_SUFFIX sse2
#include "eigen_dd_window_passes.inc"
