#include "platform/safearray.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/bstr.h"
#include "platform/unknown.h"
#include "platform/variant.h"
#include "variant_types.h"

// Layout of an allocation: a 16-byte prefix (the element type in its last 4 bytes, as
// Windows keeps it before the descriptor), then the descriptor with cDims bounds.
namespace {

constexpr size_t kPrefix = 16;

size_t descriptor_size(uint32_t dims) {
  return offsetof(SAFEARRAY, rgsabound) + sizeof(SAFEARRAYBOUND) * dims;
}

uint16_t features_of(VARTYPE vt) {
  switch (vt) {
    case VT_BSTR:
      return FADF_BSTR | FADF_HAVEVARTYPE;
    case VT_UNKNOWN:
      return FADF_UNKNOWN | FADF_HAVEVARTYPE;
    case VT_DISPATCH:
      return FADF_DISPATCH | FADF_HAVEVARTYPE;
    case VT_VARIANT:
      return FADF_VARIANT | FADF_HAVEVARTYPE;
    default:
      return FADF_HAVEVARTYPE;
  }
}

bool supported_element(VARTYPE vt) {
  return vt != VT_EMPTY && vt != VT_NULL && ts::detail::vartype_size(vt) != 0;
}

// Total element count, or false on overflow of the byte size.
bool element_count(const SAFEARRAY* a, uint64_t& count) {
  const uint64_t limit = (uint64_t{1} << 40) / (a->cbElements ? a->cbElements : 1);
  count = 1;
  for (uint32_t i = 0; i < a->cDims; ++i) {
    const uint64_t n = a->rgsabound[i].cElements;
    if (n && count > limit / n) return false;
    count *= n;
  }
  return true;
}

VARTYPE stored_vartype(const SAFEARRAY* a) {
  uint32_t vt;
  std::memcpy(&vt, reinterpret_cast<const char*>(a) - sizeof vt, sizeof vt);
  return static_cast<VARTYPE>(vt);
}

SAFEARRAY* allocate_descriptor(VARTYPE vt, uint32_t dims) {
  char* block = static_cast<char*>(std::calloc(1, kPrefix + descriptor_size(dims)));
  if (!block) return nullptr;
  const uint32_t stored = vt;
  std::memcpy(block + kPrefix - sizeof stored, &stored, sizeof stored);
  auto* a = reinterpret_cast<SAFEARRAY*>(block + kPrefix);
  a->cDims = static_cast<uint16_t>(dims);
  a->fFeatures = features_of(vt);
  a->cbElements = ts::detail::vartype_size(vt);
  return a;
}

void free_descriptor(SAFEARRAY* a) { std::free(reinterpret_cast<char*>(a) - kPrefix); }

// Releases what the elements own and zeroes them.
void clear_elements(SAFEARRAY* a, uint64_t count) {
  if (!a->pvData) return;
  if (a->fFeatures & FADF_BSTR) {
    auto* items = static_cast<BSTR*>(a->pvData);
    for (uint64_t i = 0; i < count; ++i) SysFreeString(items[i]);
  } else if (a->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    auto* items = static_cast<IUnknown**>(a->pvData);
    for (uint64_t i = 0; i < count; ++i)
      if (items[i]) items[i]->Release();
  } else if (a->fFeatures & FADF_VARIANT) {
    auto* items = static_cast<VARIANT*>(a->pvData);
    for (uint64_t i = 0; i < count; ++i) VariantClear(&items[i]);
  }
  std::memset(a->pvData, 0, count * a->cbElements);
}

// Copies one element (owned values deeply) into zeroed memory.
HRESULT copy_element(const SAFEARRAY* a, const void* from, void* to) {
  if (a->fFeatures & FADF_BSTR) {
    BSTR source = *static_cast<const BSTR*>(from);
    BSTR copy = ts::Bstr::copy(source);
    if (source && !copy) return E_OUTOFMEMORY;
    *static_cast<BSTR*>(to) = copy;
  } else if (a->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    IUnknown* object = *static_cast<IUnknown* const*>(from);
    if (object) object->AddRef();
    *static_cast<IUnknown**>(to) = object;
  } else if (a->fFeatures & FADF_VARIANT) {
    VariantInit(static_cast<VARIANT*>(to));
    return VariantCopy(static_cast<VARIANT*>(to), static_cast<const VARIANT*>(from));
  } else {
    std::memcpy(to, from, a->cbElements);
  }
  return S_OK;
}

// Offset of an element: indices[0] belongs to the first dimension, which is stored last in
// rgsabound and varies fastest.
HRESULT cell_offset(const SAFEARRAY* a, const int32_t* indices, uint64_t& offset) {
  if (!indices) return E_INVALIDARG;
  uint64_t cell = 0;
  uint64_t stride = 1;
  for (uint32_t d = 0; d < a->cDims; ++d) {
    const SAFEARRAYBOUND& b = a->rgsabound[a->cDims - 1 - d];
    const int64_t at = int64_t{indices[d]} - b.lLbound;
    if (at < 0 || at >= int64_t{b.cElements}) return DISP_E_BADINDEX;
    cell += static_cast<uint64_t>(at) * stride;
    stride *= b.cElements;
  }
  offset = cell * a->cbElements;
  return S_OK;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, uint32_t dims, const SAFEARRAYBOUND* bounds) {
  if (!supported_element(vt) || dims == 0 || dims > 0xFFFF || !bounds) return nullptr;
  for (uint32_t i = 0; i < dims; ++i) {
    if (int64_t{bounds[i].lLbound} + bounds[i].cElements - 1 > INT32_MAX) return nullptr;
  }
  SAFEARRAY* a = allocate_descriptor(vt, dims);
  if (!a) return nullptr;
  for (uint32_t i = 0; i < dims; ++i) a->rgsabound[i] = bounds[dims - 1 - i];
  uint64_t count = 0;
  if (!element_count(a, count)) {
    free_descriptor(a);
    return nullptr;
  }
  if (count) {
    a->pvData = std::calloc(count, a->cbElements);
    if (!a->pvData) {
      free_descriptor(a);
      return nullptr;
    }
  }
  return a;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, int32_t lower_bound, uint32_t count) {
  const SAFEARRAYBOUND bound{count, lower_bound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* a) {
  if (!a) return S_OK;
  if (a->cLocks) return DISP_E_ARRAYISLOCKED;
  uint64_t count = 0;
  element_count(a, count);
  clear_elements(a, count);
  std::free(a->pvData);
  free_descriptor(a);
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* a, SAFEARRAY** copy) {
  if (!copy) return E_INVALIDARG;
  *copy = nullptr;
  if (!a) return S_OK;
  VARTYPE vt = VT_EMPTY;
  if (HRESULT hr = SafeArrayGetVartype(a, &vt); FAILED(hr)) return hr;
  SAFEARRAY* out = allocate_descriptor(vt, a->cDims);
  if (!out) return E_OUTOFMEMORY;
  std::memcpy(out->rgsabound, a->rgsabound, sizeof(SAFEARRAYBOUND) * a->cDims);
  out->cbElements = a->cbElements;
  uint64_t count = 0;
  element_count(a, count);
  if (count && a->pvData) {
    out->pvData = std::calloc(count, out->cbElements);
    if (!out->pvData) {
      free_descriptor(out);
      return E_OUTOFMEMORY;
    }
    for (uint64_t i = 0; i < count; ++i) {
      const uint64_t at = i * a->cbElements;
      if (HRESULT hr = copy_element(a, static_cast<char*>(a->pvData) + at,
                                    static_cast<char*>(out->pvData) + at);
          FAILED(hr)) {
        SafeArrayDestroy(out);
        return hr;
      }
    }
  }
  *copy = out;
  return S_OK;
}

uint32_t SafeArrayGetDim(SAFEARRAY* a) { return a ? a->cDims : 0; }

uint32_t SafeArrayGetElemsize(SAFEARRAY* a) { return a ? a->cbElements : 0; }

HRESULT SafeArrayGetLBound(SAFEARRAY* a, uint32_t dim, int32_t* bound) {
  if (!a || !bound) return E_INVALIDARG;
  if (dim < 1 || dim > a->cDims) return DISP_E_BADINDEX;
  *bound = a->rgsabound[a->cDims - dim].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* a, uint32_t dim, int32_t* bound) {
  if (!a || !bound) return E_INVALIDARG;
  if (dim < 1 || dim > a->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& b = a->rgsabound[a->cDims - dim];
  *bound = static_cast<int32_t>(int64_t{b.lLbound} + b.cElements - 1);
  return S_OK;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* a, VARTYPE* vt) {
  if (!a || !vt) return E_INVALIDARG;
  if (a->fFeatures & FADF_HAVEVARTYPE)
    *vt = stored_vartype(a);
  else if (a->fFeatures & FADF_BSTR)
    *vt = VT_BSTR;
  else if (a->fFeatures & FADF_UNKNOWN)
    *vt = VT_UNKNOWN;
  else if (a->fFeatures & FADF_DISPATCH)
    *vt = VT_DISPATCH;
  else if (a->fFeatures & FADF_VARIANT)
    *vt = VT_VARIANT;
  else
    return E_INVALIDARG;
  return S_OK;
}

HRESULT SafeArrayPtrOfIndex(SAFEARRAY* a, const int32_t* indices, void** element) {
  if (!a || !element) return E_INVALIDARG;
  uint64_t offset = 0;
  if (HRESULT hr = cell_offset(a, indices, offset); FAILED(hr)) return hr;
  *element = static_cast<char*>(a->pvData) + offset;
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* a, const int32_t* indices, void* value) {
  if (!a || !value) return E_INVALIDARG;
  uint64_t offset = 0;
  if (HRESULT hr = cell_offset(a, indices, offset); FAILED(hr)) return hr;
  const char* from = static_cast<const char*>(a->pvData) + offset;
  if (a->fFeatures & FADF_VARIANT) {
    // the destination may hold anything; it is overwritten, not cleared
    VARIANT copy;
    VariantInit(&copy);
    if (HRESULT hr = VariantCopy(&copy, reinterpret_cast<const VARIANT*>(from)); FAILED(hr))
      return hr;
    *static_cast<VARIANT*>(value) = copy;
    return S_OK;
  }
  return copy_element(a, from, value);
}

HRESULT SafeArrayPutElement(SAFEARRAY* a, const int32_t* indices, const void* value) {
  if (!a) return E_INVALIDARG;
  uint64_t offset = 0;
  if (HRESULT hr = cell_offset(a, indices, offset); FAILED(hr)) return hr;
  char* to = static_cast<char*>(a->pvData) + offset;
  if (a->fFeatures & FADF_BSTR) {
    BSTR source = static_cast<BSTR>(const_cast<void*>(value));
    BSTR copy = ts::Bstr::copy(source);
    if (source && !copy) return E_OUTOFMEMORY;
    SysFreeString(*reinterpret_cast<BSTR*>(to));
    *reinterpret_cast<BSTR*>(to) = copy;
  } else if (a->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    auto* object = static_cast<IUnknown*>(const_cast<void*>(value));
    if (object) object->AddRef();
    IUnknown*& slot = *reinterpret_cast<IUnknown**>(to);
    if (slot) slot->Release();
    slot = object;
  } else if (a->fFeatures & FADF_VARIANT) {
    if (!value) return E_INVALIDARG;
    return VariantCopy(reinterpret_cast<VARIANT*>(to), static_cast<const VARIANT*>(value));
  } else {
    if (!value) return E_INVALIDARG;
    std::memcpy(to, value, a->cbElements);
  }
  return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* a) {
  if (!a) return E_INVALIDARG;
  ++a->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* a) {
  if (!a) return E_INVALIDARG;
  if (a->cLocks == 0) return E_UNEXPECTED;
  --a->cLocks;
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* a, void** data) {
  if (!a || !data) return E_INVALIDARG;
  ++a->cLocks;
  *data = a->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* a) { return SafeArrayUnlock(a); }
