// The services a program's windows offer the controls hosted in its worksheets: a control asks
// its container site for an interface the site does not answer itself, and the service offered
// for that interface answers it (a property sheet, a clipboard, a file dialog the control cannot
// show by itself). Each application host keeps its own table (ApplicationHost::site_services).
#pragma once

#include <vector>

#include "platform/unknown.h"

class SiteServices {
 public:
  // Offers `service` for `iid` (a reference is kept; null withdraws the one offered).
  void offer(REFIID iid, IUnknown* service);
  // The offered service's `iid` interface, with a reference for the caller; E_NOINTERFACE when
  // none is offered.
  HRESULT query(REFIID iid, void** object) const;
  bool empty() const { return services_.empty(); }

 private:
  struct Entry {
    IID iid;
    ts::ComPtr<IUnknown> service;
  };
  std::vector<Entry> services_;
};
