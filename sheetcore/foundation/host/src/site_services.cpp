#include "sheetcore/site_services.h"

#include <algorithm>

void SiteServices::offer(REFIID iid, IUnknown* service) {
  // Held before the one it replaces goes: they may be one object.
  ts::ComPtr<IUnknown> held(service);
  std::erase_if(services_, [&](const Entry& e) { return e.iid == iid; });
  if (held) services_.push_back({iid, std::move(held)});
}

HRESULT SiteServices::query(REFIID iid, void** object) const {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  for (const Entry& e : services_)
    if (e.iid == iid) return e.service->QueryInterface(iid, object);
  return E_NOINTERFACE;
}
