// The container's number settings, by their ambient dispatch ids (750 radix, 751 imaginary
// letter, 752 threshold, 753 zero tolerance, 754 complex tolerance, 755 precision, 756 trailing
// zeros, 757 dimension letter, 758 matrix display, 759 nested arrays, 760 unit formatting,
// 761 unit reduction, 762 notation, 763 mixed numbers, 764 fraction precision, 765 alignment):
// a container offers them through this interface on its site.
#pragma once

#include <cstdint>

#include "platform/unknown.h"

struct ILWAmbientNumbers : IUnknown {
  static constexpr IID iid = ts::make_guid("4C2B7E51-93A0-4D1F-8B62-1E5F0A7C3D94");
  // S_OK with the value; a failure when the container does not give that property.
  virtual HRESULT GetAmbient(int32_t dispid, int64_t* value) = 0;
};
