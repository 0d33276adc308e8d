#include "sheetmath/control_site_services.h"

#include <vector>

#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace {

struct SiteService {
  IID iid;
  ts::ComPtr<IUnknown> service;
};

std::vector<SiteService>& site_services() {
  static std::vector<SiteService> services;
  return services;
}

}  // namespace

void register_control_site_service(REFIID iid, IUnknown* service) {
  auto& services = site_services();
  std::erase_if(services, [&](const SiteService& s) { return s.iid == iid; });
  if (service != nullptr) services.push_back({iid, ts::ComPtr<IUnknown>(service)});
}

HRESULT query_control_site_service(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  for (const SiteService& s : site_services())
    if (s.iid == iid) return s.service->QueryInterface(iid, object);
  return E_NOINTERFACE;
}

void reset_control_site_services() { site_services().clear(); }

HRESULT show_control_property_sheet(eqRegion& component_equation) {
  auto* item = dynamic_cast<CLWEqItem*>(component_equation.component_control_item());
  CLWItem* hosted = item != nullptr ? item->component_item() : nullptr;
  if (hosted == nullptr || hosted->control() == nullptr) return E_NOINTERFACE;
  ts::ComPtr<IControlPropertySheet> sheet;
  if (FAILED(query_control_site_service(IControlPropertySheet::iid, reinterpret_cast<void**>(sheet.ReleaseAndGetAddressOf()))))
    return E_NOINTERFACE;
  // The control stays alive while its sheet is open.
  ts::ComPtr<IUnknown> control(hosted->control());
  return sheet->ShowControlProperties(control.Get());
}
