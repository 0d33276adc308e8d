// IPersist and IPersistStream: objects that save themselves to a stream and load from one.
#pragma once

#include <cstdint>

#include "platform/stream.h"
#include "platform/unknown.h"

struct IPersist : IUnknown {
  static constexpr IID iid = ts::make_guid("0000010C-0000-0000-C000-000000000046");

  virtual HRESULT GetClassID(CLSID* clsid) = 0;
};

struct IPersistStream : IPersist {
  static constexpr IID iid = ts::make_guid("00000109-0000-0000-C000-000000000046");
  using Base = IPersist;

  // S_OK when changed since the last save, S_FALSE otherwise.
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(IStream* stream) = 0;
  virtual HRESULT Save(IStream* stream, int32_t clear_dirty) = 0;
  // The number of bytes Save would write.
  virtual HRESULT GetSizeMax(ULARGE_INTEGER* size) = 0;
};

// GetClassID's answer for an object of class `id`: E_POINTER without a place to put it.
inline HRESULT answer_class_id(CLSID* clsid, REFCLSID id) {
  if (clsid == nullptr) return E_POINTER;
  *clsid = id;
  return S_OK;
}

inline constexpr IID IID_IPersist = IPersist::iid;
inline constexpr IID IID_IPersistStream = IPersistStream::iid;
