// The special-function pack's exported name objects (the built-in names of its table).
#pragma once

#include "values/pack_exports.h"
#include "values/views.h"

// X(object, text): "\G" stands for the capital Greek Gamma and is stored as written.
#define SPECIALFNS_NAMES(X)          \
  X(string_LnGamma, "ln\\G")         \
  X(string_gamma1, "\\G1")           \
  X(string_gamma2, "\\G")            \
  X(string_bei, "bei")               \
  X(string_ber, "ber")               \
  X(string_fhyper, "fhyper")         \
  X(string_mhyper, "mhyper")         \
  X(string_ibeta, "ibeta")           \
  X(string_igamma, "igamma")

#define SPECIALFNS_DECLARE_NAME(object, text) TS_XFN_PACK_VISIBLE extern aString object;
SPECIALFNS_NAMES(SPECIALFNS_DECLARE_NAME)
#undef SPECIALFNS_DECLARE_NAME
