// VARIANT: a tagged value (vt + union) with Windows' member names, the Variant* calls and
// ts::Variant, the owning wrapper.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com_types.h"
#include "platform/hresult.h"

struct IUnknown;
struct IDispatch;
struct SAFEARRAY;

struct VARIANT {
  VARTYPE vt;
  uint16_t wReserved1;
  uint16_t wReserved2;
  uint16_t wReserved3;
  union {
    int64_t llVal;
    int32_t lVal;
    uint8_t bVal;
    int16_t iVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    CY cyVal;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    char cVal;
    uint16_t uiVal;
    uint32_t ulVal;
    uint64_t ullVal;
    int32_t intVal;
    uint32_t uintVal;
    uint8_t* pbVal;
    int16_t* piVal;
    int32_t* plVal;
    int64_t* pllVal;
    float* pfltVal;
    double* pdblVal;
    VARIANT_BOOL* pboolVal;
    SCODE* pscode;
    CY* pcyVal;
    DATE* pdate;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    SAFEARRAY** pparray;
    VARIANT* pvarVal;
    void* byref;
    char* pcVal;
    uint16_t* puiVal;
    uint32_t* pulVal;
    uint64_t* pullVal;
    int32_t* pintVal;
    uint32_t* puintVal;
  };
};
using VARIANTARG = VARIANT;

#define V_VT(v) ((v)->vt)
#define V_ISBYREF(v) (V_VT(v) & VT_BYREF)
#define V_ISARRAY(v) (V_VT(v) & VT_ARRAY)
#define V_I1(v) ((v)->cVal)
#define V_UI1(v) ((v)->bVal)
#define V_I2(v) ((v)->iVal)
#define V_UI2(v) ((v)->uiVal)
#define V_I4(v) ((v)->lVal)
#define V_UI4(v) ((v)->ulVal)
#define V_I8(v) ((v)->llVal)
#define V_UI8(v) ((v)->ullVal)
#define V_INT(v) ((v)->intVal)
#define V_UINT(v) ((v)->uintVal)
#define V_R4(v) ((v)->fltVal)
#define V_R8(v) ((v)->dblVal)
#define V_CY(v) ((v)->cyVal)
#define V_DATE(v) ((v)->date)
#define V_BSTR(v) ((v)->bstrVal)
#define V_BOOL(v) ((v)->boolVal)
#define V_ERROR(v) ((v)->scode)
#define V_UNKNOWN(v) ((v)->punkVal)
#define V_DISPATCH(v) ((v)->pdispVal)
#define V_ARRAY(v) ((v)->parray)
#define V_BYREF(v) ((v)->byref)
#define V_VARIANTREF(v) ((v)->pvarVal)

// VariantChangeType flags.
inline constexpr uint16_t VARIANT_NOVALUEPROP = 0x01;  // no default-property call on objects
inline constexpr uint16_t VARIANT_ALPHABOOL = 0x02;    // booleans as "True"/"False"
inline constexpr uint16_t VARIANT_NOUSEROVERRIDE = 0x04;
inline constexpr uint16_t VARIANT_LOCALBOOL = 0x10;

// Sets VT_EMPTY.
void VariantInit(VARIANT* v);
// Frees what the variant owns (BSTR, interface, array) and sets VT_EMPTY.
// DISP_E_BADVARTYPE for an unknown type (the variant is left as it is).
HRESULT VariantClear(VARIANT* v);
// Deep copy (BSTR and array copied, interfaces AddRef'd); `dest` is cleared first.
// By-reference variants are copied as references.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
// Like VariantCopy, but a by-reference source gives a copy of the value it points at.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src);
// Converts `src` to type `vt` into `dest` (which may be `src`): numbers, booleans, currency,
// dates (as numbers) and BSTR text in the C locale; objects through their default value
// (DISPID_VALUE) unless VARIANT_NOVALUEPROP. Doubles round half to even into integers.
// DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW or DISP_E_BADVARTYPE on failure (dest untouched).
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, uint16_t flags, VARTYPE vt);
HRESULT VariantChangeTypeEx(VARIANT* dest, const VARIANT* src, LCID lcid, uint16_t flags,
                            VARTYPE vt);

namespace ts {

// Owns the value of a VARIANT; the layout is a VARIANT's, so arrays of ts::Variant can be
// passed where VARIANT arrays are expected.
class Variant : public VARIANT {
 public:
  Variant() noexcept { VariantInit(this); }
  Variant(const VARIANT& other);
  Variant(const Variant& other) : Variant(static_cast<const VARIANT&>(other)) {}
  Variant(Variant&& other) noexcept;
  explicit Variant(int32_t value) noexcept;
  explicit Variant(uint32_t value) noexcept;
  explicit Variant(int64_t value) noexcept;
  explicit Variant(double value) noexcept;
  explicit Variant(bool value) noexcept;
  explicit Variant(std::string_view utf8);
  explicit Variant(const char* utf8) : Variant(std::string_view(utf8)) {}
  // Takes a new reference on the object.
  explicit Variant(IUnknown* object) noexcept;
  explicit Variant(IDispatch* object) noexcept;
  ~Variant() { VariantClear(this); }

  Variant& operator=(const Variant& other);
  Variant& operator=(Variant&& other) noexcept;

  void clear() noexcept { VariantClear(this); }
  HRESULT copy_from(const VARIANT& other) { return VariantCopy(this, &other); }
  HRESULT change_type(VARTYPE type, uint16_t flags = 0) {
    return VariantChangeType(this, this, flags, type);
  }
  // Clears the value and hands out the variant for an out-parameter.
  VARIANT* out() noexcept {
    clear();
    return this;
  }
  // Moves the value into `dest` (not cleared first) and leaves this empty.
  void detach(VARIANT* dest) noexcept;

  // The value as text (VariantChangeType to VT_BSTR); "" when it does not convert.
  std::string to_utf8() const;
};

static_assert(sizeof(Variant) == sizeof(VARIANT));

}  // namespace ts

// The number a text stands for, read as VariantChangeType reads it (C locale, whatever the
// locale and flags say); DISP_E_TYPEMISMATCH for no number, DISP_E_OVERFLOW out of range.
HRESULT VarR8FromStr(LPCOLESTR text, LCID lcid, uint32_t flags, double* out);
// The currency value as a double.
HRESULT VarR8FromCy(CY value, double* out);
