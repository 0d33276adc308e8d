// The form-control module: the text box, list box, combo box, slider, check box, radio button
// and push button, registered with their worksheet markers so that worksheets can insert them.
#include "controlbase/registration.h"
#include "formcontrols/form_factory.h"
#include "formcontrols/form_ids.h"
#include "platform/com_server.h"

namespace {

// Registration flags of all seven: insertable, apartment threading.
const ts::ClassEntry kFormClasses[] = {
    {forms::CLSID_TextBoxCtrl, forms::PROGID_TextBox, forms::NAME_TextBox, forms::create_text_box,
     "TSFORMS.TextBoxCtrl", "Apartment", true},
    {forms::CLSID_ListBoxCtrl, forms::PROGID_ListBox, forms::NAME_ListBox, forms::create_list_box,
     "TSFORMS.ListBoxCtrl", "Apartment", true},
    {forms::CLSID_ComboBoxCtrl, forms::PROGID_ComboBox, forms::NAME_ComboBox, forms::create_combo_box,
     "TSFORMS.ComboBoxCtrl", "Apartment", true},
    {forms::CLSID_SliderCtl, forms::PROGID_Slider, forms::NAME_Slider, forms::create_slider, forms::PROGID_Slider,
     "Apartment", true},
    {forms::CLSID_CheckBoxCtrl, forms::PROGID_CheckBox, forms::NAME_CheckBox, forms::create_check_box,
     forms::PROGID_CheckBox, "Apartment", true},
    {forms::CLSID_RadioButtonCtrl, forms::PROGID_RadioButton, forms::NAME_RadioButton, forms::create_radio_button,
     forms::PROGID_RadioButton, "Apartment", true},
    {forms::CLSID_PushButtonCtrl, forms::PROGID_PushButton, forms::NAME_PushButton, forms::create_push_button,
     forms::PROGID_PushButton, "Apartment", true},
};

// The worksheet marker's version of the controls.
constexpr uint32_t kMarkerVersion = 10;

}  // namespace

TS_COM_SERVER_OBJECTS(kFormClasses)

TS_COM_EXPORT HRESULT DllRegisterServer() {
  const HRESULT hr = ::ts::server_register(kFormClasses, static_cast<const void*>(&kFormClasses));
  if (FAILED(hr)) return hr;
  for (const ts::ClassEntry& entry : kFormClasses)
    if (!TsxAddTsryKey(entry.prog_id, entry.description, kMarkerVersion)) return E_FAIL;
  return S_OK;
}

TS_COM_EXPORT HRESULT DllUnregisterServer() { return ::ts::server_unregister(kFormClasses); }
