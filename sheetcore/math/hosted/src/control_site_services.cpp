#include "sheetmath/control_site_services.h"

#include "sheetcore/application_host.h"
#include "sheetcore/site_services.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

HRESULT query_control_site_service(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  const SiteServices* services = application_host().site_services();
  return services != nullptr ? services->query(iid, object) : E_NOINTERFACE;
}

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
