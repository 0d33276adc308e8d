// The exported data of the matrix pack besides its table (theXfn / numFuncs, declared in
// values/pack_exports.h): implicit-argument lists, the TOL identifier and the function names.
// All of it is static data that lives as long as the module; clients use it by address.
// Protected like the tables: every pack exports these names, each binds its own.
#pragma once

#include "values/pack_exports.h"
#include "values/views.h"

// The pack's own name objects: string_<name> holds "<name>" (length counting the NUL).
// "-Transpose" and "diag" use the value model's shared name objects instead.
#define MATRIXLIB_NAMES(X)                                                                      \
  X(rows) X(cols) X(identity) X(last) X(length) X(max) X(min) X(reverse) X(submatrix) X(tr)     \
  X(augment) X(stack) X(matrix) X(cond1) X(cond2) X(conde) X(condi) X(cholesky) X(eigenvals)    \
  X(eigenvecs) X(eigenvec) X(genvals) X(genvecs) X(geninv) X(lsolve) X(lu) X(norm1) X(norm2)    \
  X(norme) X(normi) X(qr) X(rank) X(rref) X(svd) X(svds) X(lookup) X(hlookup) X(vlookup) X(match)

#define MATRIXLIB_DECLARE_NAME(name) TS_XFN_PACK_VISIBLE extern aString string_##name;
MATRIXLIB_NAMES(MATRIXLIB_DECLARE_NAME)
#undef MATRIXLIB_DECLARE_NAME

// "TOL" and the unbound identifier naming it.
TS_XFN_PACK_VISIBLE extern aString string_TOL;
TS_XFN_PACK_VISIBLE extern aIdentifier identifier_TOL;

// Implicit arguments, appended by the engine after the user's ones in list order:
// (TOL), (ORIGIN), and (TOL ORIGIN), whose tail is ORIGINLIST itself.
TS_XFN_PACK_VISIBLE extern sCons TOLLIST;
TS_XFN_PACK_VISIBLE extern sCons ORIGINLIST;
TS_XFN_PACK_VISIBLE extern sCons BOTHLIST;
