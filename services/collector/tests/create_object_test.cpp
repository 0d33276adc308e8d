// CreateObject: numbers as 1 x 1 objects of the component data library, strings and matrices
// as wrappers over private copies, values with units by their value part, other kinds refused.
#include "wrapper_fixture.h"

namespace {

TEST_F(WrapperTest, RealNumberIsAOneByOneRealObject) {
  ts::ComPtr<ILWDataType> data = object_of<ILWDataType>(number(3));
  ASSERT_TRUE(data);
  int32_t type = 0;
  EXPECT_EQ(data->GetType(&type), S_OK);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(locked_elements(data.Get()), std::vector<double>{3.0});
  EXPECT_FALSE(as<ILWDataImag>(data));
  // An object of the data library, not a wrapper.
  ts::ComPtr<IPersistStream> persist = as<IPersistStream>(data);
  ASSERT_TRUE(persist);
  CLSID clsid{};
  EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_CRealMatrix);
  EXPECT_TRUE(as<ILW2DData>(data));
}

TEST_F(WrapperTest, ComplexNumberIsAOneByOneComplexObject) {
  ts::ComPtr<ILWDataType> data = object_of<ILWDataType>(number(1, 2));
  ASSERT_TRUE(data);
  EXPECT_EQ(locked_elements(data.Get()), std::vector<double>{1.0});
  ts::ComPtr<ILWDataImag> imag = as<ILWDataImag>(data);
  ASSERT_TRUE(imag);
  double* im = nullptr;
  ASSERT_EQ(imag->Lock(&im), S_OK);
  EXPECT_EQ(im[0], 2.0);
  EXPECT_EQ(imag->Unlock(), S_OK);
}

TEST_F(WrapperTest, StringIsAOneByOneTextWrapper) {
  ts::ComPtr<ILWStringData> s = object_of<ILWStringData>(text("abc"));
  ASSERT_TRUE(s);
  int32_t is_string = 0;
  EXPECT_EQ(s->IsString(0, 0, &is_string), S_OK);
  EXPECT_EQ(is_string, 1);
  EXPECT_EQ(cell_text(s.Get(), 0, 0), "abc");
  tagLWDATABOUNDS b[2] = {};
  EXPECT_EQ(as<ILWDataType>(s)->GetBounds(b), S_OK);
  EXPECT_EQ(b[0].lUBound, 0);
  EXPECT_EQ(b[1].lUBound, 0);
}

TEST_F(WrapperTest, ValueWithUnitsGivesItsValuePart) {
  aUnit* unit = aUnit::mk(alloc(), UnitPowers{{1, 0, 0, 0, 0, 0, 0, 0, 0}});
  sAnyval* united = reinterpret_cast<sAnyval*>(
      aUnitedValue::mk(alloc(), reinterpret_cast<Anyval*>(unit),
                       reinterpret_cast<Anyval*>(matrix(3, 2, {1, 2, 3, 4, 5, 6}))));
  ts::ComPtr<ILWDataType> data = object_of<ILWDataType>(united);
  ASSERT_TRUE(data);
  EXPECT_EQ(locked_elements(data.Get()), (std::vector<double>{1, 3, 5, 2, 4, 6}));

  ts::ComPtr<ILWDataType> n = object_of<ILWDataType>(reinterpret_cast<sAnyval*>(
      aUnitedValue::mk(alloc(), reinterpret_cast<Anyval*>(unit),
                       reinterpret_cast<Anyval*>(number(7)))));
  ASSERT_TRUE(n);
  EXPECT_EQ(locked_elements(n.Get()), std::vector<double>{7.0});
}

TEST_F(WrapperTest, OtherKindsAreRefused) {
  sList* list = nullptr;
  ASSERT_EQ(alloc()->mkList(&list), S_OK);
  list->type = List;
  list->_error = 0;
  list->_list = nullptr;
  sLambda lambda{};
  lambda.type = Lam;
  for (sAnyval* v : {reinterpret_cast<sAnyval*>(list), reinterpret_cast<sAnyval*>(&lambda),
                     static_cast<sAnyval*>(nullptr)}) {
    IUnknown* object = reinterpret_cast<IUnknown*>(0x1);
    EXPECT_EQ(gc()->CreateObject(v, &object), S_FALSE);
    EXPECT_EQ(object, nullptr);
  }
  EXPECT_EQ(gc()->CreateObject(number(1), nullptr), E_POINTER);
}

TEST_F(WrapperTest, NumbersNeedTheDataLibrary) {
  // A home without the data classes: creation fails with the class's error.
  ts::testing::ScopedHome empty;
  IUnknown* object = reinterpret_cast<IUnknown*>(0x1);
  EXPECT_EQ(gc()->CreateObject(number(1), &object), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
}

TEST_F(WrapperTest, MatrixIsWrappedAsAPrivateCompactedCopy) {
  sMatrix* source = matrix(3, 2, {1, 2, 3, 4, 5, 6}, {}, 5);
  ts::ComPtr<ILWDataType> data = object_of<ILWDataType>(val(source));
  ASSERT_TRUE(data);
  tagLWDATABOUNDS b[2] = {};
  ASSERT_EQ(data->GetBounds(b), S_OK);
  EXPECT_EQ(b[0].lLBound, 0);
  EXPECT_EQ(b[0].lUBound, 1);
  EXPECT_EQ(b[1].lLBound, 0);
  EXPECT_EQ(b[1].lUBound, 2);
  int32_t type = 0;
  EXPECT_EQ(data->GetType(&type), S_OK);
  EXPECT_EQ(type, 1);
  uint32_t dims = 0;
  uint32_t size = 0;
  EXPECT_EQ(data->GetDims(&dims), S_OK);
  EXPECT_EQ(dims, 2u);
  EXPECT_EQ(data->GetElementSize(&size), S_OK);
  EXPECT_EQ(size, 8u);

  double* p = nullptr;
  ASSERT_EQ(data->Lock(&p), S_OK);
  EXPECT_EQ(std::vector<double>(p, p + 6), (std::vector<double>{1, 3, 5, 2, 4, 6}));
  p[0] = 100;  // the engine's matrix is not touched
  EXPECT_EQ(source->data.rvp[0], 1.0);
  EXPECT_EQ(data->Unlock(), S_OK);
}

}  // namespace
