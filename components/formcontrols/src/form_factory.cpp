#include "formcontrols/form_factory.h"

#include <new>

#include "formcontrols/button.h"
#include "formcontrols/combo_box.h"
#include "formcontrols/list_box.h"
#include "formcontrols/slider.h"
#include "formcontrols/text_box.h"

namespace forms {

namespace form_factory_detail {

template <class Control, class... Args>
HRESULT create(IUnknown* outer, REFIID riid, void** object, Args... args) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  auto* c = new (std::nothrow) Control(args...);
  if (c == nullptr) return E_OUTOFMEMORY;
  c->AddRef();
  const HRESULT hr = c->QueryInterface(riid, object);
  c->Release();
  return hr;
}

}  // namespace form_factory_detail

HRESULT create_text_box(IUnknown* outer, REFIID riid, void** object) {
  return form_factory_detail::create<CTextBoxCtrl>(outer, riid, object);
}
HRESULT create_list_box(IUnknown* outer, REFIID riid, void** object) {
  return form_factory_detail::create<CListBoxCtrl>(outer, riid, object);
}
HRESULT create_combo_box(IUnknown* outer, REFIID riid, void** object) {
  return form_factory_detail::create<CComboBoxCtrl>(outer, riid, object);
}
HRESULT create_slider(IUnknown* outer, REFIID riid, void** object) {
  return form_factory_detail::create<CSliderCtlCtrl>(outer, riid, object);
}
HRESULT create_check_box(IUnknown* outer, REFIID riid, void** object) {
  return form_factory_detail::create<CButtonCtrl>(outer, riid, object, ButtonKind::check_box);
}
HRESULT create_radio_button(IUnknown* outer, REFIID riid, void** object) {
  return form_factory_detail::create<CButtonCtrl>(outer, riid, object, ButtonKind::radio_button);
}
HRESULT create_push_button(IUnknown* outer, REFIID riid, void** object) {
  return form_factory_detail::create<CButtonCtrl>(outer, riid, object, ButtonKind::push_button);
}

}  // namespace forms
