// One call: checks, frame, ExecuteXFN, result. Faults of the library's floating-point work
// are read from the status flags when it returns.
#include "call_routine.h"

#include <cmath>
#include <exception>

#include "call_frame.h"
#include "entry_routines.h"
#include "host_values.h"
#include "platform/fp_guard.h"
#include "record_table.h"
#include "valuehelpers/exception_names.h"
#include "valuehelpers/structured_exceptions.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace oldxfn {
namespace {

const sComplex* as_number(const Anyval* v) {
  return is_number(v) ? reinterpret_cast<const sComplex*>(v) : nullptr;
}

const sMatrix* as_column(const Anyval* v) {
  if (!is_matrix(v)) return nullptr;
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  return m->data.dims[1] == 1 ? m : nullptr;
}

bool all_zero(const double* plane, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (plane[i] != 0) return false;
  return true;
}

}  // namespace

const char* check_argument(uint8_t code, const Anyval* v, bool* file_argument) {
  const sComplex* z = as_number(v);
  switch (code) {
    case TS_CHECK_SCALAR:
      return z ? nullptr : keys::NON_SCALAR_VALUE;
    case TS_CHECK_INTEGER:
      if (!z) return keys::NON_SCALAR_VALUE;
      return z->data.ip == 0 && z->data.rp == std::floor(z->data.rp) ? nullptr : keys::MUST_BE_INTEGER;
    case TS_CHECK_REAL:
      if (!z) return keys::NON_SCALAR_VALUE;
      return z->data.ip == 0 ? nullptr : keys::MUST_BE_REAL;
    case TS_CHECK_NONZERO_REAL:
      if (!z) return keys::NON_SCALAR_VALUE;
      if (z->data.ip != 0) return keys::MUST_BE_REAL;
      return std::fabs(z->data.rp) > 1e-306 ? nullptr : keys::MUST_BE_NON_ZERO;
    case TS_CHECK_NONZERO_SCALAR:
      return z && z->data.ip == 0 && z->data.rp != 0 ? nullptr : keys::MUST_BE_NON_ZERO;
    case TS_CHECK_POSITIVE:
      return z && z->data.ip == 0 && z->data.rp > 0 ? nullptr : keys::MUST_BE_POSITIVE;
    case TS_CHECK_VECTOR:
      return as_column(v) ? nullptr : keys::MUST_BE_VECTOR;
    case TS_CHECK_REAL_VECTOR: {
      const sMatrix* m = as_column(v);
      const bool ok = m && m->data.rvp && (!m->data.ivp || all_zero(m->data.ivp, m->data.dims[0]));
      return ok ? nullptr : keys::MUST_BE_REAL_VECTOR;
    }
    case TS_CHECK_INCREASING: {
      const sMatrix* m = as_column(v);
      if (!m || !m->data.rvp || m->data.ivp) return keys::MUST_BE_REAL_VECTOR;
      for (int32_t i = 0; i + 1 < m->data.dims[0]; ++i)
        if (!(m->data.rvp[i] < m->data.rvp[i + 1])) return keys::MUST_BE_INCREASING;
      return nullptr;
    }
    case TS_CHECK_ARRAY:
      return is_matrix(v) ? nullptr : keys::MUST_BE_ARRAY;
    case TS_CHECK_FUNCTION:
      return is_function(v) ? nullptr : keys::MUST_BE_FUNCTION;
    case TS_CHECK_IN_FILE:
    case TS_CHECK_OUT_FILE:
      if (!is_string(v)) return keys::MUST_BE_FILENAME;
      if (file_argument) *file_argument = true;
      return nullptr;
    case TS_CHECK_STRING:
      return is_string(v) ? nullptr : keys::MUST_BE_STRING;
    default:  // 0, 14 and above 15
      return nullptr;
  }
}

Anyval* shared_call(XfnCallContext* ctx, int32_t n, Anyval** args) {
  const CallTarget target = call_variables();  // before anything else: calls may nest
  ts::FpGuard guard;
  const FunctionSite* site = find_site(target.module, target.index);
  if (!site || site->total != n) return error_of(ctx, keys::INVALID_DLL_FUNCTION, 0, 0);
  const HostFunctionDescriptor& d = *site->descriptor;
  try {
    CallFrame frame(ctx);
    for (int32_t k = 0; k < n; ++k) {
      if (k >= 10) break;
      const char* failed = check_argument(d.checks[k], args[k], &frame.file_argument);
      if (failed) return error_of(ctx, failed, k + 1, 0);
    }
    for (int32_t k = 0; k + 1 < n; ++k) frame.push(args[k]);
    Anyval* last = args[n - 1];
    if (site->takes_file) {
      if (is_string(last)) {
        frame.working_folder = reinterpret_cast<const sString*>(last)->data.val;
        frame.has_working_folder = true;
      }
    } else if (site->takes_tol) {
      frame.tolerance = last;
    } else {
      frame.push(last);
    }
    if (!site->execute) return error_of(ctx, keys::INVALID_DLL_FUNCTION, 0, 0);
    guard.clear();
    site->execute(-1, 0, target.index, current_frame_slot());
    if (frame.pending) std::rethrow_exception(frame.pending);
    const ts::FpFault fault = guard.check();
    if (ts::any_fault(fault))
      return error_of(ctx, exception_message_key(ts::fp_fault_code(fault)), 0, 0);
    Anyval* result = frame.size() > 0 ? frame.pop() : nullptr;
    if (!result) return error_of(ctx, keys::INVALID_DLL_FUNCTION, 0, 0);
    return result;
  } catch (const char* text) {
    return error_of(ctx, text, 0, 0);
  } catch (aError* error) {
    return reinterpret_cast<Anyval*>(error);
  } catch (const SE_FPE_Exception& e) {
    return error_of(ctx, exception_message_key(e.code()), 0, 0);
  }
}

}  // namespace oldxfn
