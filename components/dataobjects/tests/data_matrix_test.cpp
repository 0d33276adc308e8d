// CRealMatrix and CComplexMatrix: creation by CLSID, sizing, bounds, locks, clones and the
// refusals.
#include "data_matrix.h"

#include <gtest/gtest.h>

#include "platform/class_table.h"
#include "platform/com_object.h"
#include "platform/stream.h"
#include "testsupport/com_faces.h"
#include "testsupport/scoped_home.h"

namespace {

ts::ComPtr<ILW2DData> created(REFCLSID clsid) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  ts::ComPtr<ILW2DData> object;
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ILW2DData::iid,
                             reinterpret_cast<void**>(&object)),
            S_OK);
  return object;
}

template <class I>
ts::ComPtr<I> as(const ts::ComPtr<ILW2DData>& object) {
  ts::ComPtr<I> out;
  object.QueryInterface(out);
  return out;
}

TEST(DataMatrix, RealAndComplexClassesByClsid) {
  struct Case {
    CLSID clsid;
    int32_t type;
    bool imaginary;
  };
  for (const Case& c : {Case{CLSID_CRealMatrix, 1, false}, Case{CLSID_CComplexMatrix, 3, true}}) {
    SCOPED_TRACE(c.type);
    ts::ComPtr<ILW2DData> object = created(c.clsid);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->Create(3, 2), S_OK);
    ts::ComPtr<ILWDataType> data = as<ILWDataType>(object);
    ASSERT_TRUE(data);
    int32_t type = 0;
    uint32_t dims = 0;
    uint32_t size = 0;
    EXPECT_EQ(data->GetType(&type), S_OK);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(data->GetDims(&dims), S_OK);
    EXPECT_EQ(dims, 2u);
    EXPECT_EQ(data->GetElementSize(&size), S_OK);
    EXPECT_EQ(size, 8u);
    tagLWDATABOUNDS bounds[2] = {};
    EXPECT_EQ(data->GetBounds(bounds), S_OK);
    EXPECT_EQ(bounds[0].lLBound, 0);
    EXPECT_EQ(bounds[0].lUBound, 1);  // columns, the slower dimension
    EXPECT_EQ(bounds[1].lUBound, 2);
    EXPECT_EQ(static_cast<bool>(as<ILWDataImag>(object)), c.imaginary);
    ts::ComPtr<IUnknown> unknown;
    EXPECT_EQ(object.QueryInterface(unknown), S_OK);
    ts::ComPtr<IStream> none;
    EXPECT_EQ(object.QueryInterface(none), E_NOINTERFACE);
  }
}

TEST(DataMatrix, LocksAreAdvisoryAndPerPlane) {
  ts::ComPtr<ILW2DData> object = created(CLSID_CComplexMatrix);
  ASSERT_TRUE(object);
  ASSERT_EQ(object->Create(2, 2), S_OK);
  ts::ComPtr<ILWDataType> data = as<ILWDataType>(object);
  ts::ComPtr<ILWDataImag> imag = as<ILWDataImag>(object);
  double* re = nullptr;
  double* im = nullptr;
  ASSERT_EQ(data->Lock(&re), S_OK);
  ASSERT_NE(re, nullptr);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(re[k], 0.0);
  double* again = re;
  EXPECT_EQ(data->Lock(&again), E_ACCESSDENIED);
  EXPECT_EQ(again, nullptr);
  ASSERT_EQ(imag->Lock(&im), S_OK);  // its own flag
  EXPECT_NE(im, re);
  re[3] = 4.0;
  im[3] = -4.0;
  // No resizing under a lock.
  EXPECT_EQ(object->Create(3, 3), E_ACCESSDENIED);
  EXPECT_EQ(data->Unlock(), S_OK);
  EXPECT_EQ(object->Create(3, 3), E_ACCESSDENIED);
  EXPECT_EQ(imag->Unlock(), S_OK);
  ASSERT_EQ(data->Lock(&re), S_OK);
  EXPECT_EQ(re[3], 4.0);
  EXPECT_EQ(data->Unlock(), S_OK);
  EXPECT_EQ(object->Create(3, 3), S_OK);
}

TEST(DataMatrix, CloneIsAnIndependentCopy) {
  ts::ComPtr<ILW2DData> object = created(CLSID_CComplexMatrix);
  ASSERT_TRUE(object);
  ASSERT_EQ(object->Create(1, 2), S_OK);
  ts::ComPtr<ILWDataType> data = as<ILWDataType>(object);
  double* re = nullptr;
  ASSERT_EQ(data->Lock(&re), S_OK);
  re[0] = 1.5;
  re[1] = 2.5;

  ts::ComPtr<ILWDataType> copy;
  ASSERT_EQ(data->Clone(&copy), S_OK);
  ASSERT_TRUE(copy);
  re[0] = 9.0;
  ASSERT_EQ(data->Unlock(), S_OK);
  double* copied = nullptr;
  ASSERT_EQ(copy->Lock(&copied), S_OK);  // the source's lock is not the copy's
  EXPECT_NE(copied, re);
  EXPECT_EQ(copied[0], 1.5);
  EXPECT_EQ(copied[1], 2.5);
  tagLWDATABOUNDS bounds[2] = {};
  EXPECT_EQ(copy->GetBounds(bounds), S_OK);
  EXPECT_EQ(bounds[0].lUBound, 1);
  EXPECT_EQ(bounds[1].lUBound, 0);
  ts::ComPtr<ILWDataImag> imag;
  EXPECT_EQ(copy.QueryInterface(imag), S_OK);
}

TEST(DataMatrix, Refusals) {
  ts::ComPtr<ILW2DData> object = created(CLSID_CRealMatrix);
  ASSERT_TRUE(object);
  ts::ComPtr<ILWDataType> data = as<ILWDataType>(object);
  double* re = reinterpret_cast<double*>(&re);
  EXPECT_EQ(data->Lock(&re), E_UNEXPECTED);  // not sized
  EXPECT_EQ(re, nullptr);
  for (const auto& [rows, columns] :
       {std::pair{0, 1}, std::pair{1, 0}, std::pair{-1, 5}, std::pair{5, -1}})
    EXPECT_EQ(object->Create(rows, columns), E_OUTOFMEMORY) << rows << " x " << columns;
  EXPECT_EQ(object->Create(1 << 14, 1 << 14), E_OUTOFMEMORY);
  EXPECT_EQ(object->Create(INT32_MAX, INT32_MAX), E_OUTOFMEMORY);
  EXPECT_EQ(data->Lock(nullptr), E_POINTER);
  EXPECT_EQ(data->Clone(nullptr), E_POINTER);
  EXPECT_EQ(data->GetBounds(nullptr), E_POINTER);

  void* aggregated = nullptr;
  ts::ComPtr<IUnknown> outer = object;
  EXPECT_EQ(lwdata::create_real_matrix(outer.Get(), IUnknown::iid, &aggregated),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(aggregated, nullptr);
}

HRESULT data_module_can_unload() {
  return ts::testing::module_can_unload(reinterpret_cast<const void*>(&lwdata::create_real_matrix));
}

TEST(DataMatrix, EachClassAnswersItsInterfacesWithOneIdentity) {
  const IID always[] = {IUnknown::iid,      ILWDataType::iid,    ILW2DData::iid,
                        ILWStringData::iid, ILWUnitData::iid,    ILWDataConv::iid,
                        IPersist::iid,      IPersistStream::iid, IDispatch::iid,
                        ILWDataDisp::iid};
  struct Case {
    CLSID clsid;
    IID own_dispatch;
    IID other_dispatch;
    bool complex;
  };
  for (const Case& c : {Case{CLSID_CRealMatrix, DIID_CRealMatrix, DIID_CComplexMatrix, false},
                        Case{CLSID_CComplexMatrix, DIID_CComplexMatrix, DIID_CRealMatrix, true}}) {
    SCOPED_TRACE(c.complex);
    ts::ComPtr<ILW2DData> object = created(c.clsid);
    ASSERT_TRUE(object);
    ts::ComPtr<IUnknown> identity = as<IUnknown>(object);
    const auto answer = [&](REFIID iid) {
      return ts::testing::expect_face(object.Get(), iid, identity.Get());
    };
    for (const IID& iid : always) EXPECT_EQ(answer(iid), S_OK) << ts::format_guid(iid);
    EXPECT_EQ(answer(c.own_dispatch), S_OK);
    EXPECT_EQ(answer(c.other_dispatch), E_NOINTERFACE);
    EXPECT_EQ(answer(ILWDataImag::iid), c.complex ? S_OK : E_NOINTERFACE);
    EXPECT_EQ(answer(IStream::iid), E_NOINTERFACE);
    EXPECT_EQ(object->QueryInterface(ILWDataDisp::iid, nullptr), E_POINTER);
  }
}

TEST(DataMatrix, APartKeepsTheWholeObjectAndTheModule) {
  ts::ComPtr<ILW2DData> object = created(CLSID_CComplexMatrix);
  ASSERT_TRUE(object);
  ASSERT_EQ(object->Create(1, 1), S_OK);
  ts::ComPtr<ILWDataImag> imag = as<ILWDataImag>(object);
  ts::ComPtr<ILWDataDisp> disp = as<ILWDataDisp>(object);
  ASSERT_TRUE(imag && disp);
  object.Reset();
  EXPECT_EQ(data_module_can_unload(), S_FALSE);
  double* plane = nullptr;
  ASSERT_EQ(imag->Lock(&plane), S_OK);  // still alive through its parts
  plane[0] = 2.0;
  EXPECT_EQ(imag->Unlock(), S_OK);
  ts::ComPtr<ILWDataType> range;
  ASSERT_EQ(disp->GetDataType(0, 0, 0, 0, &range), S_OK);
  ASSERT_TRUE(range);
  range.Reset();
  imag.Reset();
  EXPECT_EQ(data_module_can_unload(), S_FALSE);
  disp.Reset();
  EXPECT_EQ(data_module_can_unload(), S_OK);
}

}  // namespace
