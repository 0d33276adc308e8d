// A control of a class that older worksheet generations used, whose class a newer one took
// over: it makes the control of that newer class carrying its own state.
#pragma once

#include "lwfc/control_interfaces.h"

struct ILWClassUpgrade : IUnknown {
  static constexpr IID iid = ts::make_guid("8F560E43-0B00-4209-BB3D-0BBF50BB589A");

  // A new control of class `current` (the caller's reference) holding this control's values,
  // sizes and settings; E_INVALIDARG for a class this control does not become.
  virtual HRESULT UpgradeTo(REFCLSID current, IUnknown** made) = 0;
};
