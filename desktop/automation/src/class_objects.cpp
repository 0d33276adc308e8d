#include "desktop/class_objects.h"

#include "desktop/application_object.h"
#include "desktop/automation_host.h"
#include "desktop/automation_ids.h"
#include "desktop/worksheet_object.h"
#include "platform/class_table.h"
#include "sheetcore/tessary_doc.h"

namespace tsauto {

namespace {

// Every client gets the same application object; it cannot be aggregated.
HRESULT create_application_object(IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  return CTSAppObj::instance().QueryInterface(riid, object);
}

// A new untitled worksheet, marked changed, asked for the interface the creator wants.
HRESULT create_worksheet_object(IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  AutomationHost* host = automation_host();
  CTessaryDoc* doc = host != nullptr ? host->new_document() : nullptr;
  if (doc == nullptr) return E_FAIL;
  doc->SetModifiedFlag(true);
  const ts::ComPtr<CTSWorksheetObj> sheet = worksheet_object_of(doc);
  if (!sheet) return E_FAIL;
  return sheet->QueryInterface(riid, object);
}

}  // namespace

HRESULT register_class_objects() {
  HRESULT hr = ts::register_class(CLSID_Application, kApplicationProgId, create_application_object);
  if (FAILED(hr)) return hr;
  return ts::register_class(CLSID_Worksheet, kWorksheetProgId, create_worksheet_object);
}

void revoke_class_objects() {
  (void)ts::unregister_class(CLSID_Application);
  (void)ts::unregister_class(CLSID_Worksheet);
}

}  // namespace tsauto
