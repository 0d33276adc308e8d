// The image viewer control's identity, its property page's and its insertion wizard's.
#pragma once

#include "lwfc/component_class.h"
#include "platform/guid.h"

inline constexpr ComponentClass kImageviewClass{"21643655-EE59-4A89-B3BF-D2B7D009FCA7", "Orvantis.PictureCtrl.1"};
inline constexpr const char* NAME_Imageview = "Orvantis Imageview";

inline constexpr ComponentClass kImageviewPropPageClass{"03A8E6B0-0720-11D3-A3A4-00600838DFD7", "Orvantis.ImageviewPropPage.1"};
inline constexpr const char* NAME_ImageviewPropPage = "Orvantis imageview Property Page";

inline constexpr ComponentClass kImageviewWizardClass{"05ECF52F-7C68-4344-88AB-F5167C59265A", "Tessary.PictureWizard.Wizard"};

// The older picture control, which converts into this one.
inline constexpr CLSID CLSID_OldPictureCtrl = ts::make_guid("A02A7537-49AD-11D2-8885-00608C63ED37");

// The module's type library and its version.
inline constexpr GUID LIBID_IMAGEVIEWLib = ts::make_guid("03A8E6AC-0720-11D3-A3A4-00600838DFD7");
inline constexpr const char* kImageviewTypeLibVersion = "9.6";
