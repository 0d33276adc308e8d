// The control side of the container's ambient properties: a control that follows their changes
// answers this interface, and its container tells it when one changed.
#pragma once

#include "platform/unknown.h"

struct ILWAmbientChange : IUnknown {
  static constexpr IID iid = ts::make_guid("2F7B9C40-61DE-4A83-B5E2-9C14A7D03E6F");

  // An ambient property changed (-1: any of them may have).
  virtual HRESULT OnAmbientPropertyChange(int32_t dispid) = 0;
};
