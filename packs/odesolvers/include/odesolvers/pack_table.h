// The exported data of the differential-equation pack besides its table (theXfn / numFuncs,
// declared in values/pack_exports.h): the function names, the TOL identifier and the implicit-
// argument list of the rows that read the worksheet tolerance. Static data with protected
// visibility, like the table: read it through the module.
#pragma once

#include "values/pack_exports.h"
#include "values/views.h"

// string_<name> holds "<name>" (length counting the NUL).
#define ODESOLVERS_NAMES(X)                                                               \
  X(multigrid) X(Bulstoer) X(bvalfit) X(Rkadapt) X(bulstoer) X(relax) X(rkadapt) X(rkfixed) \
  X(sbval) X(Stiffb) X(Stiffr) X(stiffb) X(stiffr) X(radau) X(Radau) X(numol)

#define ODESOLVERS_DECLARE_NAME(name) TS_XFN_PACK_VISIBLE extern aString string_##name;
ODESOLVERS_NAMES(ODESOLVERS_DECLARE_NAME)
#undef ODESOLVERS_DECLARE_NAME

// "TOL", the unbound identifier naming it, and the one-cell list (TOL).
TS_XFN_PACK_VISIBLE extern aString string_TOL;
TS_XFN_PACK_VISIBLE extern aIdentifier identifier_TOL;
TS_XFN_PACK_VISIBLE extern sCons TOLLIST;
