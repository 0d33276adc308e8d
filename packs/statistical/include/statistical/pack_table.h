// The exported data of the statistics pack besides its table (theXfn / numFuncs, declared in
// values/pack_exports.h): the TOL identifier and its implicit-argument list. Static data that
// lives as long as the module; protected like the tables, so each pack binds its own.
#pragma once

#include "values/pack_exports.h"
#include "values/views.h"

// "TOL" and the unbound identifier naming it.
TS_XFN_PACK_VISIBLE extern aString string_TOL;
TS_XFN_PACK_VISIBLE extern aIdentifier identifier_TOL;
// (TOL): the engine appends the worksheet's TOL as the last argument of the fitting rows.
TS_XFN_PACK_VISIBLE extern sCons TOLLIST;
