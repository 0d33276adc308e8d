// The image viewer module: the control, its property page and its insertion wizard.
#include "imageview_module_start.h"
#include "imageview_registration.h"
#include "imageview_wizard.h"
#include "platform/com_server.h"

// The module starts with its first class object.
TS_COM_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  imageview_module();
  return ::ts::server_get_class_object(imageview_classes(), ::ts::detail::this_module, clsid, riid, object);
}

TS_COM_EXPORT HRESULT DllCanUnloadNow() { return ::ts::server_can_unload_now(::ts::detail::this_module); }

TS_COM_EXPORT HRESULT DllRegisterServer() {
  return register_imageview_module(reinterpret_cast<const void*>(&register_imageview_module));
}

TS_COM_EXPORT HRESULT DllUnregisterServer() { return unregister_imageview_module(); }

// The viewer's property sheet in the program enables the page's boxes as the page does.
TS_COM_EXPORT void TsxPicturePageEnabling(const imageviewer::PictureWizardChoices* choices,
                                          imageviewer::PictureWizardEnabling* enabling) {
  if (choices != nullptr && enabling != nullptr) *enabling = picture_page_enabling(*choices);
}
