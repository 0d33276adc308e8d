// VariantChangeType: conversions between numbers, booleans, currency, dates and text.
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/bstr.h"
#include "platform/dispatch.h"
#include "platform/utf.h"
#include "platform/variant.h"
#include "variant_types.h"

namespace {

// A scalar source value reduced to one of a few kinds.
struct Scalar {
  enum Kind { Empty, Int, UInt, Real, Currency, Bool, Text } kind = Empty;
  int64_t i = 0;  // Int, Currency (scaled by 10000), Bool (-1 or 0)
  uint64_t u = 0;
  double d = 0;
  std::u16string_view text;
};

constexpr int64_t kCurrencyScale = 10000;
// DATE values Windows accepts: 1 January 100 to 31 December 9999.
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958465.999999999;

HRESULT to_scalar(const VARIANT& v, Scalar& s) {
  switch (v.vt) {
    case VT_EMPTY:
      s.kind = Scalar::Empty;
      return S_OK;
    case VT_I1:
      s.kind = Scalar::Int, s.i = static_cast<signed char>(v.cVal);
      return S_OK;
    case VT_I2:
      s.kind = Scalar::Int, s.i = v.iVal;
      return S_OK;
    case VT_I4:
      s.kind = Scalar::Int, s.i = v.lVal;
      return S_OK;
    case VT_INT:
      s.kind = Scalar::Int, s.i = v.intVal;
      return S_OK;
    case VT_I8:
      s.kind = Scalar::Int, s.i = v.llVal;
      return S_OK;
    case VT_UI1:
      s.kind = Scalar::UInt, s.u = v.bVal;
      return S_OK;
    case VT_UI2:
      s.kind = Scalar::UInt, s.u = v.uiVal;
      return S_OK;
    case VT_UI4:
      s.kind = Scalar::UInt, s.u = v.ulVal;
      return S_OK;
    case VT_UINT:
      s.kind = Scalar::UInt, s.u = v.uintVal;
      return S_OK;
    case VT_UI8:
      s.kind = Scalar::UInt, s.u = v.ullVal;
      return S_OK;
    case VT_R4:
      s.kind = Scalar::Real, s.d = v.fltVal;
      return S_OK;
    case VT_R8:
      s.kind = Scalar::Real, s.d = v.dblVal;
      return S_OK;
    case VT_DATE:
      s.kind = Scalar::Real, s.d = v.date;
      return S_OK;
    case VT_CY:
      s.kind = Scalar::Currency, s.i = v.cyVal.int64;
      return S_OK;
    case VT_BOOL:
      s.kind = Scalar::Bool, s.i = v.boolVal ? -1 : 0;
      return S_OK;
    case VT_BSTR:
      s.kind = Scalar::Text, s.text = ts::bstr_view(v.bstrVal);
      return S_OK;
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

// Half-to-even rounding, as Windows rounds doubles into integers and currency.
double round_even(double x) {
  const double f = std::floor(x);
  const double diff = x - f;
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

int64_t div_round_even(int64_t value, int64_t divisor) {
  int64_t q = value / divisor;
  const int64_t r = value % divisor;
  const int64_t twice = (r < 0 ? -r : r) * 2;
  if (twice > divisor || (twice == divisor && (q % 2) != 0)) q += (value < 0) ? -1 : 1;
  return q;
}

std::string ascii_of(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '\x7F');
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Checks the decimal number syntax: [+-]digits[.digits][(e|E)[+-]digits], one digit at least
// in the mantissa. `integral` tells whether there is neither a point nor an exponent.
bool number_syntax(std::string_view s, bool& integral) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  integral = true;
  if (i < s.size() && s[i] == '.') {
    integral = false;
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    integral = false;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exp_digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  return i == s.size();
}

// Text to a number: integers exactly when they fit, otherwise a double.
HRESULT parse_number(std::u16string_view text, Scalar& out) {
  const std::string ascii = ascii_of(text);
  std::string_view s = trim(ascii);
  bool integral = false;
  if (!number_syntax(s, integral)) return DISP_E_TYPEMISMATCH;
  if (s.front() == '+') s.remove_prefix(1);
  const char* end = s.data() + s.size();
  if (integral) {
    if (s.front() == '-') {
      int64_t v = 0;
      if (std::from_chars(s.data(), end, v).ec == std::errc()) {
        out.kind = Scalar::Int, out.i = v;
        return S_OK;
      }
    } else {
      uint64_t v = 0;
      if (std::from_chars(s.data(), end, v).ec == std::errc()) {
        out.kind = Scalar::UInt, out.u = v;
        return S_OK;
      }
    }
  }
  double d = 0;
  const auto result = std::from_chars(s.data(), end, d);
  if (result.ec == std::errc::result_out_of_range) return DISP_E_OVERFLOW;
  if (result.ec != std::errc() || result.ptr != end) return DISP_E_TYPEMISMATCH;
  out.kind = Scalar::Real, out.d = d;
  return S_OK;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// An integer result, with the range of the target checked by the caller. Signed and
// unsigned sources are kept apart so that 64-bit values keep every bit.
struct Integer {
  bool negative = false;
  uint64_t magnitude = 0;  // for negative values, the absolute value
};

HRESULT to_integer(const Scalar& s, bool unsigned_target, unsigned bits, Integer& out) {
  switch (s.kind) {
    case Scalar::Empty:
      return S_OK;
    case Scalar::Bool:
      if (s.i == 0) return S_OK;
      if (unsigned_target) {  // Windows keeps the bits of VARIANT_TRUE
        out.magnitude = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
        return S_OK;
      }
      out.negative = true, out.magnitude = 1;
      return S_OK;
    case Scalar::Int:
      out.negative = s.i < 0;
      out.magnitude = out.negative ? 0 - static_cast<uint64_t>(s.i) : static_cast<uint64_t>(s.i);
      return S_OK;
    case Scalar::UInt:
      out.magnitude = s.u;
      return S_OK;
    case Scalar::Currency: {
      const int64_t v = div_round_even(s.i, kCurrencyScale);
      out.negative = v < 0;
      out.magnitude = out.negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
      return S_OK;
    }
    case Scalar::Real: {
      if (!std::isfinite(s.d)) return DISP_E_OVERFLOW;
      const double r = round_even(s.d);
      if (r <= -18446744073709551616.0 || r >= 18446744073709551616.0) return DISP_E_OVERFLOW;
      out.negative = r < 0;
      out.magnitude = static_cast<uint64_t>(out.negative ? -r : r);
      return S_OK;
    }
    case Scalar::Text: {
      Scalar number;
      if (HRESULT hr = parse_number(s.text, number); FAILED(hr)) return hr;
      return to_integer(number, unsigned_target, bits, out);
    }
  }
  return DISP_E_TYPEMISMATCH;
}

HRESULT to_double(const Scalar& s, double& out) {
  switch (s.kind) {
    case Scalar::Empty:
      out = 0;
      return S_OK;
    case Scalar::Bool:
    case Scalar::Int:
      out = static_cast<double>(s.i);
      return S_OK;
    case Scalar::UInt:
      out = static_cast<double>(s.u);
      return S_OK;
    case Scalar::Real:
      out = s.d;
      return S_OK;
    case Scalar::Currency:
      out = static_cast<double>(s.i) / kCurrencyScale;
      return S_OK;
    case Scalar::Text: {
      Scalar number;
      if (HRESULT hr = parse_number(s.text, number); FAILED(hr)) return hr;
      return to_double(number, out);
    }
  }
  return DISP_E_TYPEMISMATCH;
}

HRESULT to_currency(const Scalar& s, int64_t& out) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max() / kCurrencyScale;
  switch (s.kind) {
    case Scalar::Currency:
      out = s.i;
      return S_OK;
    case Scalar::Empty:
      out = 0;
      return S_OK;
    case Scalar::Bool:
    case Scalar::Int:
      if (s.i > kMax || s.i < -kMax) return DISP_E_OVERFLOW;
      out = s.i * kCurrencyScale;
      return S_OK;
    case Scalar::UInt:
      if (s.u > static_cast<uint64_t>(kMax)) return DISP_E_OVERFLOW;
      out = static_cast<int64_t>(s.u) * kCurrencyScale;
      return S_OK;
    case Scalar::Real:
    case Scalar::Text: {
      double d = 0;
      if (HRESULT hr = to_double(s, d); FAILED(hr)) return hr;
      const double scaled = round_even(d * kCurrencyScale);
      if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0 ||
          scaled < -9223372036854775808.0)
        return DISP_E_OVERFLOW;
      out = static_cast<int64_t>(scaled);
      return S_OK;
    }
  }
  return DISP_E_TYPEMISMATCH;
}

HRESULT to_bool(const Scalar& s, bool& out) {
  switch (s.kind) {
    case Scalar::Empty:
      out = false;
      return S_OK;
    case Scalar::Bool:
    case Scalar::Int:
    case Scalar::Currency:
      out = s.i != 0;
      return S_OK;
    case Scalar::UInt:
      out = s.u != 0;
      return S_OK;
    case Scalar::Real:
      out = s.d != 0;
      return S_OK;
    case Scalar::Text: {
      const std::string ascii = ascii_of(s.text);
      const std::string_view word = trim(ascii);
      if (equals_ignoring_case(word, "true")) return out = true, S_OK;
      if (equals_ignoring_case(word, "false")) return out = false, S_OK;
      Scalar number;
      if (HRESULT hr = parse_number(s.text, number); FAILED(hr)) return hr;
      return to_bool(number, out);
    }
  }
  return DISP_E_TYPEMISMATCH;
}

std::string format_double(double d, int precision) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, precision);
  std::string text(buffer, result.ptr);
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string format_currency(int64_t scaled) {
  const bool negative = scaled < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(scaled) : scaled;
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / kCurrencyScale);
  uint64_t fraction = magnitude % kCurrencyScale;
  if (fraction) {
    std::string digits = std::to_string(fraction + kCurrencyScale).substr(1);
    while (digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

HRESULT to_text(const VARIANT& source, const Scalar& s, uint16_t flags, std::string& out) {
  switch (s.kind) {
    case Scalar::Empty:
      out.clear();
      return S_OK;
    case Scalar::Int:
      out = std::to_string(s.i);
      return S_OK;
    case Scalar::UInt:
      out = std::to_string(s.u);
      return S_OK;
    case Scalar::Currency:
      out = format_currency(s.i);
      return S_OK;
    case Scalar::Bool:
      if (flags & (VARIANT_ALPHABOOL | VARIANT_LOCALBOOL))
        out = s.i ? "True" : "False";
      else
        out = s.i ? "-1" : "0";
      return S_OK;
    case Scalar::Real:
      if (source.vt == VT_DATE) return DISP_E_TYPEMISMATCH;  // no date formatting
      out = format_double(s.d, source.vt == VT_R4 ? 7 : 15);
      return S_OK;
    case Scalar::Text:
      out = ts::utf16_to_utf8(s.text);
      return S_OK;
  }
  return DISP_E_TYPEMISMATCH;
}

struct VariantIntegerType {
  VARTYPE vt;
  bool is_unsigned;
  unsigned bits;
};
constexpr VariantIntegerType kVariantIntegerTypes[] = {
    {VT_I1, false, 8},  {VT_I2, false, 16},  {VT_I4, false, 32},  {VT_INT, false, 32},
    {VT_I8, false, 64}, {VT_UI1, true, 8},   {VT_UI2, true, 16},  {VT_UI4, true, 32},
    {VT_UINT, true, 32}, {VT_UI8, true, 64},
};

bool is_integer_type(VARTYPE vt, bool& is_unsigned, unsigned& bits) {
  for (const VariantIntegerType& t : kVariantIntegerTypes) {
    if (t.vt != vt) continue;
    is_unsigned = t.is_unsigned;
    bits = t.bits;
    return true;
  }
  return false;
}

HRESULT store_integer(const Integer& n, VARTYPE vt, bool is_unsigned, unsigned bits, VARIANT& out) {
  if (is_unsigned) {
    const uint64_t max = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
    if ((n.negative && n.magnitude != 0) || n.magnitude > max) return DISP_E_OVERFLOW;
    out.ullVal = 0;
    switch (bits) {
      case 8:
        out.bVal = static_cast<uint8_t>(n.magnitude);
        break;
      case 16:
        out.uiVal = static_cast<uint16_t>(n.magnitude);
        break;
      case 32:
        out.ulVal = static_cast<uint32_t>(n.magnitude);
        break;
      default:
        out.ullVal = n.magnitude;
        break;
    }
  } else {
    const uint64_t limit = uint64_t{1} << (bits - 1);  // |min|; max is limit - 1
    if (n.negative ? n.magnitude > limit : n.magnitude >= limit) return DISP_E_OVERFLOW;
    const int64_t v =
        n.negative ? static_cast<int64_t>(0 - n.magnitude) : static_cast<int64_t>(n.magnitude);
    out.llVal = 0;
    switch (bits) {
      case 8:
        out.cVal = static_cast<char>(v);
        break;
      case 16:
        out.iVal = static_cast<int16_t>(v);
        break;
      case 32:
        out.lVal = static_cast<int32_t>(v);
        break;
      default:
        out.llVal = v;
        break;
    }
  }
  out.vt = vt;
  return S_OK;
}

// Converts a scalar (non-object, non-null, not by reference) into `out` (empty on entry).
HRESULT convert_scalar(const VARIANT& source, VARTYPE vt, uint16_t flags, VARIANT& out) {
  Scalar s;
  if (HRESULT hr = to_scalar(source, s); FAILED(hr)) return hr;
  bool is_unsigned = false;
  unsigned bits = 0;
  if (is_integer_type(vt, is_unsigned, bits)) {
    Integer n;
    if (HRESULT hr = to_integer(s, is_unsigned, bits, n); FAILED(hr)) return hr;
    return store_integer(n, vt, is_unsigned, bits, out);
  }
  switch (vt) {
    case VT_R4:
    case VT_R8:
    case VT_DATE: {
      double d = 0;
      if (HRESULT hr = to_double(s, d); FAILED(hr)) return hr;
      if (vt == VT_R4) {
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
          return DISP_E_OVERFLOW;
        out.fltVal = static_cast<float>(d);
      } else if (vt == VT_DATE) {
        if (s.kind == Scalar::Text) return DISP_E_TYPEMISMATCH;  // no date parsing
        if (!(d >= kMinDate && d <= kMaxDate)) return DISP_E_OVERFLOW;
        out.date = d;
      } else {
        out.dblVal = d;
      }
      out.vt = vt;
      return S_OK;
    }
    case VT_CY: {
      int64_t scaled = 0;
      if (HRESULT hr = to_currency(s, scaled); FAILED(hr)) return hr;
      out.cyVal.int64 = scaled;
      out.vt = VT_CY;
      return S_OK;
    }
    case VT_BOOL: {
      bool b = false;
      if (HRESULT hr = to_bool(s, b); FAILED(hr)) return hr;
      out.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
      out.vt = VT_BOOL;
      return S_OK;
    }
    case VT_BSTR: {
      std::string text;
      if (HRESULT hr = to_text(source, s, flags, text); FAILED(hr)) return hr;
      out.bstrVal = ts::bstr_from_utf8(text);
      if (!out.bstrVal) return E_OUTOFMEMORY;
      out.vt = VT_BSTR;
      return S_OK;
    }
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

HRESULT convert(const VARIANT& source, VARTYPE vt, uint16_t flags, ts::Variant& out);

// An object's default value (DISPID_VALUE) converted to `vt`.
HRESULT convert_object(const VARIANT& source, VARTYPE vt, uint16_t flags, ts::Variant& out) {
  IUnknown* object = source.punkVal;
  if (vt == VT_UNKNOWN) {  // an IDispatch is an IUnknown
    out.vt = VT_UNKNOWN;
    out.punkVal = object;
    if (object) object->AddRef();
    return S_OK;
  }
  if (!object) return DISP_E_TYPEMISMATCH;
  ts::ComPtr<IDispatch> dispatch;
  if (source.vt == VT_DISPATCH)
    dispatch = source.pdispVal;
  else if (FAILED(object->QueryInterface(IID_PPV_ARGS(&dispatch))))
    return DISP_E_TYPEMISMATCH;
  if (vt == VT_DISPATCH) {
    out.vt = VT_DISPATCH;
    out.pdispVal = dispatch.Detach();
    return S_OK;
  }
  if (flags & VARIANT_NOVALUEPROP) return DISP_E_TYPEMISMATCH;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ts::Variant value;
  HRESULT hr = dispatch->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value,
                                nullptr, nullptr);
  if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
  // One level only: an object whose value is an object does not convert.
  return convert(value, vt, flags | VARIANT_NOVALUEPROP, out);
}

HRESULT convert(const VARIANT& source, VARTYPE vt, uint16_t flags, ts::Variant& out) {
  if (source.vt == vt) return out.copy_from(source);
  if (vt == VT_EMPTY) return S_OK;
  if (vt == VT_NULL) {
    if (source.vt != VT_EMPTY) return DISP_E_TYPEMISMATCH;
    out.vt = VT_NULL;
    return S_OK;
  }
  if ((source.vt | vt) & VT_ARRAY) return DISP_E_TYPEMISMATCH;
  if (source.vt == VT_UNKNOWN || source.vt == VT_DISPATCH)
    return convert_object(source, vt, flags, out);
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH || vt == VT_ERROR || source.vt == VT_ERROR ||
      source.vt == VT_NULL)
    return DISP_E_TYPEMISMATCH;
  return convert_scalar(source, vt, flags, out);
}

}  // namespace

HRESULT VariantChangeTypeEx(VARIANT* dest, const VARIANT* src, LCID, uint16_t flags, VARTYPE vt) {
  if (!dest || !src) return E_INVALIDARG;
  if (!ts::detail::valid_variant_type(vt) || (vt & VT_BYREF)) return DISP_E_BADVARTYPE;
  if (!ts::detail::valid_variant_type(src->vt)) return DISP_E_BADVARTYPE;
  ts::Variant source;
  if (HRESULT hr = VariantCopyInd(&source, src); FAILED(hr)) return hr;
  ts::Variant result;
  if (HRESULT hr = convert(source, vt, flags, result); FAILED(hr)) return hr;
  if (HRESULT hr = VariantClear(dest); FAILED(hr)) return hr;
  result.detach(dest);
  return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, uint16_t flags, VARTYPE vt) {
  return VariantChangeTypeEx(dest, src, LOCALE_USER_DEFAULT, flags, vt);
}
