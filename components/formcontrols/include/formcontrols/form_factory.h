// Making the form controls: by class id (the module's class factories and the tests).
#pragma once

#include "platform/unknown.h"

namespace forms {

HRESULT create_text_box(IUnknown* outer, REFIID riid, void** object);
HRESULT create_list_box(IUnknown* outer, REFIID riid, void** object);
HRESULT create_combo_box(IUnknown* outer, REFIID riid, void** object);
HRESULT create_slider(IUnknown* outer, REFIID riid, void** object);
HRESULT create_check_box(IUnknown* outer, REFIID riid, void** object);
HRESULT create_radio_button(IUnknown* outer, REFIID riid, void** object);
HRESULT create_push_button(IUnknown* outer, REFIID riid, void** object);

}  // namespace forms
