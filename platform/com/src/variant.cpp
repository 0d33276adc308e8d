#include "platform/variant.h"

#include <cstring>
#include <utility>

#include "platform/bstr.h"
#include "platform/dispatch.h"
#include "platform/safearray.h"
#include "variant_types.h"

using ts::detail::valid_variant_type;
using ts::detail::vartype_size;

void VariantInit(VARIANT* v) {
  if (!v) return;
  std::memset(v, 0, sizeof *v);
  v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  if (!valid_variant_type(v->vt)) return DISP_E_BADVARTYPE;
  if (!(v->vt & VT_BYREF)) {
    if (v->vt & VT_ARRAY) {
      if (v->parray) {
        if (HRESULT hr = SafeArrayDestroy(v->parray); FAILED(hr)) return hr;
      }
    } else if (v->vt == VT_BSTR) {
      SysFreeString(v->bstrVal);
    } else if (v->vt == VT_UNKNOWN || v->vt == VT_DISPATCH) {
      if (v->punkVal) v->punkVal->Release();
    }
  }
  VariantInit(v);
  return S_OK;
}

namespace {

// A deep copy of a variant that is not by reference into an empty `dest`.
HRESULT copy_value(VARIANT* dest, const VARIANT* src) {
  VARIANT copy = *src;
  if (src->vt & VT_BYREF) {
    // references are copied as they are
  } else if (src->vt & VT_ARRAY) {
    copy.parray = nullptr;
    if (src->parray) {
      if (HRESULT hr = SafeArrayCopy(src->parray, &copy.parray); FAILED(hr)) return hr;
    }
  } else if (src->vt == VT_BSTR) {
    copy.bstrVal = ts::Bstr::copy(src->bstrVal);
    if (src->bstrVal && !copy.bstrVal) return E_OUTOFMEMORY;
  } else if (src->vt == VT_UNKNOWN || src->vt == VT_DISPATCH) {
    if (copy.punkVal) copy.punkVal->AddRef();
  }
  *dest = copy;
  return S_OK;
}

// The value behind a by-reference variant as a shallow, non-owning variant.
HRESULT deref(const VARIANT* src, VARIANT* shallow) {
  const VARTYPE base = src->vt & ~VT_BYREF;
  if (!src->byref) return E_INVALIDARG;
  VariantInit(shallow);
  if (base == VT_VARIANT) {
    if (src->pvarVal->vt & VT_BYREF) return E_INVALIDARG;
    *shallow = *src->pvarVal;
    return S_OK;
  }
  if (base & VT_ARRAY) {
    shallow->parray = *src->pparray;
  } else {
    std::memcpy(&shallow->llVal, src->byref, vartype_size(base));
  }
  shallow->vt = base;
  return S_OK;
}

}  // namespace

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
  if (!dest || !src) return E_INVALIDARG;
  if (dest == src) return S_OK;
  if (!valid_variant_type(src->vt)) return DISP_E_BADVARTYPE;
  if (HRESULT hr = VariantClear(dest); FAILED(hr)) return hr;
  return copy_value(dest, src);
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src) {
  if (!dest || !src) return E_INVALIDARG;
  if (!valid_variant_type(src->vt)) return DISP_E_BADVARTYPE;
  if (!(src->vt & VT_BYREF)) return VariantCopy(dest, src);
  VARIANT shallow;
  if (HRESULT hr = deref(src, &shallow); FAILED(hr)) return hr;
  VARIANT copy;
  if (HRESULT hr = copy_value(&copy, &shallow); FAILED(hr)) return hr;
  if (HRESULT hr = VariantClear(dest); FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *dest = copy;
  return S_OK;
}

namespace ts {

Variant::Variant(const VARIANT& other) {
  VariantInit(this);
  VariantCopy(this, &other);
}

Variant::Variant(Variant&& other) noexcept {
  VariantInit(this);
  static_cast<VARIANT&>(*this) = other;
  VariantInit(&other);
}

namespace {

// An empty variant made one of type `type` holding `value` in `member`.
template <class T, class V>
void hold(VARIANT& v, VARTYPE type, T VARIANT::*member, V value) noexcept {
  VariantInit(&v);
  v.vt = type;
  v.*member = value;
}

// An object variant: the variant holds its own reference.
template <class T>
void hold_object(VARIANT& v, VARTYPE type, T* VARIANT::*member, T* object) noexcept {
  hold(v, type, member, object);
  if (object) object->AddRef();
}

}  // namespace

Variant::Variant(int32_t value) noexcept { hold(*this, VT_I4, &VARIANT::lVal, value); }
Variant::Variant(uint32_t value) noexcept { hold(*this, VT_UI4, &VARIANT::ulVal, value); }
Variant::Variant(int64_t value) noexcept { hold(*this, VT_I8, &VARIANT::llVal, value); }
Variant::Variant(double value) noexcept { hold(*this, VT_R8, &VARIANT::dblVal, value); }
Variant::Variant(bool value) noexcept {
  hold(*this, VT_BOOL, &VARIANT::boolVal, value ? VARIANT_TRUE : VARIANT_FALSE);
}
Variant::Variant(std::string_view utf8) {
  hold(*this, VT_BSTR, &VARIANT::bstrVal, bstr_from_utf8(utf8));
}
Variant::Variant(IUnknown* object) noexcept {
  hold_object(*this, VT_UNKNOWN, &VARIANT::punkVal, object);
}
Variant::Variant(IDispatch* object) noexcept {
  hold_object(*this, VT_DISPATCH, &VARIANT::pdispVal, object);
}

Variant& Variant::operator=(const Variant& other) {
  if (this != &other) VariantCopy(this, &other);
  return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
  if (this != &other) {
    VariantClear(this);
    static_cast<VARIANT&>(*this) = other;
    VariantInit(&other);
  }
  return *this;
}

void Variant::detach(VARIANT* dest) noexcept {
  if (!dest) return;
  *dest = *this;
  VariantInit(this);
}

std::string Variant::to_utf8() const {
  Variant text;
  if (FAILED(VariantChangeType(&text, this, 0, VT_BSTR))) return {};
  return utf8_from_bstr(text.bstrVal);
}

}  // namespace ts
