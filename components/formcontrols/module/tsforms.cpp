// The form-control module: the text box, list box, combo box, slider, check box, radio button
// and push button, registered with their worksheet markers so that worksheets can insert them.
#include "controlbase/registration.h"
#include "formcontrols/form_factory.h"
#include "formcontrols/form_ids.h"
#include "platform/com_server.h"

namespace {

// Registration flags of all seven: insertable, apartment threading.
const ts::ClassEntry kFormClasses[] = {
    {forms::kTextBoxClass.clsid, forms::kTextBoxClass.prog_id, forms::NAME_TextBox, forms::create_text_box,
     "TSFORMS.TextBoxCtrl", "Apartment", true},
    {forms::kListBoxClass.clsid, forms::kListBoxClass.prog_id, forms::NAME_ListBox, forms::create_list_box,
     "TSFORMS.ListBoxCtrl", "Apartment", true},
    {forms::kComboBoxClass.clsid, forms::kComboBoxClass.prog_id, forms::NAME_ComboBox, forms::create_combo_box,
     "TSFORMS.ComboBoxCtrl", "Apartment", true},
    forms::kSliderClass.entry(forms::NAME_Slider, forms::create_slider),
    forms::kCheckBoxClass.entry(forms::NAME_CheckBox, forms::create_check_box),
    forms::kRadioButtonClass.entry(forms::NAME_RadioButton, forms::create_radio_button),
    forms::kPushButtonClass.entry(forms::NAME_PushButton, forms::create_push_button),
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
