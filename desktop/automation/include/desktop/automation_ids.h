// Identities of the automation object model: class and interface identifiers, the automation
// error codes and the region kinds scripts see.
#pragma once

#include "platform/guid.h"
#include "platform/hresult.h"

namespace tsauto {

inline constexpr GUID LIBID_Tessary = ts::make_guid("1C7EB09F-2840-47C4-A1BD-C8BF6AAA038E");

inline constexpr CLSID CLSID_Application = ts::make_guid("94FBBD40-E791-4E8C-8F21-FA7A724654DA");
inline constexpr CLSID CLSID_Worksheets = ts::make_guid("3C6A3022-1F83-47EC-885A-7139E65FF108");
inline constexpr CLSID CLSID_Worksheet = ts::make_guid("BD4E383F-CEC2-4B54-AC47-3962009468A1");
inline constexpr CLSID CLSID_Windows = ts::make_guid("FB9C64CD-1B3C-47CA-97E7-C95C6D61F4C5");
inline constexpr CLSID CLSID_Window = ts::make_guid("3BEC5E1E-C9EF-4806-9B23-591A890B481E");
inline constexpr CLSID CLSID_Regions = ts::make_guid("2B791942-9A20-4CBA-8453-3BAAA9C1BF51");
inline constexpr CLSID CLSID_Region = ts::make_guid("A984AA49-B6F7-48A6-94AB-4F9A9BE8A375");

inline constexpr IID IID_ITessaryApplication = ts::make_guid("0F8C5F99-AE35-11D1-B19D-0060971E663A");
inline constexpr IID IID_ITessaryWorksheets = ts::make_guid("0F8C6000-AE35-11D1-B19D-0060971E663A");
inline constexpr IID IID_ITessaryWorksheet = ts::make_guid("045BE1CB-7126-411B-8F08-C6815CCBF69F");
inline constexpr IID IID_ITessaryWindows = ts::make_guid("30EFCC84-B738-4BAF-8834-8C0D06493283");
inline constexpr IID IID_ITessaryWindow = ts::make_guid("6D644F1E-103D-4967-A7B2-0FABC5C87142");
inline constexpr IID IID_ITessaryRegions = ts::make_guid("0F8C6001-AE35-11D1-B19D-0060971E663A");
inline constexpr IID IID_ITessaryRegion = ts::make_guid("0F8C6002-AE35-11D1-B19D-0060971E663A");
inline constexpr IID IID_ITessary = ts::make_guid("57FD77F7-44C0-11D1-B173-0060971E2EC7");
inline constexpr IID IID_IValue = ts::make_guid("435B42CC-139B-42C6-A6B2-18D493D8FBF1");
inline constexpr IID IID_IEnumVARIANT = ts::make_guid("00020404-0000-0000-C000-000000000046");

// Automation error codes (0x80040CB8 is never raised).
inline constexpr HRESULT TS_E_VALUE_KIND = static_cast<HRESULT>(0x80040CAEu);
inline constexpr HRESULT TS_E_NO_VALUE = static_cast<HRESULT>(0x80040CAFu);
inline constexpr HRESULT TS_E_NO_DOCUMENT = static_cast<HRESULT>(0x80040CB0u);
inline constexpr HRESULT TS_E_CANNOT_OPEN = static_cast<HRESULT>(0x80040CB1u);
inline constexpr HRESULT TS_E_NO_ELEMENT = static_cast<HRESULT>(0x80040CB2u);
inline constexpr HRESULT TS_E_REGION_GONE = static_cast<HRESULT>(0x80040CB3u);
inline constexpr HRESULT TS_E_NOT_BOOLEAN = static_cast<HRESULT>(0x80040CB4u);
inline constexpr HRESULT TS_E_NO_FILE_NAME = static_cast<HRESULT>(0x80040CB5u);
inline constexpr HRESULT TS_E_SCRIPTS_REFUSED = static_cast<HRESULT>(0x80040CB6u);
inline constexpr HRESULT TS_E_CLOSED = static_cast<HRESULT>(0x80040CB7u);
inline constexpr HRESULT TS_E_NO_VIEW = static_cast<HRESULT>(0x80040CB9u);
inline constexpr HRESULT TS_E_CALCULATING = static_cast<HRESULT>(0x80040CBAu);

// Region kinds as scripts see them.
enum ERegionType : int32_t { TXTRGN = 0, EQRGN = 1, BMPRGN = 2, WMFRGN = 3, OLERGN = 4 };

// Window states: 0 maximised, 1 minimised, 2 normal.
enum EWindowState : int32_t { WS_MAXIMIZED = 0, WS_MINIMIZED = 1, WS_NORMAL = 2 };

// Close and save options of Close, CloseAll and Quit.
enum ESaveOption : int32_t { SAVE_CHANGES = 0, PROMPT_TO_SAVE = 1, DISCARD_CHANGES = 2 };

}  // namespace tsauto
