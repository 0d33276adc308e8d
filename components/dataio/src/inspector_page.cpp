#include "dataio/inspector_page.h"

#include "dataio/resource_strings.h"
#include "platform/com_object.h"

namespace dataio {

LWPageInfo inspector_page_info() { return {module_string(115), {}}; }

namespace {

class InspectorPageObject final : public ts::ComObject<InspectorPageObject, ILWPageDescription> {
 public:
  HRESULT GetPageInfo(LWPageInfo* info) override {
    if (info == nullptr) return E_POINTER;
    *info = inspector_page_info();
    return S_OK;
  }
};

}  // namespace

HRESULT create_inspector_prop_page(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<InspectorPageObject>(outer, riid, object);
}

}  // namespace dataio
