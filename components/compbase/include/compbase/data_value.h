// CLWDataValue: at most one data object, as components hold their inputs and outputs; and
// CLWDataFactory, which makes new real and complex matrices for them.
#pragma once

#include <cstdint>

#include "lwfc/data_interfaces.h"
#include "platform/class_table.h"
#include "platform/com_object.h"

class CLWDataValue {
 public:
  CLWDataValue() = default;
  CLWDataValue(const CLWDataValue&) = delete;
  CLWDataValue& operator=(const CLWDataValue&) = delete;

  bool IsValid() const { return static_cast<bool>(data_); }
  void Destroy() { data_.Reset(); }
  // Takes a reference; false when a data object is held already.
  bool Attach(ILWDataType* data);
  // The held object, now the caller's (null when empty).
  ILWDataType* Detach() { return data_.Detach(); }
  // A copy of the other value's object; false when the other is empty or holds data already.
  bool Clone(const CLWDataValue& other);
  ILWDataType* Get() const { return data_.Get(); }

  // -1 when empty; a one-dimensional object is one row.
  int32_t Rows() const;
  int32_t Columns() const;
  bool GetRowCol(int32_t& rows, int32_t& columns) const;
  bool IsComplex() const;
  bool IsMatrix() const { return Rows() >= 2 && Columns() >= 2; }
  bool IsString(int32_t row, int32_t column) const;

  // The real elements, column after column; null when empty or locked already.
  double* Lock();
  bool Unlock();
  double* LockImaginary();
  bool UnlockImaginary();

  bool SetString(int32_t row, int32_t column, const char* text);

  // Unit system and base-dimension exponents; false when empty or without units.
  bool GetUnitSystem(int32_t& system) const;
  bool SetUnitSystem(int32_t system);
  bool GetUnit(int32_t dimension, double& exponent) const;
  bool SetUnit(int32_t dimension, double exponent);

  bool save_data = true;

 private:
  ts::ComPtr<ILWDataType> data_;
};

class CLWDataFactory {
 public:
  // Finds the class factories of the real and complex matrices; true when both exist.
  bool Init();
  // A new object of that size, every element 0, attached to `value`; false without a value,
  // with a value that holds data, before Init, or for a size below 1.
  bool CreateRealMatrix(CLWDataValue* value, int32_t rows, int32_t columns);
  bool CreateComplexMatrix(CLWDataValue* value, int32_t rows, int32_t columns);
  bool CreateScalar(CLWDataValue* value, double number);

 private:
  bool create(IClassFactory* factory, CLWDataValue* value, int32_t rows, int32_t columns);
  ts::ComPtr<IClassFactory> real_;
  ts::ComPtr<IClassFactory> complex_;
};
