// The form controls' class ids, ProgIDs and display names.
#pragma once

#include "platform/guid.h"

namespace forms {

inline constexpr CLSID CLSID_TextBoxCtrl = ts::make_guid("45F884C3-8E14-11D3-98F4-00104B38A38C");
inline constexpr CLSID CLSID_ListBoxCtrl = ts::make_guid("45F884CB-8E14-11D3-98F4-00104B38A38C");
inline constexpr CLSID CLSID_ComboBoxCtrl = ts::make_guid("45F884D6-8E14-11D3-98F4-00104B38A38C");
inline constexpr CLSID CLSID_SliderCtl = ts::make_guid("3E549EE2-4958-4563-9A7C-7E2FFB6B1588");
inline constexpr CLSID CLSID_CheckBoxCtrl = ts::make_guid("9B3E7A10-4C2D-4F6B-8E1A-5D7C3B2A1F01");
inline constexpr CLSID CLSID_RadioButtonCtrl = ts::make_guid("9B3E7A10-4C2D-4F6B-8E1A-5D7C3B2A1F02");
inline constexpr CLSID CLSID_PushButtonCtrl = ts::make_guid("9B3E7A10-4C2D-4F6B-8E1A-5D7C3B2A1F03");

// The outgoing dispatch interfaces of their events.
inline constexpr IID DIID_TextBoxEvents = ts::make_guid("45F884C2-8E14-11D3-98F4-00104B38A38C");
inline constexpr IID DIID_ListBoxEvents = ts::make_guid("45F884CA-8E14-11D3-98F4-00104B38A38C");
inline constexpr IID DIID_ComboBoxEvents = ts::make_guid("45F884D5-8E14-11D3-98F4-00104B38A38C");
inline constexpr IID DIID_SliderEvents = ts::make_guid("7FBAF0B1-0494-4723-B4D3-BAA857F344CF");
inline constexpr IID DIID_ButtonEvents = ts::make_guid("9B3E7A10-4C2D-4F6B-8E1A-5D7C3B2A1F10");

inline constexpr const char* PROGID_TextBox = "TSFORMS.TextBoxCtrl.1";
inline constexpr const char* PROGID_ListBox = "TSFORMS.ListBoxCtrl.1";
inline constexpr const char* PROGID_ComboBox = "TSFORMS.ComboBoxCtrl.1";
inline constexpr const char* PROGID_Slider = "Orvantis.SliderControl";
// The Insert > Controls commands name these three.
inline constexpr const char* PROGID_CheckBox = "Tessary.Orvantis CheckBox";
inline constexpr const char* PROGID_RadioButton = "Tessary.Orvantis RadioButton";
inline constexpr const char* PROGID_PushButton = "Tessary.Orvantis PushButton";

inline constexpr const char* NAME_TextBox = "Orvantis TextBox Control";
inline constexpr const char* NAME_ListBox = "Orvantis ListBox Control";
inline constexpr const char* NAME_ComboBox = "Orvantis ComboBox Control";
inline constexpr const char* NAME_Slider = "Orvantis Slider Control";
inline constexpr const char* NAME_CheckBox = "Orvantis CheckBox Control";
inline constexpr const char* NAME_RadioButton = "Orvantis RadioButton Control";
inline constexpr const char* NAME_PushButton = "Orvantis PushButton Control";

}  // namespace forms
