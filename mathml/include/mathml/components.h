// The MathML module's COM classes: the value-to-MathML and MathML-to-value components
// (ITsxComponent) and the translator object (ITranslator, dual).
#pragma once

#include "platform/dispatch.h"
#include "platform/guid.h"
#include "values/engine_callback.h"

namespace mathml {

inline constexpr CLSID CLSID_AnyvalToMathML = ts::make_guid("595D8C72-3E99-472A-9686-C62BB97B3799");
inline constexpr CLSID CLSID_MathMLToAnyval = ts::make_guid("6156892F-E798-4710-8C2B-4CF8A734E3A2");
inline constexpr CLSID CLSID_ITranslatorImp = ts::make_guid("DA89300F-2215-45ED-A508-FA35D3C2D1D6");
inline constexpr GUID LIBID_MATHMLLib = ts::make_guid("1C846003-7A56-4820-995D-72E4CD62A43A");

inline constexpr const char* PROGID_AnyvalToMathML = "MathML.AnyvalToMathML11";
inline constexpr const char* PROGID_MathMLToAnyval = "MathML.MathMLToAnyval11";
inline constexpr const char* PROGID_ITranslatorImp = "Orvantis.MathML.ITranslatorImp11";
inline constexpr const char* PROGID_Collector = "Orvantis.GarbageCollector11";

}  // namespace mathml

// Converts between MathML text and the S-expression text of engine values.
struct ITranslator : IDispatch {
  using Base = IDispatch;
  static constexpr IID iid = ts::make_guid("8814040C-4498-4ABC-BAF4-2AF41A0D68FC");
  virtual HRESULT Initialize(int32_t init) = 0;                    // dispid 1
  virtual HRESULT TranslateTo(BSTR source, BSTR* targ) = 0;        // dispid 2
  virtual HRESULT TranslateFrom(BSTR targ, BSTR* source) = 0;      // dispid 3
};
