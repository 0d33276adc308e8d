// VARIANT pairs from a peer: scalars of every type, BSTRs, one- and two-dimensional arrays
// (nested VT_VARIANT arrays, any lower bounds, descriptors announcing huge bounds), built
// from the input bytes and converted to engine values and back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_collector.h"
#include "platform/bstr.h"
#include "platform/safearray.h"
#include "platform/variant.h"
#include "valuehelpers/variant_values.h"

namespace {

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
  uint64_t word(int n) {
    uint64_t v = 0;
    for (int k = 0; k < n; ++k) v = v << 8 | byte();
    return v;
  }
  bool empty() const { return p_ >= end_; }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

constexpr VARTYPE kScalars[] = {VT_EMPTY, VT_NULL, VT_I2, VT_I4, VT_R4, VT_R8, VT_CY, VT_DATE, VT_BSTR,
                                VT_ERROR, VT_BOOL, VT_I1, VT_UI1, VT_UI2, VT_UI4, VT_I8, VT_UI8, VT_INT, VT_UINT};
constexpr VARTYPE kElements[] = {VT_I2, VT_I4, VT_R4, VT_R8, VT_CY, VT_DATE, VT_BSTR, VT_BOOL, VT_VARIANT,
                                 VT_I1, VT_UI1, VT_UI2, VT_UI4, VT_INT, VT_UINT};

BSTR text(Bytes& in) {
  std::u16string s(in.byte() % 12, u' ');
  for (char16_t& ch : s) ch = static_cast<char16_t>(in.word(1) < 200 ? u"0123456789.-+eE ,x"[in.byte() % 18] : in.word(2));
  return SysAllocStringLen(s.data(), static_cast<uint32_t>(s.size()));
}

void build(Bytes& in, VARIANT& v, int depth);

void fill_element(Bytes& in, VARTYPE vt, void* p, int depth) {
  if (vt == VT_BSTR) {
    BSTR b = text(in);
    std::memcpy(p, &b, sizeof b);
  } else if (vt == VT_VARIANT) {
    build(in, *static_cast<VARIANT*>(p), depth + 1);
  } else {
    const uint64_t bits = in.word(8);
    const size_t n = vt == VT_I1 || vt == VT_UI1 ? 1 : vt == VT_I2 || vt == VT_UI2 || vt == VT_BOOL ? 2
                     : vt == VT_R8 || vt == VT_CY || vt == VT_DATE ? 8 : 4;
    std::memcpy(p, &bits, n);
  }
}

void build(Bytes& in, VARIANT& v, int depth) {
  VariantInit(&v);
  const uint8_t kind = in.byte();
  if (kind < 160 || depth > 4) {
    v.vt = kScalars[kind % (sizeof kScalars / sizeof kScalars[0])];
    if (v.vt == VT_BSTR) {
      v.bstrVal = in.byte() == 0 ? nullptr : text(in);
    } else {
      const uint64_t bits = in.word(8);
      std::memcpy(&v.llVal, &bits, sizeof bits);
    }
    return;
  }
  const VARTYPE vt = kElements[in.byte() % (sizeof kElements / sizeof kElements[0])];
  const uint32_t dims = 1 + in.byte() % 2;
  SAFEARRAYBOUND bounds[2];
  for (uint32_t d = 0; d < dims; ++d) bounds[d] = {in.byte() % 5u, static_cast<int32_t>(in.word(4))};
  SAFEARRAY* array = SafeArrayCreate(vt, dims, bounds);
  if (array == nullptr) return;
  uint32_t count = 1;
  for (uint32_t d = 0; d < dims; ++d) count *= bounds[d].cElements;
  auto* data = static_cast<uint8_t*>(array->pvData);
  for (uint32_t k = 0; k < count; ++k) fill_element(in, vt, data + size_t{k} * array->cbElements, depth);
  v.vt = VT_ARRAY | vt;
  v.parray = array;
}

// A descriptor that announces more elements than the engine could hold; its data are
// never reached.
SAFEARRAY* huge(Bytes& in) {
  auto* array = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY) + sizeof(SAFEARRAYBOUND)));
  array->cDims = 2;
  array->cbElements = 8;
  array->fFeatures = FADF_HAVEVARTYPE;
  array->rgsabound[0] = {static_cast<uint32_t>(0x10000 + in.word(3)), static_cast<int32_t>(in.word(1))};
  array->rgsabound[1] = {static_cast<uint32_t>(0x10000 + in.word(3)), static_cast<int32_t>(in.word(1))};
  return array;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ItsAllocator* gc = fuzz::collector();
  Bytes in(data, size);
  const uint8_t mode = in.byte();
  VARIANT re, im;
  VariantInit(&re);
  VariantInit(&im);
  SAFEARRAY* big = nullptr;
  if (mode % 4 == 3) {
    big = huge(in);
    re.vt = VT_ARRAY | VT_R8;
    re.parray = big;
  } else {
    build(in, re, 0);
  }
  if (mode % 2 == 1 && big == nullptr) build(in, im, 0);

  Anyval* value = nullptr;
  int error = -1;
  const int ok = variant_pair_to_anyval(gc, &value, &re, mode % 2 == 1 ? &im : nullptr, &error);
  if (ok ? error != 0 || value == nullptr : error != VARIANT_NOT_CONVERTIBLE) fuzz::fail("pair result", "");
  if (big != nullptr && ok) fuzz::fail("huge array accepted", "");
  int rows = 0, cols = 0;
  variant_array_dims(&re, rows, cols);
  variant_to_double(&re);

  if (ok) {
    VARIANT back_re, back_im;
    VariantInit(&back_re);
    VariantInit(&back_im);
    anyval_to_variant_pair(&back_re, &back_im, value, mode & 4, &error);
    Anyval* again = nullptr;
    variant_pair_to_anyval(gc, &again, &back_re, &back_im, &error);
    VariantClear(&back_re);
    VariantClear(&back_im);
  }
  if (big != nullptr) {
    std::free(big);
  } else {
    VariantClear(&re);
  }
  VariantClear(&im);
  return 0;
}
