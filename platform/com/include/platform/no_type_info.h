// IDispatch bases for objects that describe no type: the two type-information members, and for
// event sinks, which their sources call by number only, no names either.
#pragma once

#include "platform/dispatch.h"

namespace ts {

template <class Interface = IDispatch>
class NoTypeInfo : public Interface {
 public:
  HRESULT GetTypeInfoCount(uint32_t* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo** info) override {
    if (info != nullptr) *info = nullptr;
    return E_NOTIMPL;
  }
};

template <class Interface = IDispatch>
class SinkDispatch : public NoTypeInfo<Interface> {
 public:
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
};

}  // namespace ts
