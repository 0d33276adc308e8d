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

// The same for an object the caller holds (no reference is added): E_FAIL, with null in
// *out, when it holds none.
template <class T>
HRESULT hand_out_held(T** out, T* held) {
  const HRESULT hr = hand_out(out, held);
  return hr == S_OK && held == nullptr ? E_FAIL : hr;
}

}  // namespace ts
