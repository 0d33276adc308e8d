// The direct conversions to double, over VariantChangeType.
#include "platform/bstr.h"
#include "platform/variant.h"

namespace {

HRESULT to_r8(VARIANT& source, double* out) {
  if (out == nullptr) return E_POINTER;
  VARIANT result;
  VariantInit(&result);
  const HRESULT hr = VariantChangeType(&result, &source, VARIANT_NOUSEROVERRIDE, VT_R8);
  if (SUCCEEDED(hr)) *out = result.dblVal;
  VariantClear(&result);
  return hr;
}

}  // namespace

HRESULT VarR8FromStr(LPCOLESTR text, LCID, uint32_t, double* out) {
  if (text == nullptr) return E_INVALIDARG;
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_BSTR;
  source.bstrVal = SysAllocString(text);
  if (source.bstrVal == nullptr) return E_OUTOFMEMORY;
  const HRESULT hr = to_r8(source, out);
  VariantClear(&source);
  return hr;
}

HRESULT VarR8FromCy(CY value, double* out) {
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_CY;
  source.cyVal = value;
  return to_r8(source, out);
}
