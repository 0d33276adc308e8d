// IEventNames: what an automation object tells a script host about the events it fires on its
// connection point (IConnectionPointContainer): the outgoing dispatch interface and each
// event's name by dispatch id. A script host connects a sink there and calls the script's
// function "<object name>_<event name>" for each event.
#pragma once

#include "platform/dispatch.h"

struct IEventNames : IUnknown {
  static constexpr IID iid = ts::make_guid("C1D1FD61-D8C0-427C-96C0-E376B40549C2");

  // The outgoing dispatch interface the events arrive on.
  virtual HRESULT GetEventInterface(IID* iid) = 0;
  // The event's name (a static text), or null when the object fires no event of that id.
  virtual const char* EventName(DISPID id) = 0;
};
