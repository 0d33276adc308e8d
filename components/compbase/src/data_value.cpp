#include "compbase/data_value.h"

namespace {

template <class I>
ts::ComPtr<I> as(ILWDataType* data) {
  ts::ComPtr<I> out;
  if (data != nullptr) data->QueryInterface(I::iid, reinterpret_cast<void**>(&out));
  return out;
}

}  // namespace

bool CLWDataValue::Attach(ILWDataType* data) {
  if (data_ || data == nullptr) return false;
  data_ = data;
  return true;
}

bool CLWDataValue::Clone(const CLWDataValue& other) {
  if (data_ || !other.data_) return false;
  ILWDataType* copy = nullptr;
  if (FAILED(other.data_->Clone(&copy)) || copy == nullptr) return false;
  data_.Attach(copy);
  return true;
}

bool CLWDataValue::GetRowCol(int32_t& rows, int32_t& columns) const {
  if (!data_) return false;
  uint32_t dims = 0;
  if (FAILED(data_->GetDims(&dims)) || dims < 1 || dims > 2) return false;
  tagLWDATABOUNDS bounds[2] = {};
  if (FAILED(data_->GetBounds(bounds))) return false;
  // Dimension 0 runs over the columns; a one-dimensional object is one row.
  columns = bounds[0].lUBound - bounds[0].lLBound + 1;
  rows = dims == 2 ? bounds[1].lUBound - bounds[1].lLBound + 1 : 1;
  return rows >= 0 && columns >= 0;
}

int32_t CLWDataValue::Rows() const {
  int32_t r = 0, c = 0;
  return GetRowCol(r, c) ? r : -1;
}

int32_t CLWDataValue::Columns() const {
  int32_t r = 0, c = 0;
  return GetRowCol(r, c) ? c : -1;
}

bool CLWDataValue::IsComplex() const {
  int32_t type = 0;
  return data_ && SUCCEEDED(data_->GetType(&type)) && (type & 2) != 0;
}

bool CLWDataValue::IsString(int32_t row, int32_t column) const {
  auto strings = as<ILWStringData>(data_.Get());
  int32_t is = 0;
  return strings && SUCCEEDED(strings->IsString(row, column, &is)) && is != 0;
}

double* CLWDataValue::Lock() {
  double* p = nullptr;
  return data_ && data_->Lock(&p) == S_OK ? p : nullptr;
}

bool CLWDataValue::Unlock() { return data_ && SUCCEEDED(data_->Unlock()); }

double* CLWDataValue::LockImaginary() {
  auto imag = as<ILWDataImag>(data_.Get());
  double* p = nullptr;
  return imag && imag->Lock(&p) == S_OK ? p : nullptr;
}

bool CLWDataValue::UnlockImaginary() {
  auto imag = as<ILWDataImag>(data_.Get());
  return imag && SUCCEEDED(imag->Unlock());
}

bool CLWDataValue::SetString(int32_t row, int32_t column, const char* text) {
  auto strings = as<ILWStringData>(data_.Get());
  return strings && text != nullptr && SUCCEEDED(strings->SetString(row, column, text));
}

bool CLWDataValue::GetUnitSystem(int32_t& system) const {
  auto units = as<ILWUnitData>(data_.Get());
  return units && SUCCEEDED(units->GetExtra(&system));
}

bool CLWDataValue::SetUnitSystem(int32_t system) {
  auto units = as<ILWUnitData>(data_.Get());
  return units && SUCCEEDED(units->SetExtra(system));
}

bool CLWDataValue::GetUnit(int32_t dimension, double& exponent) const {
  auto units = as<ILWUnitData>(data_.Get());
  return units && units->GetDim(dimension, &exponent) == S_OK;
}

bool CLWDataValue::SetUnit(int32_t dimension, double exponent) {
  auto units = as<ILWUnitData>(data_.Get());
  return units && units->SetDim(dimension, exponent) == S_OK;
}

bool CLWDataFactory::Init() {
  real_.Reset();
  complex_.Reset();
  CoGetClassObject(CLSID_CRealMatrix, CLSCTX_INPROC_SERVER, nullptr, IClassFactory::iid,
                   reinterpret_cast<void**>(&real_));
  CoGetClassObject(CLSID_CComplexMatrix, CLSCTX_INPROC_SERVER, nullptr, IClassFactory::iid,
                   reinterpret_cast<void**>(&complex_));
  return real_ && complex_;
}

bool CLWDataFactory::create(IClassFactory* factory, CLWDataValue* value, int32_t rows,
                            int32_t columns) {
  if (value == nullptr || value->IsValid() || factory == nullptr || rows < 1 || columns < 1)
    return false;
  ts::ComPtr<ILW2DData> sized;
  if (FAILED(factory->CreateInstance(nullptr, ILW2DData::iid, reinterpret_cast<void**>(&sized))) ||
      !sized || FAILED(sized->Create(rows, columns)))
    return false;
  ts::ComPtr<ILWDataType> data;
  return SUCCEEDED(sized.QueryInterface(data)) && value->Attach(data.Get());
}

bool CLWDataFactory::CreateRealMatrix(CLWDataValue* value, int32_t rows, int32_t columns) {
  return create(real_.Get(), value, rows, columns);
}

bool CLWDataFactory::CreateComplexMatrix(CLWDataValue* value, int32_t rows, int32_t columns) {
  return create(complex_.Get(), value, rows, columns);
}

bool CLWDataFactory::CreateScalar(CLWDataValue* value, double number) {
  if (!create(real_.Get(), value, 1, 1)) return false;
  double* p = value->Lock();
  if (p == nullptr) {
    value->Destroy();
    return false;
  }
  p[0] = number;
  value->Unlock();
  return true;
}
