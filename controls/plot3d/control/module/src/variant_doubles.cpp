#include "variant_doubles.h"

#include <new>

#include "platform/safearray.h"

namespace plot3d {
namespace {

// Arrays beyond this many elements are refused as too large.
constexpr uint64_t kMaxVariantElements = uint64_t{1} << 28;

double variant_number(const VARIANT& v) {
  switch (v.vt) {
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_INT: return v.intVal;
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    case VT_I1: return static_cast<signed char>(v.cVal);
    case VT_UI1: return v.bVal;
    case VT_UI2: return v.uiVal;
    case VT_UI4: return v.ulVal;
    case VT_UINT: return v.uintVal;
    default: {
      ts::Variant copy(v);
      if (FAILED(copy.change_type(VT_R8))) throw VariantArrayError(32786, "Type Mismatch.");
      return copy.dblVal;
    }
  }
}

}  // namespace

std::vector<double> variant_to_doubles(const VARIANT& value, int32_t& rows, int32_t& columns) {
  const VARIANT* v = &value;
  while (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal) v = v->pvarVal;
  if (!(v->vt & VT_ARRAY)) throw VariantArrayError(32783, "Must be a 2-D matrix");
  SAFEARRAY* array = (v->vt & VT_BYREF) ? (v->pparray ? *v->pparray : nullptr) : v->parray;
  if (!array || array->cDims < 1 || array->cDims > 2) throw VariantArrayError(32783, "Must be a 2-D matrix");
  const int64_t r = array->cDims == 1 ? array->rgsabound[0].cElements : array->rgsabound[1].cElements;
  const int64_t c = array->cDims == 1 ? 1 : array->rgsabound[0].cElements;
  if ((rows != 0 && rows != r) || (columns != 0 && columns != c)) throw VariantArrayError(32784, "array size mismatch");
  const uint64_t count = static_cast<uint64_t>(r) * static_cast<uint64_t>(c);
  if (count > kMaxVariantElements || r > INT32_MAX || c > INT32_MAX) throw VariantArrayError(32785, "Not enough Memory.");
  VARTYPE element = VT_EMPTY;
  if (FAILED(SafeArrayGetVartype(array, &element))) throw VariantArrayError(32787, "Unsupported Type.");
  if (element != VT_R4 && element != VT_R8 && element != VT_VARIANT) throw VariantArrayError(32787, "Unsupported Type.");
  std::vector<double> out;
  try {
    out.resize(static_cast<size_t>(count));
  } catch (const std::bad_alloc&) {
    throw VariantArrayError(32785, "Not enough Memory.");
  }
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) throw VariantArrayError(32787, "Unsupported Type.");
  try {
    for (size_t k = 0; k < out.size(); ++k) {
      if (element == VT_R4) out[k] = static_cast<const float*>(data)[k];
      else if (element == VT_R8) out[k] = static_cast<const double*>(data)[k];
      else out[k] = variant_number(static_cast<const VARIANT*>(data)[k]);
    }
  } catch (...) {
    SafeArrayUnaccessData(array);
    throw;
  }
  SafeArrayUnaccessData(array);
  rows = static_cast<int32_t>(r);
  columns = static_cast<int32_t>(c);
  return out;
}

}  // namespace plot3d
