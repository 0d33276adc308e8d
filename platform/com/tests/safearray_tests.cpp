#include <gtest/gtest.h>

#include <array>

#include "platform/bstr.h"
#include "platform/com_object.h"
#include "platform/safearray.h"
#include "platform/variant.h"

namespace {

struct Tracked : ts::ComObject<Tracked, IUnknown> {
  explicit Tracked(int* alive) : alive_(alive) { ++*alive_; }
  ~Tracked() override { --*alive_; }
  int* alive_;
};

TEST(SafeArray, BoundsOfTwoDimensions) {
  // A 3 x 2 array with rows 1..3 and columns -1..0.
  const SAFEARRAYBOUND bounds[] = {{3, 1}, {2, -1}};
  SAFEARRAY* a = SafeArrayCreate(VT_R8, 2, bounds);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(SafeArrayGetDim(a), 2u);
  EXPECT_EQ(SafeArrayGetElemsize(a), 8u);
  EXPECT_EQ(a->rgsabound[0].cElements, 2u);  // stored last dimension first
  int32_t lo = 0, hi = 0;
  EXPECT_EQ(SafeArrayGetLBound(a, 1, &lo), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(a, 1, &hi), S_OK);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 3);
  EXPECT_EQ(SafeArrayGetLBound(a, 2, &lo), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(a, 2, &hi), S_OK);
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, 0);
  EXPECT_EQ(SafeArrayGetLBound(a, 0, &lo), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayGetUBound(a, 3, &hi), DISP_E_BADINDEX);
  VARTYPE vt = VT_EMPTY;
  EXPECT_EQ(SafeArrayGetVartype(a, &vt), S_OK);
  EXPECT_EQ(vt, VT_R8);

  // The first index varies fastest in memory.
  for (int32_t row = 1; row <= 3; ++row) {
    for (int32_t col = -1; col <= 0; ++col) {
      const int32_t at[] = {row, col};
      const double value = row * 10 + col;
      ASSERT_EQ(SafeArrayPutElement(a, at, &value), S_OK);
    }
  }
  double* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(a, reinterpret_cast<void**>(&data)), S_OK);
  EXPECT_EQ(data[0], 9);   // (1,-1)
  EXPECT_EQ(data[1], 19);  // (2,-1)
  EXPECT_EQ(data[3], 10);  // (1, 0)
  EXPECT_EQ(SafeArrayDestroy(a), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(a), S_OK);
  EXPECT_EQ(SafeArrayUnaccessData(a), E_UNEXPECTED);

  for (const auto& bad : {std::array<int32_t, 2>{0, 0}, std::array<int32_t, 2>{4, 0},
                          std::array<int32_t, 2>{1, 1}, std::array<int32_t, 2>{1, -2}}) {
    double value = 0;
    EXPECT_EQ(SafeArrayGetElement(a, bad.data(), &value), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayPutElement(a, bad.data(), &value), DISP_E_BADINDEX);
  }
  EXPECT_EQ(SafeArrayDestroy(a), S_OK);
}

TEST(SafeArray, RefusesWhatItCannotHold) {
  const SAFEARRAYBOUND huge[] = {{0xFFFFFFFF, 0}, {0xFFFFFFFF, 0}};
  EXPECT_EQ(SafeArrayCreate(VT_R8, 2, huge), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_EMPTY, 1, huge), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_R8, 0, huge), nullptr);
  EXPECT_EQ(SafeArrayCreateVector(VT_I4, INT32_MAX, 2), nullptr);  // upper bound overflows
  SAFEARRAY* empty = SafeArrayCreateVector(VT_I4, 0, 0);
  ASSERT_NE(empty, nullptr);
  int32_t hi = 0;
  EXPECT_EQ(SafeArrayGetUBound(empty, 1, &hi), S_OK);
  EXPECT_EQ(hi, -1);
  EXPECT_EQ(SafeArrayDestroy(empty), S_OK);
}

TEST(SafeArray, ElementsOwnTheirStringsObjectsAndVariants) {
  int alive = 0;
  SAFEARRAY* strings = SafeArrayCreateVector(VT_BSTR, 0, 2);
  SAFEARRAY* objects = SafeArrayCreateVector(VT_UNKNOWN, 0, 2);
  SAFEARRAY* variants = SafeArrayCreateVector(VT_VARIANT, 1, 2);
  ASSERT_TRUE(strings && objects && variants);

  ts::Bstr text("first");
  const int32_t zero = 0, one = 1;
  ASSERT_EQ(SafeArrayPutElement(strings, &zero, text.get()), S_OK);
  ASSERT_EQ(SafeArrayPutElement(strings, &zero, text.get()), S_OK);  // replaces, no leak
  BSTR out = nullptr;
  ASSERT_EQ(SafeArrayGetElement(strings, &zero, &out), S_OK);
  EXPECT_NE(out, text.get());
  EXPECT_EQ(ts::utf8_from_bstr(out), "first");
  SysFreeString(out);

  {
    ts::ComPtr<Tracked> object = ts::make_com<Tracked>(&alive);
    ASSERT_EQ(SafeArrayPutElement(objects, &one, object.Get()), S_OK);
    ts::Variant v(static_cast<IUnknown*>(object.Get()));
    ASSERT_EQ(SafeArrayPutElement(variants, &one, &v), S_OK);
    ts::Variant s("in a variant");
    ASSERT_EQ(SafeArrayPutElement(variants, &one, &s), S_OK);  // the object's copy is released
    ASSERT_EQ(SafeArrayPutElement(variants, std::array<int32_t, 1>{2}.data(), &v), S_OK);
  }
  EXPECT_EQ(alive, 1);  // held by the arrays

  ts::Variant got;
  ASSERT_EQ(SafeArrayGetElement(variants, &one, &got), S_OK);
  EXPECT_EQ(got.to_utf8(), "in a variant");

  SAFEARRAY* copy = nullptr;
  ASSERT_EQ(SafeArrayCopy(variants, &copy), S_OK);
  EXPECT_EQ(SafeArrayDestroy(variants), S_OK);
  EXPECT_EQ(alive, 1);  // the copy's variant still holds the object
  VARTYPE vt = VT_EMPTY;
  EXPECT_EQ(SafeArrayGetVartype(copy, &vt), S_OK);
  EXPECT_EQ(vt, VT_VARIANT);
  EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
  EXPECT_EQ(SafeArrayDestroy(strings), S_OK);
  EXPECT_EQ(SafeArrayDestroy(objects), S_OK);
  EXPECT_EQ(alive, 0);
}

TEST(SafeArray, VariantClearDestroysTheArray) {
  int alive = 0;
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | VT_UNKNOWN;
  v.parray = SafeArrayCreateVector(VT_UNKNOWN, 0, 1);
  const int32_t zero = 0;
  ts::ComPtr<Tracked> object = ts::make_com<Tracked>(&alive);
  SafeArrayPutElement(v.parray, &zero, object.Get());
  object.Reset();
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(VariantClear(&v), S_OK);
  EXPECT_EQ(alive, 0);
}

}  // namespace
