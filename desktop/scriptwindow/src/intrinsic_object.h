// The window's own object in scripts ("Intrinsic"): Echo, Clear and MsgBox act on the window,
// CreateObject makes an automation object by its ProgID, ImportTypelib reports that no type
// library can be read here.
#pragma once

#include "platform/com_object.h"
#include "platform/dispatch.h"

namespace desk {

class ScriptConsoleHost;

class IntrinsicObject final : public ts::ComObject<IntrinsicObject, ts::DispatchImpl<IntrinsicObject>> {
 public:
  explicit IntrinsicObject(ScriptConsoleHost& host) : host_(host) {}
  static const ts::DispatchTable<IntrinsicObject>& dispatch_table();
  ScriptConsoleHost& host() { return host_; }

 private:
  ScriptConsoleHost& host_;
};

}  // namespace desk
