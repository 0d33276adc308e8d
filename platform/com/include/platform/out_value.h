// The answer of a getter that hands a value out through a pointer.
#pragma once

#include <type_traits>

#include "platform/hresult.h"

namespace ts {

// E_POINTER for a null out pointer; else the value in *out and S_OK.
template <class T>
HRESULT hand_out(T* out, const std::type_identity_t<T>& value) {
  if (out == nullptr) return E_POINTER;
  *out = value;
  return S_OK;
}

}  // namespace ts
