// Data values and the data factory over the real and complex matrix classes.
#include "compbase/data_value.h"

#include <gtest/gtest.h>

namespace {

class DataValue : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(factory.Init()); }
  CLWDataFactory factory;
};

TEST_F(DataValue, FactoryMakesZeroedMatricesOfTheSizeAsked) {
  CLWDataValue real, complex, scalar;
  ASSERT_TRUE(factory.CreateRealMatrix(&real, 3, 2));
  EXPECT_EQ(real.Rows(), 3);
  EXPECT_EQ(real.Columns(), 2);
  EXPECT_TRUE(real.IsMatrix());
  EXPECT_FALSE(real.IsComplex());
  double* p = real.Lock();
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p[i], 0.0);
  EXPECT_EQ(real.Lock(), nullptr);  // locked already
  EXPECT_TRUE(real.Unlock());

  ASSERT_TRUE(factory.CreateComplexMatrix(&complex, 2, 2));
  EXPECT_TRUE(complex.IsComplex());
  ASSERT_NE(complex.LockImaginary(), nullptr);
  EXPECT_TRUE(complex.UnlockImaginary());
  EXPECT_EQ(real.LockImaginary(), nullptr);

  // A 1 x 1 object has one dimension and still counts as one row.
  ASSERT_TRUE(factory.CreateScalar(&scalar, 2.5));
  EXPECT_EQ(scalar.Rows(), 1);
  EXPECT_EQ(scalar.Columns(), 1);
  EXPECT_FALSE(scalar.IsMatrix());
  EXPECT_EQ(scalar.Lock()[0], 2.5);
  scalar.Unlock();
}

TEST_F(DataValue, RefusedMakes) {
  CLWDataValue held;
  ASSERT_TRUE(factory.CreateScalar(&held, 1));
  EXPECT_FALSE(factory.CreateRealMatrix(&held, 2, 2));  // holds data
  EXPECT_FALSE(factory.CreateRealMatrix(nullptr, 2, 2));
  CLWDataValue empty;
  EXPECT_FALSE(factory.CreateRealMatrix(&empty, 0, 2));
  EXPECT_FALSE(factory.CreateComplexMatrix(&empty, 2, -1));
  EXPECT_FALSE(empty.IsValid());
  CLWDataFactory not_ready;
  EXPECT_FALSE(not_ready.CreateScalar(&empty, 1));
}

TEST_F(DataValue, EmptyValueAnswersNothing) {
  CLWDataValue v;
  int32_t r = 0, c = 0;
  EXPECT_EQ(v.Rows(), -1);
  EXPECT_EQ(v.Columns(), -1);
  EXPECT_FALSE(v.GetRowCol(r, c));
  EXPECT_EQ(v.Lock(), nullptr);
  EXPECT_FALSE(v.SetString(0, 0, "x"));
  EXPECT_FALSE(v.SetUnit(0, 1));
  CLWDataValue copy;
  EXPECT_FALSE(copy.Clone(v));
}

TEST_F(DataValue, TextsUnitsAndIndependentCopies) {
  CLWDataValue v;
  ASSERT_TRUE(factory.CreateRealMatrix(&v, 2, 2));
  EXPECT_TRUE(v.SetString(1, 0, "label"));
  EXPECT_TRUE(v.IsString(1, 0));
  EXPECT_FALSE(v.IsString(0, 0));
  EXPECT_TRUE(v.SetUnitSystem(3));
  EXPECT_TRUE(v.SetUnit(0, 2));
  EXPECT_FALSE(v.SetUnit(9, 1));  // nine base dimensions, 0 to 8
  int32_t system = 0;
  double exponent = 0;
  ASSERT_TRUE(v.GetUnitSystem(system));
  EXPECT_EQ(system, 3);
  ASSERT_TRUE(v.GetUnit(0, exponent));
  EXPECT_EQ(exponent, 2);

  CLWDataValue copy;
  ASSERT_TRUE(copy.Clone(v));
  EXPECT_NE(copy.Get(), v.Get());
  EXPECT_TRUE(copy.IsString(1, 0));
  copy.Lock()[3] = 7;
  copy.Unlock();
  EXPECT_EQ(v.Lock()[3], 0.0);
  v.Unlock();

  // Attach refuses a second object; Detach hands the reference over.
  EXPECT_FALSE(v.Attach(copy.Get()));
  ILWDataType* taken = copy.Detach();
  EXPECT_FALSE(copy.IsValid());
  ASSERT_NE(taken, nullptr);
  taken->Release();
}

}  // namespace
