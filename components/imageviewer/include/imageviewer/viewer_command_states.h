// What a viewer answers about its commands to the windows it opened (its floating tool bar asks
// it, through the owner it gave them, whether each button is enabled and checked).
#pragma once

#include <cstdint>

#include "platform/unknown.h"

struct IImageviewCommandStates : IUnknown {
  static constexpr IID iid = ts::make_guid("3F6C1A92-58D4-4B07-9E2B-71C0A4D8E615");

  // S_OK with the command's state now; S_FALSE (both 0) for a command the viewer does not know.
  virtual HRESULT CommandState(uint32_t id, int32_t* enabled, int32_t* checked) = 0;
};
