#include "imageview_prop_page.h"

#include "imageview_identity.h"
#include "platform/com_object.h"

LWPageInfo imageview_prop_page_info() {
  return {"View",
          {{LWPageField::check, "FlipHoriz", "Flip horizontally", {}},
           {LWPageField::check, "FlipVert", "Flip vertically", {}},
           {LWPageField::check, "Transpose", "Transpose", {}},
           {LWPageField::real, "BrightnessLevel", "Brightness level", {}},
           {LWPageField::real, "ContrastWindow", "Contrast window", {}},
           {LWPageField::real, "ZoomFactor", "Zoom factor", {}}}};
}

namespace {

class ImageviewPropPageObject final : public ts::ComObject<ImageviewPropPageObject, IPersist, IImageviewPropPage> {
 public:
  HRESULT GetClassID(CLSID* clsid) override { return answer_class_id(clsid, kImageviewPropPageClass.clsid); }
  HRESULT GetPageInfo(LWPageInfo* info) override {
    if (info == nullptr) return E_POINTER;
    *info = page_.info();
    return S_OK;
  }

 private:
  CImageviewPropPage page_;
};

}  // namespace

HRESULT create_imageview_prop_page(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<ImageviewPropPageObject>(outer, riid, object);
}
