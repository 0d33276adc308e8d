// A control of a class that older worksheet generations used, whose class a newer one took
// over: it makes the control of that newer class carrying its own state, and takes back what it
// can hold of such a control's state when a worksheet is written in an older generation.
#pragma once

#include "lwfc/control_interfaces.h"

struct ILWClassUpgrade : IUnknown {
  static constexpr IID iid = ts::make_guid("8F560E43-0B00-4209-BB3D-0BBF50BB589A");

  // A new control of class `current` (the caller's reference) holding this control's values,
  // sizes and settings; E_INVALIDARG for a class this control does not become.
  virtual HRESULT UpgradeTo(REFCLSID current, IUnknown** made) = 0;
  // This control takes the values, sizes and settings its class can hold from `newer`, a control
  // of the class that took its place; what it cannot hold is left out. E_INVALIDARG for a
  // control of any other class.
  virtual HRESULT TakeStateFrom(IUnknown* newer) = 0;
};
