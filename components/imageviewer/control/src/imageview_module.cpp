// The image viewer module: the control, its property page and its insertion wizard.
#include "imageview_registration.h"
#include "imageview_wizard.h"
#include "platform/com_server.h"

TS_COM_SERVER_OBJECTS(imageview_classes())

TS_COM_EXPORT HRESULT DllRegisterServer() {
  return register_imageview_module(reinterpret_cast<const void*>(&register_imageview_module));
}

TS_COM_EXPORT HRESULT DllUnregisterServer() { return unregister_imageview_module(); }

// The program shows the wizard's page through this entry: the wizard and its page live here.
TS_COM_EXPORT void TsxSetPictureWizardView(imageviewer::PictureWizardView view, void* context) {
  set_picture_wizard_view(view, context);
}

// The viewer's property sheet in the program enables the page's boxes as the page does.
TS_COM_EXPORT void TsxPicturePageEnabling(const imageviewer::PictureWizardChoices* choices,
                                          imageviewer::PictureWizardEnabling* enabling) {
  if (choices != nullptr && enabling != nullptr) *enabling = picture_page_enabling(*choices);
}
