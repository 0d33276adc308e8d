// The image viewer control's identity, and its insertion wizard's.
#pragma once

#include "platform/guid.h"

inline constexpr CLSID CLSID_Imageview = ts::make_guid("21643655-EE59-4A89-B3BF-D2B7D009FCA7");
inline constexpr const char* PROGID_Imageview = "Orvantis.PictureCtrl.1";
inline constexpr const char* NAME_Imageview = "Orvantis Imageview";

inline constexpr CLSID CLSID_ImageviewWizard = ts::make_guid("05ECF52F-7C68-4344-88AB-F5167C59265A");
inline constexpr const char* PROGID_ImageviewWizard = "Tessary.PictureWizard.Wizard";
