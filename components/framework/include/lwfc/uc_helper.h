// The helper a container creates beside a user component (a scripted control defined by a
// user-component file): it loads the component's definition into the control and hands the
// saved image of the control's buddy to the container.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lwfc/control_interfaces.h"

struct IStream;

// The bytes a user component's definition travels in: a loading archive reads `bytes` from
// `position` on, a storing one appends to them.
struct LWUCArchive {
  bool storing = false;
  std::vector<uint8_t> bytes;
  size_t position = 0;
};

// Each answers S_OK when its operation succeeded, S_FALSE when it did not, and E_POINTER for
// a null first argument.
struct ILWUCHelper : IUnknown {
  static constexpr IID iid = ts::make_guid("9E9ADA0B-BF4C-4D12-9902-F2E1969A92A7");

  // The user component's script item and the file's head, read from or written to `archive`.
  virtual HRESULT InitUserComponent(ILWObject* component, LWUCArchive* archive) = 0;
  // The head of the file registered for `clsid` applied to the user component.
  virtual HRESULT InitUserComponentFromClass(ILWObject* component, const CLSID* clsid) = 0;
  // The full load of the file registered for `clsid` into the control.
  virtual HRESULT InitObject(ILWObject* object, const CLSID* clsid) = 0;
  // Gives the control's buddy the extent the file records.
  virtual HRESULT PostInitObject(ILWObject* object) = 0;
  // Copies the buddy's image into `stream` and hands the buddy loaded from it to the control.
  virtual HRESULT PostInitUCObject(ILWObject* object, IStream* stream) = 0;
  // The buddy's image of the last full load (kept by the helper; empty before one); E_POINTER
  // for null arguments.
  virtual HRESULT GetBuddyImage(const uint8_t** data, size_t* size) = 0;
};
