// The exported name strings of the integration pack besides its tables (theXfn / numFuncs,
// theNuXfn / numNuFuncs, declared in values/pack_exports.h). Static data with protected
// visibility, like the tables: read them through the module.
#pragma once

#include "values/pack_exports.h"
#include "values/views.h"

// X(object, text): string_<object> holds the text, its length counting the NUL.
#define INTEGRATION_NAMES(X)                                                       \
  X(IINDEFINTEG, "-INDEFINTEG")                                                    \
  X(IINDEFINTEGUNIT, "(-lambda ( a ) (%define_united_constant 1 0 0 0 0 0 0 0 0) )") \
  X(adsimp, "adsimp")                                                              \
  X(IntegAdapt, "IntegAdapt")                                                      \
  X(IntegGauss, "IntegGauss")                                                      \
  X(IntegInfinite, "IntegInfinite")                                                \
  X(IntegFourier, "IntegFourier")                                                  \
  X(IntegBkpts, "IntegBkpts")                                                      \
  X(IntegOscillate, "IntegOscillate")                                              \
  X(IntegParab, "IntegParab")                                                      \
  X(IntegSpline, "IntegSpline")                                                    \
  X(Romberg, "Romberg")                                                            \
  X(IDimsLikeIntegration, "-DimsLikeIntegration")                                  \
  X(ILambdaUnitOf, "-LambdaUnitOf")

#define INTEGRATION_DECLARE_NAME(object, text) TS_XFN_PACK_VISIBLE extern aString string_##object;
INTEGRATION_NAMES(INTEGRATION_DECLARE_NAME)
#undef INTEGRATION_DECLARE_NAME
