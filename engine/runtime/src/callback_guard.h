// The boundary between an evaluation and a pack that called back into it.
#pragma once

#include <new>

#include "machine_stack.h"
#include "runtime/execute.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"

// Runs `body` (which sets *out and answers the result code); a failure leaves its error value
// in *out and answers 0. Nothing thrown inside the evaluation reaches the caller.
template <class F>
HRESULT guarded(Execute& e, sAnyval** out, F&& body) {
  if (out == nullptr) return E_POINTER;
  try {
    return body();
  } catch (const tsCondition& c) {
    *out = c.value;
  } catch (const LoopExit& exit) {
    *out = exit.value;
  } catch (const char* key) {
    *out = e.make_error_at(key, 0, 0);
  } catch (const MachineStackOverflow&) {
    *out = value_of(sError_StackOverflow);
  } catch (const std::bad_alloc&) {
    *out = value_of(sError_OutOfMemory);
  } catch (...) {
    *out = value_of(aError::mk(e.allocator(), keys::UNKNOWN_ERROR, 0, 0, nullptr, nullptr));
  }
  return 0;
}
