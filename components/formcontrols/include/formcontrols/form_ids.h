// The form controls' classes, the outgoing interfaces of their events and their display names.
#pragma once

#include "lwfc/component_class.h"
#include "platform/guid.h"

namespace forms {

inline constexpr ComponentClass kTextBoxClass{"45F884C3-8E14-11D3-98F4-00104B38A38C", "TSFORMS.TextBoxCtrl.1"};
inline constexpr ComponentClass kListBoxClass{"45F884CB-8E14-11D3-98F4-00104B38A38C", "TSFORMS.ListBoxCtrl.1"};
inline constexpr ComponentClass kComboBoxClass{"45F884D6-8E14-11D3-98F4-00104B38A38C", "TSFORMS.ComboBoxCtrl.1"};
inline constexpr ComponentClass kSliderClass{"3E549EE2-4958-4563-9A7C-7E2FFB6B1588", "Orvantis.SliderControl"};
// The Insert > Controls commands name these three.
inline constexpr ComponentClass kCheckBoxClass{"9B3E7A10-4C2D-4F6B-8E1A-5D7C3B2A1F01", "Tessary.Orvantis CheckBox"};
inline constexpr ComponentClass kRadioButtonClass{"9B3E7A10-4C2D-4F6B-8E1A-5D7C3B2A1F02", "Tessary.Orvantis RadioButton"};
inline constexpr ComponentClass kPushButtonClass{"9B3E7A10-4C2D-4F6B-8E1A-5D7C3B2A1F03", "Tessary.Orvantis PushButton"};
// The ProgID the worksheet library's tests name.
inline constexpr const char* PROGID_Slider = kSliderClass.prog_id;

// The outgoing dispatch interfaces of their events.
inline constexpr IID DIID_TextBoxEvents = ts::make_guid("45F884C2-8E14-11D3-98F4-00104B38A38C");
inline constexpr IID DIID_ListBoxEvents = ts::make_guid("45F884CA-8E14-11D3-98F4-00104B38A38C");
inline constexpr IID DIID_ComboBoxEvents = ts::make_guid("45F884D5-8E14-11D3-98F4-00104B38A38C");
inline constexpr IID DIID_SliderEvents = ts::make_guid("7FBAF0B1-0494-4723-B4D3-BAA857F344CF");
inline constexpr IID DIID_ButtonEvents = ts::make_guid("9B3E7A10-4C2D-4F6B-8E1A-5D7C3B2A1F10");

// Their display names.
inline constexpr const char* NAME_TextBox = "Orvantis TextBox Control";
inline constexpr const char* NAME_ListBox = "Orvantis ListBox Control";
inline constexpr const char* NAME_ComboBox = "Orvantis ComboBox Control";
inline constexpr const char* NAME_Slider = "Orvantis Slider Control";
inline constexpr const char* NAME_CheckBox = "Orvantis CheckBox Control";
inline constexpr const char* NAME_RadioButton = "Orvantis RadioButton Control";
inline constexpr const char* NAME_PushButton = "Orvantis PushButton Control";

}  // namespace forms
