// The image viewer module: its class and registration.
#include <new>

#include "controlbase/registration.h"
#include "imageview_control.h"
#include "imageview_identity.h"
#include "platform/com_server.h"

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
};

}  // namespace

TS_COM_SERVER_OBJECTS(kImageviewClasses)

TS_COM_EXPORT HRESULT DllRegisterServer() {
  const HRESULT hr = ::ts::server_register(kImageviewClasses, static_cast<const void*>(&kImageviewClasses));
  if (FAILED(hr)) return hr;
  // The component marker of a control, and its place in the worksheet's insertion list.
  if (!TsxAddCtrlFlagsKey(PROGID_Imageview, 0, 7)) return E_FAIL;
  return TsxAddTsryKey(PROGID_Imageview, NAME_Imageview, 8) ? S_OK : E_FAIL;
}

TS_COM_EXPORT HRESULT DllUnregisterServer() { return ::ts::server_unregister(kImageviewClasses); }
