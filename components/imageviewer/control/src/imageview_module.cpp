// The image viewer module: the control and its insertion wizard, with the markers by which
// containers list them.
#include <new>
#include <string>

#include "controlbase/registration.h"
#include "imageview_control.h"
#include "imageview_identity.h"
#include "imageview_wizard.h"
#include "platform/com_server.h"
#include "platform/guid.h"
#include "platform/registry.h"

namespace {

HRESULT create_imageview(IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  auto* c = new (std::nothrow) CImageviewCtrl;
  if (c == nullptr) return E_OUTOFMEMORY;
  c->AddRef();
  const HRESULT hr = c->QueryInterface(riid, object);
  c->Release();
  return hr;
}

const ts::ClassEntry kImageviewClasses[] = {
    {CLSID_Imageview, PROGID_Imageview, NAME_Imageview, create_imageview, PROGID_Imageview, "Apartment", true},
    {CLSID_ImageviewWizard, PROGID_ImageviewWizard, NAME_Imageview, create_imageview_wizard, PROGID_ImageviewWizard,
     "Apartment", false},
};

}  // namespace

TS_COM_SERVER_OBJECTS(kImageviewClasses)

TS_COM_EXPORT HRESULT DllRegisterServer() {
  const HRESULT hr = ::ts::server_register(kImageviewClasses, static_cast<const void*>(&kImageviewClasses));
  if (FAILED(hr)) return hr;
  // The worksheet inserts the viewer through its wizard: the control itself is no longer listed.
  RegDeleteKeyA(HKEY_CLASSES_ROOT, ("CLSID\\" + ts::format_guid(CLSID_Imageview) + "\\TsryObject").c_str());
  // The component marker of a control; the wizard's marker and its place in the worksheet's list.
  const bool ok = TsxAddCtrlFlagsKey(PROGID_Imageview, 0, 7) && TsxAddWizardKey(PROGID_ImageviewWizard, 7) &&
                  TsxAddTsryKey(PROGID_ImageviewWizard, NAME_Imageview, 8);
  return ok ? S_OK : SELFREG_E_CLASS;
}

TS_COM_EXPORT HRESULT DllUnregisterServer() { return ::ts::server_unregister(kImageviewClasses); }

// The program shows the wizard's page through this entry: the wizard and its page live here.
TS_COM_EXPORT void TsxSetPictureWizardView(imageviewer::PictureWizardView view, void* context) {
  set_picture_wizard_view(view, context);
}
