// The pack's exports: for every function its value overload (the table entry), its scalar
// overload and its vector overload; the name objects; the table.
#pragma once

#include <cstdint>

#include "values/pack_exports.h"
#include "values/views.h"

#define BESSEL_FN1(entry, kernel)                        \
  Anyval* entry(XfnCallContext* ctx, Anyval* z);         \
  aComplex* entry(XfnCallContext* ctx, aComplex* z);     \
  aVector* entry(XfnCallContext* ctx, aVector* z);
#define BESSEL_FN2(entry, kernel)                                      \
  Anyval* entry(XfnCallContext* ctx, Anyval* order, Anyval* z);        \
  aComplex* entry(XfnCallContext* ctx, aComplex* order, aComplex* z);  \
  aVector* entry(XfnCallContext* ctx, aComplex* order, aVector* z);
#include "bessel/functions.def"
#undef BESSEL_FN1
#undef BESSEL_FN2

#define BESSEL_NAME(object, text) TS_XFN_PACK_VISIBLE extern aString object;
#include "bessel/names.def"
#undef BESSEL_NAME
