// The container side of a hosted component names the gate of the worksheet hosting it: the
// component asks its site for this interface before it runs a program or script or reaches a
// file, and asks the gate of the running calculation when its site has none.
#pragma once

#include "platform/access_gate.h"
#include "platform/unknown.h"

struct IAccessGateSite : IUnknown {
  static constexpr IID iid = ts::make_guid("6D1C2E4A-93B7-4F58-A1C0-5E2B7D94F361");
  // Not counted: lives as long as the worksheet; null when the site has none.
  virtual ts::access::Gate* access_gate() = 0;
};

namespace ts::access {

// The gate of the worksheet whose site is `site` (any interface of it), else the running one.
inline Gate* gate_of_site(IUnknown* site) {
  IAccessGateSite* named = nullptr;
  if (site != nullptr && SUCCEEDED(site->QueryInterface(IAccessGateSite::iid, reinterpret_cast<void**>(&named))) &&
      named != nullptr) {
    Gate* gate = named->access_gate();
    named->Release();
    if (gate != nullptr) return gate;
  }
  return current_gate();
}

}  // namespace ts::access
