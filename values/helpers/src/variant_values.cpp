#include "valuehelpers/variant_values.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/bstr.h"
#include "platform/cp1252.h"
#include "platform/safearray.h"
#include "platform/variant.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/element_access.h"
#include "values/embedded.h"

namespace {

// Arrays of VARIANTs holding arrays nest at most this deep (a peer's array may hold itself).
constexpr int kMaxNesting = 64;

struct Refused {};

const VARIANT* through_reference(const VARIANT* v) {
  if (v != nullptr && v->vt == (VT_VARIANT | VT_BYREF)) return v->pvarVal;
  return v;
}

bool is_array(const VARIANT* v) { return v != nullptr && (v->vt & VT_ARRAY) != 0; }

SAFEARRAY* array_of(const VARIANT* v) {
  if (!is_array(v)) return nullptr;
  if (v->vt & VT_BYREF) return v->pparray != nullptr ? *v->pparray : nullptr;
  return v->parray;
}

bool is_bstr(const VARIANT* v) { return v != nullptr && (v->vt & ~VT_BYREF) == VT_BSTR; }

BSTR bstr_of(const VARIANT* v) {
  if (v->vt & VT_BYREF) return v->pbstrVal != nullptr ? *v->pbstrVal : nullptr;
  return v->bstrVal;
}

bool is_empty(const VARIANT* v) { return v == nullptr || v->vt == VT_EMPTY || v->vt == VT_NULL; }

// An omitted optional argument counts as missing too.
bool is_missing(const VARIANT* v) {
  return is_empty(v) || (v->vt == VT_ERROR && static_cast<uint32_t>(v->scode) == static_cast<uint32_t>(DISP_E_PARAMNOTFOUND));
}

Anyval* string_value(ItsAllocator* gc, BSTR text) {
  const std::string ansi = ts::utf16_to_cp1252(ts::bstr_view(text));
  return value_of(aString::mk(gc, ansi.c_str()));
}

Anyval* number_value(ItsAllocator* gc, double re, double im) { return value_of(make_number(gc, re, im)); }

// The size of one element of the types a plane is filled from; 0 for any other type.
uint32_t element_size(VARTYPE vt) {
  switch (vt) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: return 2;
    case VT_I4: case VT_INT: case VT_R4: case VT_UI4: case VT_UINT: return 4;
    case VT_R8: case VT_DATE: case VT_CY: return 8;
    case VT_BSTR: return sizeof(BSTR);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

template <class T>
T load(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// A numeric element; false for the other types.
bool element_number(VARTYPE vt, const void* p, double& d) {
  switch (vt) {
    case VT_I1: d = load<int8_t>(p); return true;
    case VT_UI1: d = load<uint8_t>(p); return true;
    case VT_I2: d = load<int16_t>(p); return true;
    case VT_UI2: d = load<uint16_t>(p); return true;
    case VT_I4: case VT_INT: d = load<int32_t>(p); return true;
    case VT_UI4: case VT_UINT: d = load<uint32_t>(p); return true;
    case VT_R4: d = load<float>(p); return true;
    case VT_R8: case VT_DATE: d = load<double>(p); return true;
    case VT_CY: return SUCCEEDED(VarR8FromCy(load<CY>(p), &d)) || (d = 0, true);
    default: return false;
  }
}

// Reads the elements of an array VARIANT by position.
class ArrayReader {
 public:
  explicit ArrayReader(const VARIANT* v) : array_(array_of(v)), vt_(v->vt & VT_TYPEMASK) {
    if (array_ == nullptr || element_size(vt_) == 0 || SafeArrayGetElemsize(array_) != element_size(vt_))
      throw Refused{};
    dims_ = SafeArrayGetDim(array_);
    for (uint32_t d = 0; d < dims_ && d < 2; ++d)
      if (FAILED(SafeArrayGetLBound(array_, d + 1, &lower_[d]))) throw Refused{};
  }
  VARTYPE type() const { return vt_; }
  // The element at (i, j); null outside the array (a dimension counted 1 that holds none).
  const void* at(int i, int j) const {
    int32_t index[2] = {static_cast<int32_t>(lower_[0] + int64_t{i}), static_cast<int32_t>(lower_[1] + int64_t{j})};
    if (int64_t{lower_[0]} + i > INT32_MAX || int64_t{lower_[1]} + j > INT32_MAX) return nullptr;
    void* p = nullptr;
    return SUCCEEDED(SafeArrayPtrOfIndex(array_, index, &p)) ? p : nullptr;
  }

 private:
  SAFEARRAY* array_;
  VARTYPE vt_;
  uint32_t dims_ = 0;
  int32_t lower_[2] = {0, 0};
};

void dims_or_refuse(const VARIANT* v, int& rows, int& cols) {
  if (!variant_array_dims(v, rows, cols)) throw Refused{};
}

// A real rows x cols matrix; refused when its planes could not be addressed. The allocator
// applies the engine's array-size limit.
aMatrix* new_matrix(ItsAllocator* gc, int rows, int cols) {
  if (int64_t{rows} * cols > INT32_MAX / 8) throw Refused{};
  return aMatrix::mk(gc, rows, cols, nullptr, nullptr);
}

Anyval* pair_value(ItsAllocator* gc, const VARIANT* re, const VARIANT* im, int depth);

class PlaneFiller {
 public:
  PlaneFiller(ItsAllocator* gc, aMatrix* m, int depth) : gc_(gc), m_(m), depth_(depth) {}

  void number(int i, int j, double d, bool imaginary) {
    d = canonical_outside_double(d);
    const int64_t k = i + int64_t{m_->_anr} * j;
    if (!imaginary) {
      m_->data.rvp[k] = d;
      return;
    }
    if (m_->data.ivp == nullptr) {
      if (d == 0) return;
      m_->data.ivp = aMatrix::mkDbl(gc_, m_->rows() * m_->cols());
    }
    m_->data.ivp[k] = d;
  }

  void embedded(int i, int j, Anyval* v) { embed_element(m_, i + int64_t{m_->_anr} * j, v); }

  // The plane from an array VARIANT, or from a scalar as its one element.
  void fill(const VARIANT* v, bool imaginary) {
    if (!is_array(v)) {
      number(0, 0, variant_to_double(v), imaginary);
      return;
    }
    const ArrayReader reader(v);
    for (int j = 0; j < m_->cols(); ++j)
      for (int i = 0; i < m_->rows(); ++i)
        if (const void* p = reader.at(i, j)) element(reader.type(), p, i, j, imaginary);
  }

 private:
  void element(VARTYPE vt, const void* p, int i, int j, bool imaginary) {
    double d = 0;
    if (element_number(vt, p, d)) return number(i, j, d, imaginary);
    if (vt == VT_BSTR) {
      if (imaginary) throw Refused{};
      return embedded(i, j, string_value(gc_, load<BSTR>(p)));
    }
    // VT_VARIANT: strings and arrays go into the real plane only.
    const auto* e = static_cast<const VARIANT*>(p);
    if (!imaginary && is_bstr(e)) return embedded(i, j, string_value(gc_, bstr_of(e)));
    if (!imaginary && is_array(e)) {
      if (depth_ >= kMaxNesting) throw Refused{};
      return embedded(i, j, pair_value(gc_, e, nullptr, depth_ + 1));
    }
    number(i, j, variant_to_double(e), imaginary);
  }

  ItsAllocator* gc_;
  aMatrix* m_;
  int depth_;
};

// The number of a 1 x 1 VARIANT, array or not.
double single_number(const VARIANT* v) {
  if (!is_array(v)) return v->vt == VT_R8 ? v->dblVal : variant_to_double(v);
  const ArrayReader reader(v);
  const void* p = reader.at(0, 0);
  double d = 0;
  if (p == nullptr || element_number(reader.type(), p, d)) return d;
  if (reader.type() == VT_VARIANT) return variant_to_double(static_cast<const VARIANT*>(p));
  if (reader.type() == VT_BSTR) {
    const BSTR text = load<BSTR>(p);
    return text != nullptr && SUCCEEDED(VarR8FromStr(text, LOCALE_USER_DEFAULT, VARIANT_NOUSEROVERRIDE, &d)) ? d : 0;
  }
  return 0;
}

Anyval* single_value(ItsAllocator* gc, const VARIANT* v, int depth) {
  if (v == nullptr) throw Refused{};
  int rows = 0, cols = 0;
  dims_or_refuse(v, rows, cols);
  if (rows != 1 || cols != 1) {
    aMatrix* m = new_matrix(gc, rows, cols);
    PlaneFiller(gc, m, depth).fill(v, false);
    return value_of(m);
  }
  if (is_bstr(v)) return string_value(gc, bstr_of(v));
  if (is_array(v)) {
    aMatrix* m = new_matrix(gc, 1, 1);
    PlaneFiller(gc, m, depth).fill(v, false);
    if (sAnyval* inner = embedded_value(m->data.rvp[0])) return static_cast<Anyval*>(inner);
    return number_value(gc, m->data.rvp[0], m->data.ivp != nullptr ? m->data.ivp[0] : 0);
  }
  return number_value(gc, single_number(v), 0);
}

Anyval* pair_value(ItsAllocator* gc, const VARIANT* re, const VARIANT* im, int depth) {
  re = through_reference(re);
  im = through_reference(im);
  if (is_bstr(re) && bstr_of(re) != nullptr && im != nullptr && is_empty(im)) return string_value(gc, bstr_of(re));
  if (is_missing(im)) return single_value(gc, re, depth);
  int im_rows = 0, im_cols = 0;
  dims_or_refuse(im, im_rows, im_cols);
  if (is_empty(re)) {
    aMatrix* m = new_matrix(gc, im_rows, im_cols);
    PlaneFiller(gc, m, depth).fill(im, true);
    return value_of(m);
  }
  int rows = 0, cols = 0;
  dims_or_refuse(re, rows, cols);
  if (rows != im_rows || cols != im_cols) throw Refused{};
  if (rows == 1 && cols == 1) return number_value(gc, single_number(re), single_number(im));
  aMatrix* m = new_matrix(gc, rows, cols);
  PlaneFiller filler(gc, m, depth);
  filler.fill(re, false);
  filler.fill(im, true);
  return value_of(m);
}

// --- values to VARIANTs ---

struct Failed {
  int code;
};

// A rows x cols array of the type, its data handed to `fill`; released and destroyed on any
// failure.
template <class Fill>
SAFEARRAY* make_array(VARTYPE vt, int rows, int cols, Fill fill) {
  const SAFEARRAYBOUND bounds[2] = {{static_cast<uint32_t>(rows), 0}, {static_cast<uint32_t>(cols), 0}};
  SAFEARRAY* array = SafeArrayCreate(vt, 2, bounds);
  if (array == nullptr) throw Failed{VARIANT_ARRAY_NOT_CREATED};
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) {
    SafeArrayDestroy(array);
    throw Failed{VARIANT_ARRAY_NOT_ACCESSED};
  }
  try {
    fill(data);
  } catch (...) {
    SafeArrayUnaccessData(array);
    SafeArrayDestroy(array);
    throw;
  }
  if (FAILED(SafeArrayUnaccessData(array))) {
    SafeArrayDestroy(array);
    throw Failed{VARIANT_ARRAY_NOT_RELEASED};
  }
  return array;
}

void put_array(VARIANT* out, VARTYPE vt, SAFEARRAY* array) {
  out->vt = VT_ARRAY | vt;
  out->parray = array;
}

// An array of m's shape and of the type in *out: element(cell, k) sets each cell (a T) from
// the plane index k of its place, column by column.
template <class T, class Element>
void put_elements(VARIANT* out, VARTYPE vt, const sMatrix* m, Element element) {
  const int rows = m->data.dims[0];
  const int cols = m->data.dims[1];
  put_array(out, vt, make_array(vt, rows, cols, [&](void* data) {
              auto* cells = static_cast<T*>(data);
              for (int j = 0; j < cols; ++j)
                for (int i = 0; i < rows; ++i)
                  element(cells[i + int64_t{rows} * j], i + int64_t{m->_anr} * j);
            }));
}

void to_variants(VARIANT* re, VARIANT* im, const sAnyval* value, bool variant_arrays, int depth);

// One plane as doubles; an embedded element (a reference, not a number) goes out as 0.
void plane_to_doubles(VARIANT* out, const sMatrix* m, const double* plane) {
  if (out == nullptr || plane == nullptr) return;
  put_elements<double>(out, VT_R8, m, [&](double& cell, int64_t k) {
    cell = is_embedded(plane[k]) ? 0.0 : plain_number(plane[k]);
  });
}

void plane_to_variants(VARIANT* out, const sMatrix* m, bool imaginary, int depth) {
  const double* plane = imaginary ? m->data.ivp : m->data.rvp;
  if (out == nullptr || plane == nullptr) return;
  put_elements<VARIANT>(out, VT_VARIANT, m, [&](VARIANT& cell, int64_t k) {
    const sAnyval* e = m->data.rvp != nullptr ? embedded_value(m->data.rvp[k]) : nullptr;
    if (e == nullptr) {
      cell.vt = VT_R8;
      cell.dblVal = plain_number(plane[k]);
    } else if (is_kind(e, Mat)) {
      if (depth >= kMaxNesting) throw Failed{VARIANT_NO_FORM};
      to_variants(imaginary ? nullptr : &cell, imaginary ? &cell : nullptr, e, true, depth + 1);
    } else if (is_kind(e, Str) && !imaginary) {
      to_variants(&cell, nullptr, e, true, depth + 1);
    } else {
      cell.vt = VT_R8;
      cell.dblVal = 0;
    }
  });
}

void to_variants(VARIANT* re, VARIANT* im, const sAnyval* value, bool variant_arrays, int depth) {
  if (is_kind(value, Num)) {
    const scalar_val& z = reinterpret_cast<const sComplex*>(value)->data;
    if (re != nullptr) {
      re->vt = VT_R8;
      re->dblVal = z.rp;
    }
    if (im != nullptr && z.ip != 0) {
      im->vt = VT_R8;
      im->dblVal = z.ip;
    }
    return;
  }
  if (is_kind(value, Str)) {
    if (re == nullptr) return;
    const std::u16string wide = ts::cp1252_to_utf16(reinterpret_cast<const sString*>(value)->data.val);
    const BSTR text = SysAllocStringLen(wide.data(), static_cast<uint32_t>(wide.size()));
    if (text == nullptr) throw Failed{0};
    re->vt = VT_BSTR;
    re->bstrVal = text;
    return;
  }
  if (!is_kind(value, Mat)) throw Failed{VARIANT_NO_FORM};
  const auto* m = reinterpret_cast<const sMatrix*>(value);
  if (m->data.dims[0] < 0 || m->data.dims[1] < 0) throw Failed{VARIANT_NO_FORM};
  if ((m->_flags & MATRIX_HAS_EMBEDDED) == 0 || !variant_arrays) {
    plane_to_doubles(re, m, m->data.rvp);
    plane_to_doubles(im, m, m->data.ivp);
    return;
  }
  plane_to_variants(re, m, false, depth);
  plane_to_variants(im, m, true, depth);
}

}  // namespace

int variant_array_dims(const VARIANT* v, int& rows, int& cols) {
  rows = 1;
  cols = 1;
  if (!is_array(v)) return 1;
  SAFEARRAY* array = array_of(v);
  if (array == nullptr) return 0;
  const uint32_t dims = SafeArrayGetDim(array);
  if (dims < 1 || dims > 2) return 0;
  int counts[2] = {1, 1};
  for (uint32_t d = 0; d < dims; ++d) {
    int32_t lower = 0, upper = 0;
    if (FAILED(SafeArrayGetLBound(array, d + 1, &lower)) || FAILED(SafeArrayGetUBound(array, d + 1, &upper))) return 0;
    const int64_t n = int64_t{upper} - lower + 1;
    if (n > INT32_MAX) return 0;
    counts[d] = n < 1 ? 1 : static_cast<int>(n);
  }
  rows = counts[0];
  cols = counts[1];
  return 1;
}

double variant_to_double(const VARIANT* v) {
  v = through_reference(v);
  if (v == nullptr) return 0;
  const bool by_reference = (v->vt & VT_BYREF) != 0;
  const VARTYPE type = v->vt & ~VT_BYREF;
  if (by_reference && v->byref == nullptr) return 0;
  double d = 0;
  switch (type) {
    case VT_BOOL: return by_reference ? *v->pboolVal : v->boolVal;
    case VT_I2: case VT_I4: case VT_INT: case VT_R4: case VT_R8: case VT_DATE: case VT_CY: case VT_I1:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UINT:
      element_number(type, by_reference ? v->byref : static_cast<const void*>(&v->llVal), d);
      return d;
    case VT_BSTR: {
      const BSTR text = bstr_of(v);
      return text != nullptr && SUCCEEDED(VarR8FromStr(text, LOCALE_USER_DEFAULT, VARIANT_NOUSEROVERRIDE, &d)) ? d : 0;
    }
    default: {
      VARIANT copy;
      VariantInit(&copy);
      if (FAILED(VariantChangeType(&copy, v, 0, VT_R8))) return 0;
      d = copy.dblVal;
      VariantClear(&copy);
      return d;
    }
  }
}

int variant_to_anyval(ItsAllocator* gc, Anyval** out, const VARIANT* v) {
  if (out == nullptr) return 0;
  try {
    *out = single_value(gc, v, 0);
    return 1;
  } catch (...) {
    return 0;
  }
}

int variant_pair_to_anyval(ItsAllocator* gc, Anyval** out, const VARIANT* re, const VARIANT* im, int* error) {
  if (error != nullptr) *error = 0;
  try {
    if (out == nullptr) throw Refused{};
    *out = pair_value(gc, re, im, 0);
    return 1;
  } catch (...) {
    if (error != nullptr) *error = VARIANT_NOT_CONVERTIBLE;
    return 0;
  }
}

int anyval_to_variant_pair(VARIANT* re, VARIANT* im, const sAnyval* value, bool variant_arrays, int* error) {
  if (error != nullptr) *error = 0;
  if (re != nullptr) VariantClear(re);
  if (im != nullptr) VariantClear(im);
  try {
    to_variants(re, im, value, variant_arrays, 0);
    return 1;
  } catch (const Failed& f) {
    if (re != nullptr) VariantClear(re);
    if (im != nullptr) VariantClear(im);
    if (error != nullptr && f.code != 0) *error = f.code;
    return 0;
  }
}
