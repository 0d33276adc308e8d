#include "desktop/script_worksheet_source.h"

#include "desktop/automation_host.h"
#include "desktop/worksheet_object.h"
#include "lwfc/service_table.h"
#include "platform/unknown.h"
#include "sheetcore/document.h"
#include "sheetcore/site_services.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "tsscript/script_worksheet.h"

namespace desk {
namespace {

ts::ComPtr<IUnknown> com_identity(IUnknown* object) {
  ts::ComPtr<IUnknown> identity;
  if (object != nullptr) object->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&identity));
  return identity;
}

bool region_hosts_control(docRegion* region, IUnknown* identity) {
  eqRegion* eq = region->castToEq();
  auto* item = eq != nullptr ? dynamic_cast<CLWEqItem*>(eq->component_control_item()) : nullptr;
  if (item == nullptr || item->component_item() == nullptr) return false;
  IUnknown* hosted = item->component_item()->control();
  return hosted != nullptr && com_identity(hosted).Get() == identity;
}

}  // namespace

CTessaryDoc* document_hosting_control(IUnknown* control) {
  tsauto::AutomationHost* host = tsauto::automation_host();
  const ts::ComPtr<IUnknown> identity = com_identity(control);
  if (host == nullptr || !identity) return nullptr;
  for (CTessaryDoc* doc : host->documents()) {
    docDocument* core = doc != nullptr ? doc->core() : nullptr;
    if (core == nullptr) continue;
    for (docRegion* r = core->first_region(); r != nullptr; r = docDocument::next_region(r))
      if (region_hosts_control(r, identity.Get())) return doc;
  }
  return nullptr;
}

void install_script_worksheet_source(SiteServices& site) {
  tsscript::WorksheetObjectSource source;
  source.object_for = [](IUnknown* control) {
    ts::ComPtr<IDispatch> sheet;
    if (CTessaryDoc* doc = document_hosting_control(control)) {
      const ts::ComPtr<tsauto::CTSWorksheetObj> object = tsauto::worksheet_object_of(doc);
      sheet = static_cast<IDispatch*>(object.Get());
    }
    return sheet;
  };
  site.offer(tsscript::WorksheetObjectSource::iid, lwfc::make_service_table(std::move(source)).Get());
}

}  // namespace desk
