// The pieces of the Bessel functions of real order that the spherical Bessel and Airy
// functions share.
#pragma once

#include "specialfns/kernels.h"

namespace specialfns {

// The power series of J_v(x); failures ("overflow", Gamma failures) in *failure.
ld besselJSeries(ld v, ld x, const char** failure);
// Hankel's asymptotic expansion of J_v(x), summed to its smallest term.
ld besselJHankel(ld v, ld x);
// The ratio J_k(x) / J_v(x) by a continued fraction at v and backward recurrence to k;
// v may be lowered by 1 (negative orders), k is updated to the order reached.
ld besselJRatio(ld* v, ld x, ld* k, bool cancel);
// Orders 0 and 1 of the first and second kind.
ld besselJ0(ld x);
ld besselJ1(ld x);
const char* besselY0(ld x, ld* value);
ld besselY1(ld x);

}  // namespace specialfns
