// Faults seen where a trapping unit would stop: the kernels call trap_point() before they
// report a failure of their own, so that an earlier fault is the one reported.
#pragma once

#include "platform/fp_guard.h"
#include "valuehelpers/exception_names.h"
#include "valuehelpers/structured_exceptions.h"

namespace specialfns {

// Throws the SE_FPE_Exception of a raised invalid, division-by-zero or overflow flag.
inline void trap_point() {
  const ts::FpFault f = ts::fp_raised();
  if (ts::any_fault(f)) throw_fp_fault(f);
}

// The message key of a raised fault (flags cleared), or null when none is raised.
inline const char* take_fault_key() {
  const ts::FpFault f = ts::fp_raised();
  if (!ts::any_fault(f)) return nullptr;
  ts::fp_clear();
  return exception_message_key(ts::fp_fault_code(f));
}

}  // namespace specialfns
