// The failure being handled in a catch block, as an error value and a failure code.
#pragma once

#include <new>

#include "platform/hresult.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "values/views.h"

// The error value of the exception being handled ("out of memory" for an allocation
// failure, without allocating), and its failure code.
inline Anyval* current_failure_value(ItsAllocator* gc, HRESULT* hr) {
  *hr = E_FAIL;
  try {
    throw;
  } catch (const std::bad_alloc&) {
    *hr = E_OUTOFMEMORY;
    return value_of(sError_OutOfMemory);
  } catch (aError* error) {
    return value_of(error);
  } catch (const char* key) {
    try {
      return value_of(mkError(gc, key != nullptr ? key : keys::UNKNOWN_ERROR, 0, 0));
    } catch (...) {
    }
  } catch (...) {
  }
  try {
    return value_of(mkError(gc, keys::UNKNOWN_ERROR, 0, 0));
  } catch (...) {
    *hr = E_OUTOFMEMORY;
    return value_of(sError_OutOfMemory);
  }
}

