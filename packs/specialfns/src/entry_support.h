// What every entry of the pack shares: the argument classes, error values and results.
#pragma once

#include <utility>

#include "specialfns/kernels.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/entry_args.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "values/views.h"
#include "valueops/constructors.h"

namespace specialfns {

using Arg = ArgKind;


// A kernel result as a double; a value beyond the double range raises the overflow flag.
inline double to_double(ld v) { return static_cast<double>(v); }

inline aComplex* real_result(XfnCallContext* ctx, ld v) { return mkComplex(ctx, to_double(v), 0); }

// Throws a kernel's failure text; returns its value otherwise (read after the call).
inline ld checked(const char* failure, const ld& value) {
  if (failure) throw failure;
  return value;
}

}  // namespace specialfns
